#include "settings/SettingsImport.h"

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
}

}  // namespace tarvik
