#pragma once

namespace tarvik {

// The printers installed on the system.
class Printer {
public:
    virtual ~Printer() = default;
    virtual int PrinterCount() = 0;
    bool HasPrinter() { return PrinterCount() > 0; }
};

}  // namespace tarvik
