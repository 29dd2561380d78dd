#pragma once

#include "state/form1/Form1Core.h"
#include "state/form1/Form1Memories.h"
#include "state/form1/Form1Menus.h"
#include "state/form1/Form1Panels.h"
#include "state/form1/Form1Tools.h"
#include "state/form1/Form1Tuning.h"

namespace tarvik {

// Every control of the main window that the program sets or reads, by name.
struct Form1Controls : Form1Core, Form1Menus, Form1Tuning, Form1Panels, Form1Memories, Form1Tools {};

}  // namespace tarvik
