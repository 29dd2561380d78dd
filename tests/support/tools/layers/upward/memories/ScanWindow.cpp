#include "grid/CsvMemWindow.h"
#include "memories/Scan.h"
#include "platform/qt/ControlBinder.h"
#include "settings/Bands.h"
#include "ui/ScreenFit.h"

#include <QDialog>
