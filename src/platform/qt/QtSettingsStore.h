#pragma once

#include "platform/SettingsStore.h"

#include <QHash>
#include <QSet>
#include <map>
#include <memory>

class QSettings;

namespace tarvik {

// QSettings in INI form, one file per application name: <folder>/<app>.ini,
// the folder being $XDG_CONFIG_HOME/TARVIK unless given.
class QtSettingsStore : public SettingsStore {
public:
    explicit QtSettingsStore(const QString& folder = DefaultFolder());
    ~QtSettingsStore() override;

    static QString DefaultFolder();
    QString FileFor(const QString& app) const;

    QString Read(const QString& app, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void Write(const QString& app, const QString& section, const QString& key, const QString& value) override;
    QList<QPair<QString, QString>> ReadSection(const QString& app, const QString& section) override;
    void DeleteKey(const QString& app, const QString& section, const QString& key) override;
    bool Sync() override;
    QString TakeWriteFailure() override;
    QString TakeReadFailure() override;

private:
    QSettings& Settings(const QString& app);
    void CheckStatus(const QString& app, QSettings& s);
    std::unique_ptr<QSettings> Load(const QString& app);
    // The stored spelling of section/key, found once: QSettings lists groups and
    // keys by walking the whole file, too slow for the status record's every
    // tick. With create, a key not stored yet gets the spelling asked for.
    QString Path(QSettings& s, const QString& app, const QString& section, const QString& key, bool create);

    QString folder_;
    std::map<QString, std::unique_ptr<QSettings>> files_;
    QStringList writeFailures_;
    QStringList readFailures_;
    QSet<QString> reported_;
    QHash<QString, QString> paths_;
    // Applications whose file had a damaged line at load: QSettings keeps that
    // status for good, so it tells nothing of later writes until the file is
    // read afresh.
    QSet<QString> damaged_;
    // Applications whose file is no regular file: kept in memory only.
    QSet<QString> refused_;
    // Applications with changes not yet synced.
    QSet<QString> unsynced_;
};

}  // namespace tarvik
