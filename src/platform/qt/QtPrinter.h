#pragma once

#include "platform/Printer.h"

namespace tarvik {

class QtPrinter : public Printer {
public:
    int PrinterCount() override;
};

}  // namespace tarvik
