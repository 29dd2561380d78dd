/*
 * Starts a simulated rig switched off and works its on/off box through the main window's click
 * procedure.
 */
#include "support/RigFixture.h"

#include "mainwindow/Connect.h"

namespace tarvik::test {

OffRig::OffRig(RigModelId model) : SimRig(model)
{
    t.cat.Close();
    // Cleared after Close(), so that tests count from here.
    t.cat.events.clear();
    t.cat.openCount = 0;
    st.form1.chkOnOff.value = 0;
}

QString OffRig::Record(const char* key) const
{
    return t.store.Get(st.app.AppName, QStringLiteral("CurrentValues"), QString::fromLatin1(key));
}

void OffRig::SwitchOn()
{
    chkOnOff_UserClick(app, true);
}

void OffRig::SwitchOff()
{
    chkOnOff_UserClick(app, false);
}

}  // namespace tarvik::test
