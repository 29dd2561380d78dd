#pragma once

#include "platform/Printer.h"

namespace tarvik::test {

class FakePrinter : public Printer {
public:
    int PrinterCount() override { return count; }
    int count = 1;
};

}  // namespace tarvik::test
