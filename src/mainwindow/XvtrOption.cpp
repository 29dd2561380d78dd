/*
 * Writes the option's index as decimal text straight to the settings store.
 */
#include "mainwindow/XvtrOption.h"

namespace tarvik {

void optXvtr_Click(App& app, int index)
{
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), QStringLiteral("XvtrOffsetIndex"),
                        QString::number(index));
}

}  // namespace tarvik
