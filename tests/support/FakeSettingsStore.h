#pragma once

#include "platform/SettingsStore.h"

#include <QStringList>
#include <vector>

namespace tarvik::test {

// The settings store in memory, matching names without regard to case and
// logging every write as "App/Section/Key=Value".
class FakeSettingsStore : public SettingsStore {
public:
    QString Read(const QString& app, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void Write(const QString& app, const QString& section, const QString& key, const QString& value) override;
    QList<QPair<QString, QString>> ReadSection(const QString& app, const QString& section) override;
    void DeleteKey(const QString& app, const QString& section, const QString& key) override;
    bool Sync() override
    {
        ++syncCount;
        return !syncFails;
    }
    SettingsWriteFailure TakeWriteFailure() override;
    QString TakeReadFailure() override;

    // Test side: put a value in without logging it.
    void Set(const QString& app, const QString& section, const QString& key, const QString& value);
    bool Has(const QString& app, const QString& section, const QString& key) const;
    QString Get(const QString& app, const QString& section, const QString& key) const;

    QStringList writes;  // "App/Section/Key=Value"
    QStringList reads;   // "App/Section/Key"
    int syncCount = 0;
    bool syncFails = false;  // every Sync reports that the disk was not reached
    QString failWritesTo;    // reported once by TakeWriteFailure after a write
    QString failWritesBecause = QStringLiteral("No space left on device");
    QString failedRead;

private:
    struct Entry {
        QString app, section, key, value;
    };
    Entry* Find(const QString& app, const QString& section, const QString& key);
    const Entry* Find(const QString& app, const QString& section, const QString& key) const;
    std::vector<Entry> entries_;
    bool writeFailed_ = false;
    bool writeFailureReported_ = false;
};

}  // namespace tarvik::test
