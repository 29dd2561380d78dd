#pragma once

#include "platform/SettingsStore.h"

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
    void Write(const QString& app, const QString& section, const QString& key,
               const QString& value) override;
    QList<QPair<QString, QString>> ReadSection(const QString& app, const QString& section) override;
    void DeleteKey(const QString& app, const QString& section, const QString& key) override;
    bool Sync() override;
    QString TakeWriteFailure() override;
    QString TakeReadFailure() override;

private:
    QSettings& Settings(const QString& app);
    void CheckStatus(QSettings& s);

    QString folder_;
    std::map<QString, std::unique_ptr<QSettings>> files_;
    QStringList writeFailures_;
    QStringList readFailures_;
    QSet<QString> reported_;
};

}  // namespace tarvik
