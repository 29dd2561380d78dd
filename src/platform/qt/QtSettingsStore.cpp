#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tarvik {

namespace {

QString FindName(const QStringList& names, const QString& wanted)
{
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return {};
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
    for (auto& [app, s] : files_)
        s->sync();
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

QSettings& QtSettingsStore::Settings(const QString& app)
{
    auto it = files_.find(app);
    if (it != files_.end())
        return *it->second;
    QDir().mkpath(folder_);
    auto s = Load(app);
    if (refused_.contains(app)) {
        // Said once, as unreadable: its changes cannot be saved either.
        readFailures_ << FileFor(app);
        reported_.insert(FileFor(app));
    } else if (s->status() != QSettings::NoError) {
        readFailures_ << s->fileName();
    }
    if (s->status() == QSettings::FormatError)
        damaged_.insert(app);
    auto& ref = *s;
    files_.emplace(app, std::move(s));
    return ref;
}

std::unique_ptr<QSettings> QtSettingsStore::Load(const QString& app)
{
    // Opening a pipe would wait for a writer forever, and a sync would put a file
    // in place of a device a link points at: such a target is neither read nor
    // written, and the values live in memory only.
    const QFileInfo target(FileFor(app));
    if (target.exists() && !target.isFile()) {
        refused_.insert(app);
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
    auto s = std::make_unique<QSettings>(FileFor(app), QSettings::IniFormat);
    s->childGroups();  // loads the file, so that status() tells whether it was readable
    return s;
}

void QtSettingsStore::CheckStatus(const QString& app, QSettings& s)
{
    if (s.status() != QSettings::NoError && !damaged_.contains(app) && !refused_.contains(app) &&
        !reported_.contains(s.fileName()))
        writeFailures_ << s.fileName();
}

QString QtSettingsStore::Path(QSettings& s, const QString& app, const QString& section, const QString& key,
                              bool create)
{
    const QString id = app + QChar(0) + section.toLower() + QChar(0) + key.toLower();
    if (const auto it = paths_.constFind(id); it != paths_.constEnd())
        return *it;
    const QString group = FindName(s.childGroups(), section);
    QString name;
    if (!group.isEmpty()) {
        s.beginGroup(group);
        name = FindName(s.childKeys(), key);
        s.endGroup();
    }
    if (name.isEmpty() && !create)
        return {};
    const QString path =
        (group.isEmpty() ? section : group) + QLatin1Char('/') + (name.isEmpty() ? key : name);
    paths_.insert(id, path);
    return path;
}

QString QtSettingsStore::Read(const QString& app, const QString& section, const QString& key,
                              const QString& defaultValue)
{
    QSettings& s = Settings(app);
    const QString path = Path(s, app, section, key, false);
    if (path.isEmpty() || !s.contains(path))
        return defaultValue;
    return AsText(s.value(path));
}

void QtSettingsStore::Write(const QString& app, const QString& section, const QString& key,
                            const QString& value)
{
    QSettings& s = Settings(app);
    const QString path = Path(s, app, section, key, true);
    // An unchanged value is no change: the file is not written again for it.
    if (s.contains(path) && AsText(s.value(path)) == value)
        return;
    s.setValue(path, value);
    unsynced_.insert(app);
}

QList<QPair<QString, QString>> QtSettingsStore::ReadSection(const QString& app, const QString& section)
{
    QList<QPair<QString, QString>> out;
    QSettings& s = Settings(app);
    const QString group = FindName(s.childGroups(), section);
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
    QSettings& s = Settings(app);
    const QString group = FindName(s.childGroups(), section);
    if (group.isEmpty())
        return;
    s.beginGroup(group);
    const QString name = FindName(s.childKeys(), key);
    if (!name.isEmpty()) {
        s.remove(name);
        unsynced_.insert(app);
    }
    s.endGroup();
    paths_.remove(app + QChar(0) + section.toLower() + QChar(0) + key.toLower());
}

bool QtSettingsStore::Sync()
{
    // QSettings keeps an error status once a write failed.
    bool ok = true;
    for (auto& [app, s] : files_) {
        s->sync();
        const bool changed = unsynced_.remove(app);
        if (damaged_.contains(app)) {
            // Written whole, the file reads without fault; still damaged after
            // changes, it was not written.
            auto fresh = Load(app);
            if (fresh->status() == QSettings::NoError) {
                s = std::move(fresh);
                damaged_.remove(app);
            } else if (changed) {
                ok = false;
                if (!reported_.contains(s->fileName()) && !writeFailures_.contains(s->fileName()))
                    writeFailures_ << s->fileName();
            }
            continue;
        }
        if (refused_.contains(app)) {
            ok = ok && !changed;
            continue;
        }
        CheckStatus(app, *s);
        ok = ok && s->status() == QSettings::NoError;
    }
    return ok;
}

QString QtSettingsStore::TakeWriteFailure()
{
    for (auto& [app, s] : files_)
        CheckStatus(app, *s);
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
