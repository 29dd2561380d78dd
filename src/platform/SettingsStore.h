#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace tarvik {

// A settings file that could not be written, with the system's reason.
struct SettingsWriteFailure {
    QString file;  // "" for none
    QString reason;
    bool operator==(const SettingsWriteFailure&) const = default;
};

// The per-user store: application name, section, key; every value is text.
// Section and key names are matched without regard to case.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual QString Read(const QString& app, const QString& section, const QString& key,
                         const QString& defaultValue) = 0;
    virtual void Write(const QString& app, const QString& section, const QString& key,
                       const QString& value) = 0;
    // Every key of a section with its value, in stored order.
    virtual QList<QPair<QString, QString>> ReadSection(const QString& app, const QString& section) = 0;
    virtual void DeleteKey(const QString& app, const QString& section, const QString& key) = 0;
    // Writes everything held back to disk; false when some of it could not be
    // written (a full disk, a read-only file).
    virtual bool Sync() = 0;
    // The first write that failed and was not yet reported, or none. A file is
    // reported once until a save of it works again.
    virtual SettingsWriteFailure TakeWriteFailure() = 0;
    // The file that was found unreadable at load and is not yet reported, or "".
    virtual QString TakeReadFailure() = 0;
};

}  // namespace tarvik
