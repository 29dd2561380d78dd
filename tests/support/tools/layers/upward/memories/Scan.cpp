#include "grid/MemoryRecord.h"
#include "memories/Banks.h"
#include "memories/ScannerWindow.h"
#include "rig/CatLink.h"

#include <QString>
#include <QWidget>
#include <QtWidgets/QLabel>
