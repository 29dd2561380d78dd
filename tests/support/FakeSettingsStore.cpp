/*
 * Keeps settings as a flat list of entries, so that code under test can use a store without a
 * disk. A name is matched the same way throughout: the application exactly, the section and key
 * without regard to case. Read and Write add to their logs before touching the entries, while the
 * test-side calls bypass the logs. Failures are not returned by the call that meets them but
 * fetched afterwards with the Take methods.
 */
#include "support/FakeSettingsStore.h"

namespace tarvik::test {

namespace {
bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

FakeSettingsStore::Entry* FakeSettingsStore::Find(const QString& app, const QString& section,
                                                  const QString& key)
{
    for (auto& e : entries_)
        if (e.app == app && Same(e.section, section) && Same(e.key, key))
            return &e;
    return nullptr;
}

const FakeSettingsStore::Entry* FakeSettingsStore::Find(const QString& app, const QString& section,
                                                        const QString& key) const
{
    for (const auto& e : entries_)
        if (e.app == app && Same(e.section, section) && Same(e.key, key))
            return &e;
    return nullptr;
}

QString FakeSettingsStore::Read(const QString& app, const QString& section, const QString& key,
                                const QString& defaultValue)
{
    reads << app + QLatin1Char('/') + section + QLatin1Char('/') + key;
    const Entry* e = Find(app, section, key);
    return e ? e->value : defaultValue;
}

void FakeSettingsStore::Write(const QString& app, const QString& section, const QString& key,
                              const QString& value)
{
    writes << app + QLatin1Char('/') + section + QLatin1Char('/') + key + QLatin1Char('=') + value;
    // The value is stored all the same, so a later Read returns it; the failure shows only through
    // TakeWriteFailure.
    if (!failWritesTo.isEmpty())
        writeFailed_ = true;
    Set(app, section, key, value);
}

void FakeSettingsStore::Set(const QString& app, const QString& section, const QString& key,
                            const QString& value)
{
    // A match is overwritten in place and keeps its first spelling and position: setting "homedir"
    // after "HomeDir" changes the value under "HomeDir".
    if (Entry* e = Find(app, section, key))
        e->value = value;
    else
        entries_.push_back({app, section, key, value});
}

bool FakeSettingsStore::Has(const QString& app, const QString& section, const QString& key) const
{
    return Find(app, section, key) != nullptr;
}

QString FakeSettingsStore::Get(const QString& app, const QString& section, const QString& key) const
{
    const Entry* e = Find(app, section, key);
    return e ? e->value : QString();
}

QList<QPair<QString, QString>> FakeSettingsStore::ReadSection(const QString& app, const QString& section)
{
    QList<QPair<QString, QString>> out;
    for (const auto& e : entries_)
        if (e.app == app && Same(e.section, section))
            out.append({e.key, e.value});
    return out;
}

void FakeSettingsStore::DeleteKey(const QString& app, const QString& section, const QString& key)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->app == app && Same(it->section, section) && Same(it->key, key)) {
            // Erasing invalidates the iterator, so the loop ends here; Set never adds a second
            // match.
            entries_.erase(it);
            return;
        }
}

SettingsWriteFailure FakeSettingsStore::TakeWriteFailure()
{
    // Neither flag is ever cleared, so a store reports one failure in its lifetime.
    if (!writeFailed_ || writeFailureReported_)
        return {};
    writeFailureReported_ = true;
    return {failWritesTo, failWritesBecause};
}

QString FakeSettingsStore::TakeReadFailure()
{
    QString f = failedRead;
    failedRead.clear();
    return f;
}

}  // namespace tarvik::test
