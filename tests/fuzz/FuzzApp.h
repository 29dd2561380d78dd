#pragma once

#include "support/TestApp.h"

#include <memory>

namespace tarvik::fuzz {

// A fresh program with an FT-817 and the locale's decimal mark, as the readers
// see it at their start; every input gets one of its own.
inline std::unique_ptr<test::TestApp> FuzzApp(char decimal)
{
    auto t = std::make_unique<test::TestApp>();
    t->st.app.DecimalSeparator = QLatin1Char(decimal);
    t->st.app.OtherDecimalChar = QLatin1Char(decimal == '.' ? ',' : '.');
    t->st.app.CsvSeparator = QLatin1Char(decimal == '.' ? ',' : ';');
    t->st.rig.RigType = QStringLiteral("FT817");
    return t;
}

}  // namespace tarvik::fuzz
