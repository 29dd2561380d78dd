#include "settings/SettingsImport.h"

#include "memories/Banks.h"
#include "memories/ScanRanges.h"

namespace tarvik {

QString PelmoraAppName(const QString& appName)
{
    return QStringLiteral("Pelmora") + appName.mid(6);
}

void ImportPelmoraSettings(App& app)
{
    SettingsStore& store = *app.pf.store;
    const QString source = PelmoraAppName(app.st.app.AppName);
    const QString missing = QStringLiteral("Missing");
    if (store.Read(source, QStringLiteral("Bands"), QStringLiteral("Band1EncDec"), missing) == missing)
        return;
    for (const char* section : {"Bands", "Banks", "CurrentValues", "Scanner", "Settings"}) {
        const QString name = QString::fromLatin1(section);
        for (const auto& [key, value] : store.ReadSection(source, name))
            store.Write(app.st.app.AppName, name, key, value);
    }
    store.Sync();
    // The loaded bank and scan ranges are written back whole by their next
    // writer and at shutdown: they must be the imported ones by then.
    LoadBank(app, app.st.banks.CurrentBank);
    LoadScanDefinitions(app, 0);
}

}  // namespace tarvik
