#pragma once

#include "platform/SettingsStore.h"

namespace tarvik {

// The settings store once the shutdown steps have run: reads go on, writes and
// deletes are dropped, so that nothing late changes what shutdown saved.
class GuardedStore : public SettingsStore {
public:
    GuardedStore(SettingsStore& store, const bool& shutDown) : store_(store), shutDown_(shutDown) {}

    QString Read(const QString& app, const QString& section, const QString& key,
                 const QString& defaultValue) override
    {
        return store_.Read(app, section, key, defaultValue);
    }
    void Write(const QString& app, const QString& section, const QString& key, const QString& value) override
    {
        if (!shutDown_)
            store_.Write(app, section, key, value);
    }
    QList<QPair<QString, QString>> ReadSection(const QString& app, const QString& section) override
    {
        return store_.ReadSection(app, section);
    }
    void DeleteKey(const QString& app, const QString& section, const QString& key) override
    {
        if (!shutDown_)
            store_.DeleteKey(app, section, key);
    }
    bool Sync() override { return store_.Sync(); }
    SettingsWriteFailure TakeWriteFailure() override { return store_.TakeWriteFailure(); }
    QString TakeReadFailure() override { return store_.TakeReadFailure(); }

private:
    SettingsStore& store_;
    const bool& shutDown_;
};

}  // namespace tarvik
