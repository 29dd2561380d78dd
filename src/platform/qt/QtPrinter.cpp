#include "platform/qt/QtPrinter.h"

#include <QPrinterInfo>

namespace tarvik {

int QtPrinter::PrinterCount()
{
    return static_cast<int>(QPrinterInfo::availablePrinterNames().size());
}

}  // namespace tarvik
