#pragma once

#include "mainwindow/Connect.h"
#include "platform/SerialPort.h"
#include "state/RigState.h"
