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
    struct File {
        std::unique_ptr<QSettings> settings;
        // The stored spellings by lower-cased name: of every section, found at
        // load, and of the keys of each section used, found at its first use.
        // QSettings lists sections by walking the whole file, far too slow for
        // a large one at every lookup. A name not stored yet gets the spelling
        // it is first written with.
        QHash<QString, QString> groups;
        QHash<QString, QHash<QString, QString>> keys;
    };

    File& Settings(const QString& app);
    void CheckStatus(const QString& app, QSettings& s);
    File Load(const QString& app);
    static QHash<QString, QString>& Keys(File& f, const QString& lowerSection);
    // The stored path of section/key, or with create the path a new key gets;
    // "" when it is not stored.
    static QString Path(File& f, const QString& section, const QString& key, bool create);

    QString folder_;
    std::map<QString, File> files_;
    QStringList writeFailures_;
    QStringList readFailures_;
    QSet<QString> reported_;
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
