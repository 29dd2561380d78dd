#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tarvik {

namespace {

// Of names differing only in letter case the first listed is the one used.
void AddName(QHash<QString, QString>& names, const QString& name)
{
    const QString lower = name.toLower();
    if (!names.contains(lower))
        names.insert(lower, name);
}

// A hand-edited unquoted "9600,N,8,1" comes back as a list: join it again.
QString AsText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& folder) : folder_(folder) {}

QtSettingsStore::~QtSettingsStore()
{
    for (auto& [app, f] : files_)
        f.settings->sync();
}

QString QtSettingsStore::DefaultFolder()
{
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty())
        base = QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("TARVIK"));
}

QString QtSettingsStore::FileFor(const QString& app) const
{
    return QDir(folder_).filePath(app + QStringLiteral(".ini"));
}

QtSettingsStore::File& QtSettingsStore::Settings(const QString& app)
{
    auto it = files_.find(app);
    if (it != files_.end())
        return it->second;
    QDir().mkpath(folder_);
    File f = Load(app);
    const QSettings& s = *f.settings;
    if (refused_.contains(app)) {
        // Said once, as unreadable: its changes cannot be saved either.
        readFailures_ << FileFor(app);
        reported_.insert(FileFor(app));
    } else if (s.status() != QSettings::NoError) {
        readFailures_ << s.fileName();
    }
    if (s.status() == QSettings::FormatError)
        damaged_.insert(app);
    return files_.emplace(app, std::move(f)).first->second;
}

QtSettingsStore::File QtSettingsStore::Load(const QString& app)
{
    // Opening a pipe would wait for a writer forever, and a sync would put a file
    // in place of a device a link points at: such a target is neither read nor
    // written, and the values live in memory only.
    const QFileInfo target(FileFor(app));
    if (target.exists() && !target.isFile()) {
        refused_.insert(app);
        return File{std::make_unique<QSettings>(QString(), QSettings::IniFormat), {}, {}};
    }
    File f{std::make_unique<QSettings>(FileFor(app), QSettings::IniFormat), {}, {}};
    // Listing the sections loads the whole file, so that status() tells whether
    // it was readable.
    for (const QString& group : f.settings->childGroups())
        AddName(f.groups, group);
    return f;
}

QHash<QString, QString>& QtSettingsStore::Keys(File& f, const QString& lowerSection)
{
    auto it = f.keys.find(lowerSection);
    if (it != f.keys.end())
        return *it;
    QHash<QString, QString>& keys = f.keys[lowerSection];
    const QString group = f.groups.value(lowerSection);
    if (!group.isEmpty()) {
        f.settings->beginGroup(group);
        for (const QString& key : f.settings->childKeys())
            AddName(keys, key);
        f.settings->endGroup();
    }
    return keys;
}

void QtSettingsStore::CheckStatus(const QString& app, QSettings& s)
{
    if (s.status() != QSettings::NoError && !damaged_.contains(app) && !refused_.contains(app) &&
        !reported_.contains(s.fileName()))
        writeFailures_ << s.fileName();
}

QString QtSettingsStore::Path(File& f, const QString& section, const QString& key, bool create)
{
    const QString lower = section.toLower();
    const QString group = f.groups.value(lower);
    QHash<QString, QString>& keys = Keys(f, lower);
    const QString lowerKey = key.toLower();
    const QString name = keys.value(lowerKey);
    if (name.isEmpty() && !create)
        return {};
    if (group.isEmpty())
        f.groups.insert(lower, section);
    if (name.isEmpty())
        keys.insert(lowerKey, key);
    return (group.isEmpty() ? section : group) + QLatin1Char('/') + (name.isEmpty() ? key : name);
}

QString QtSettingsStore::Read(const QString& app, const QString& section, const QString& key,
                              const QString& defaultValue)
{
    File& f = Settings(app);
    QSettings& s = *f.settings;
    const QString path = Path(f, section, key, false);
    if (path.isEmpty() || !s.contains(path))
        return defaultValue;
    return AsText(s.value(path));
}

void QtSettingsStore::Write(const QString& app, const QString& section, const QString& key,
                            const QString& value)
{
    File& f = Settings(app);
    QSettings& s = *f.settings;
    const QString path = Path(f, section, key, true);
    // An unchanged value is no change: the file is not written again for it.
    if (s.contains(path) && AsText(s.value(path)) == value)
        return;
    s.setValue(path, value);
    unsynced_.insert(app);
}

QList<QPair<QString, QString>> QtSettingsStore::ReadSection(const QString& app, const QString& section)
{
    QList<QPair<QString, QString>> out;
    File& f = Settings(app);
    QSettings& s = *f.settings;
    const QString group = f.groups.value(section.toLower());
    if (group.isEmpty())
        return out;
    s.beginGroup(group);
    for (const QString& k : s.childKeys())
        out.append({k, AsText(s.value(k))});
    s.endGroup();
    return out;
}

void QtSettingsStore::DeleteKey(const QString& app, const QString& section, const QString& key)
{
    File& f = Settings(app);
    const QString path = Path(f, section, key, false);
    if (path.isEmpty())
        return;
    Keys(f, section.toLower()).remove(key.toLower());
    if (f.settings->contains(path)) {
        f.settings->remove(path);
        unsynced_.insert(app);
    }
}

bool QtSettingsStore::Sync()
{
    // QSettings keeps an error status once a write failed.
    bool ok = true;
    for (auto& [app, f] : files_) {
        f.settings->sync();
        const bool changed = unsynced_.remove(app);
        if (damaged_.contains(app)) {
            // Written whole, the file reads without fault; still damaged after
            // changes, it was not written.
            File fresh = Load(app);
            if (fresh.settings->status() == QSettings::NoError) {
                f = std::move(fresh);
                damaged_.remove(app);
            } else if (changed) {
                ok = false;
                const QString name = f.settings->fileName();
                if (!reported_.contains(name) && !writeFailures_.contains(name))
                    writeFailures_ << name;
            }
            continue;
        }
        if (refused_.contains(app)) {
            ok = ok && !changed;
            continue;
        }
        CheckStatus(app, *f.settings);
        ok = ok && f.settings->status() == QSettings::NoError;
    }
    return ok;
}

QString QtSettingsStore::TakeWriteFailure()
{
    for (auto& [app, f] : files_)
        CheckStatus(app, *f.settings);
    if (writeFailures_.isEmpty())
        return {};
    const QString f = writeFailures_.takeFirst();
    reported_.insert(f);
    writeFailures_.removeAll(f);
    return f;
}

QString QtSettingsStore::TakeReadFailure()
{
    return readFailures_.isEmpty() ? QString() : readFailures_.takeFirst();
}

}  // namespace tarvik
