/*
 * Writes the program's current state into one section of its settings store. Both public functions
 * go through a single helper that supplies the application name and the section, so callers pass
 * just a key and its text. Rig type and signal flag come from the shared state, while frequency
 * and mode arrive as text ready to store.
 */
#include "mainwindow/StatusRecord.h"

#include "rig/SettingsReader.h"

namespace tarvik {

namespace {

const QString kSection = QStringLiteral("CurrentValues");

void Put(App& app, const QString& key, const QString& value)
{
    app.pf.store->Write(app.st.app.AppName, kSection, key, value);
}

}  // namespace

void WriteStatus(App& app, const QString& status)
{
    Put(app, QStringLiteral("Status"), status);
}

void SaveCurrentValues(App& app, const QString& frequencyText, const QString& modeText)
{
    // One reading for both keys: two could straddle midnight.
    const QDateTime now = app.pf.clock->LocalNow();
    Put(app, QStringLiteral("Frequency"), frequencyText);
    Put(app, QStringLiteral("Mode"), modeText);
    Put(app, QStringLiteral("Date"), now.toString(QStringLiteral("yyyy/MM/dd")));
    Put(app, QStringLiteral("Time"), now.toString(QStringLiteral("HH:mm:ss")));
    Put(app, QStringLiteral("RigType"), app.st.rig.RigType);
    Put(app, QStringLiteral("GotSignal"), BooleanText(app.st.rig.SignalPresent));
}

}  // namespace tarvik
