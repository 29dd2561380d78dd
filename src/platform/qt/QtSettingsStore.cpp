#include "platform/qt/QtSettingsStore.h"

#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSettings>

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

// A path as QSettings takes it: no empty step before, between or after the '/'s.
QString Normalised(const QString& path)
{
    QString out;
    out.reserve(path.size());
    for (const QChar c : path) {
        if (c == QLatin1Char('/') && (out.isEmpty() || out.back() == QLatin1Char('/')))
            continue;
        out += c;
    }
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

// The section of a path, before its first '/', and the key, the rest; a path
// without '/' is a key of no section.
std::pair<QString, QString> Split(const QString& path)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {QString(), path};
    return {path.left(slash), path.mid(slash + 1)};
}

IniSections ValuesOf(const QSettings& s)
{
    IniSections values;
    for (const QString& path : s.allKeys()) {
        // A line without a key name ("=x") can be reached by no path: it is not kept.
        if (Normalised(path) != path)
            continue;
        const auto [section, key] = Split(path);
        values[section][key] = s.value(path);
    }
    return values;
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& folder)
    : folder_(folder), poster_(std::make_unique<QObject>())
{
}

QtSettingsStore::~QtSettingsStore()
{
    // Changes not tried yet; what failed was said already.
    for (auto& [app, f] : files_)
        if (f.dirty)
            Save(app, f);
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
    // Said once, as unreadable: a refused file's changes cannot be saved either.
    if (refused_.contains(app) || f.loaded->status() == QSettings::FormatError)
        readFailures_ << FileFor(app);
    return files_.emplace(app, std::move(f)).first->second;
}

QtSettingsStore::File QtSettingsStore::Load(const QString& app)
{
    // Opening a pipe would wait for a writer forever, and a save would put a file
    // in place of a device a link points at: such a target is neither read nor
    // written, and the values live in memory only.
    const QString path = FileFor(app);
    const QFileInfo target(path);
    File f;
    if (target.exists() && !target.isFile()) {
        refused_.insert(app);
        return f;
    }
    f.stamp = StampOf(path);
    f.loaded = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Listing the sections loads the whole file, so that status() tells whether
    // it was readable.
    for (const QString& group : f.loaded->childGroups())
        AddName(f.groups, group);
    // What could not be read is not replaced by the little that is known of it.
    if (f.loaded->status() == QSettings::AccessError) {
        refused_.insert(app);
        f.loaded.reset();
    }
    return f;
}

QtSettingsStore::Stamp QtSettingsStore::StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + static_cast<qint64>(st.st_mtim.tv_nsec),
            static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino)};
}

void QtSettingsStore::MakeLater(const QString& path, const Stamp& replaced)
{
    // QSettings keeps the files this process read and takes one of the same size
    // and modification time, to the millisecond, for unchanged: a file written
    // in the same millisecond as the one it replaced is dated one later.
    if (replaced.size < 0)
        return;
    const qint64 ms = replaced.modified / 1000000;
    if (StampOf(path).modified / 1000000 > ms)
        return;
    const timespec times[2] = {{0, UTIME_OMIT}, {(ms + 1) / 1000, ((ms + 1) % 1000) * 1000000}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

QStringList QtSettingsStore::ChildKeys(File& f, const QString& group)
{
    if (f.loaded) {
        f.loaded->beginGroup(group);
        const QStringList keys = f.loaded->childKeys();
        f.loaded->endGroup();
        return keys;
    }
    const QString g = Normalised(group);
    const qsizetype slash = g.indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? g : g.left(slash);
    const QString prefix = slash < 0 ? QString() : g.mid(slash + 1) + QLatin1Char('/');
    QStringList keys;
    const auto s = f.values.find(section);
    if (s == f.values.end())
        return keys;
    for (auto it = s->second.lower_bound(prefix); it != s->second.end() && it->first.startsWith(prefix);
         ++it) {
        const QString rest = it->first.mid(prefix.size());
        if (!rest.contains(QLatin1Char('/')))
            keys << rest;
    }
    return keys;
}

QHash<QString, QString>& QtSettingsStore::Keys(File& f, const QString& lowerSection)
{
    auto it = f.keys.find(lowerSection);
    if (it != f.keys.end())
        return *it;
    QHash<QString, QString>& keys = f.keys[lowerSection];
    const QString group = f.groups.value(lowerSection);
    if (!group.isEmpty()) {
        for (const QString& key : ChildKeys(f, group))
            AddName(keys, key);
    }
    return keys;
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

std::optional<QVariant> QtSettingsStore::Value(File& f, const QString& path)
{
    if (f.loaded) {
        if (!f.loaded->contains(path))
            return std::nullopt;
        return f.loaded->value(path);
    }
    const auto [section, key] = Split(Normalised(path));
    const auto s = f.values.find(section);
    if (s == f.values.end())
        return std::nullopt;
    const auto k = s->second.find(key);
    if (k == s->second.end())
        return std::nullopt;
    return k->second;
}

void QtSettingsStore::TakeOver(File& f)
{
    if (!f.loaded)
        return;
    f.values = ValuesOf(*f.loaded);
    f.loaded.reset();
}

void QtSettingsStore::Set(File& f, const QString& path, const QVariant& value)
{
    TakeOver(f);
    const auto [section, key] = Split(Normalised(path));
    IniKeys& keys = f.values[section];
    const auto c = f.changes.find({section, key});
    if (c == f.changes.end())
        f.changes.emplace(std::pair{section, key}, Change{value, !keys.contains(key)});
    else
        c->second.value = value;
    keys[key] = value;
}

void QtSettingsStore::Remove(File& f, const QString& path)
{
    TakeOver(f);
    const auto [section, key] = Split(Normalised(path));
    // The key and every key below it go, as QSettings removes them; a path of
    // no section names the section of that name as well.
    const auto drop = [&f](const QString& in, const std::optional<QString>& exact,
                           const std::optional<QString>& below) {
        const auto s = f.values.find(in);
        if (s == f.values.end())
            return;
        IniKeys& keys = s->second;
        const auto forget = [&](IniKeys::iterator it) {
            const auto c = f.changes.find({in, it->first});
            if (c != f.changes.end() && c->second.added)
                f.changes.erase(c);
            else
                f.changes[{in, it->first}] = Change{};
            return keys.erase(it);
        };
        if (exact) {
            if (const auto it = keys.find(*exact); it != keys.end())
                forget(it);
        }
        if (below) {
            for (auto it = keys.lower_bound(*below); it != keys.end() && it->first.startsWith(*below);)
                it = forget(it);
        }
        if (keys.empty())
            f.values.erase(s);
    };
    if (section.isEmpty()) {
        drop(QString(), key, std::nullopt);
        drop(key, std::nullopt, QString());
    } else {
        drop(section, key, key + QLatin1Char('/'));
    }
}

QString QtSettingsStore::Read(const QString& app, const QString& section, const QString& key,
                              const QString& defaultValue)
{
    File& f = Settings(app);
    const QString path = Path(f, section, key, false);
    if (path.isEmpty())
        return defaultValue;
    const std::optional<QVariant> v = Value(f, path);
    return v ? AsText(*v) : defaultValue;
}

void QtSettingsStore::Write(const QString& app, const QString& section, const QString& key,
                            const QString& value)
{
    File& f = Settings(app);
    const QString path = Path(f, section, key, true);
    // An unchanged value is no change: the file is not written again for it.
    const std::optional<QVariant> old = Value(f, path);
    if (old && AsText(*old) == value)
        return;
    Set(f, path, value);
    Changed(app, f);
}

QList<QPair<QString, QString>> QtSettingsStore::ReadSection(const QString& app, const QString& section)
{
    QList<QPair<QString, QString>> out;
    File& f = Settings(app);
    const QString group = f.groups.value(section.toLower());
    if (group.isEmpty())
        return out;
    for (const QString& k : ChildKeys(f, group))
        out.append({k, AsText(Value(f, group + QLatin1Char('/') + k).value_or(QVariant()))});
    return out;
}

void QtSettingsStore::DeleteKey(const QString& app, const QString& section, const QString& key)
{
    File& f = Settings(app);
    const QString path = Path(f, section, key, false);
    if (path.isEmpty())
        return;
    Keys(f, section.toLower()).remove(key.toLower());
    if (Value(f, path)) {
        Remove(f, path);
        Changed(app, f);
    }
}

void QtSettingsStore::Changed(const QString& app, File& f)
{
    if (refused_.contains(app)) {
        unsynced_.insert(app);
        return;
    }
    f.dirty = true;
    if (writePosted_)
        return;
    writePosted_ = true;
    QMetaObject::invokeMethod(
        poster_.get(),
        [this] {
            writePosted_ = false;
            for (auto& [name, file] : files_)
                if (file.dirty)
                    Save(name, file);
        },
        Qt::QueuedConnection);
}

bool QtSettingsStore::ReadAgain(File& f, const QString& path, const Stamp& now, QString* error)
{
    // Written by someone else since it was read: their values stay where ours
    // did not change. A file gone or replaced by something else is not read.
    if (now == f.stamp || !QFileInfo(path).isFile())
        return true;
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        *error = probe.errorString();
        return false;
    }
    probe.close();
    f.values = ValuesOf(QSettings(path, QSettings::IniFormat));
    for (auto& [name, change] : f.changes) {
        IniKeys& keys = f.values[name.first];
        if (change.value) {
            change.added = !keys.contains(name.second);
            keys[name.second] = *change.value;
        } else {
            keys.erase(name.second);
        }
        if (keys.empty())
            f.values.erase(name.first);
    }
    f.stamp = now;
    return true;
}

bool QtSettingsStore::Save(const QString& app, File& f)
{
    f.dirty = false;
    if (f.changes.empty())
        return true;
    const QString path = FileFor(app);
    QDir().mkpath(folder_);
    QString error;
    const Stamp replaced = StampOf(path);
    if (ReadAgain(f, path, replaced, &error) && WriteWholeFile(path, IniText(f.values), &error)) {
        f.changes.clear();
        MakeLater(path, replaced);
        f.stamp = StampOf(path);
        f.told = false;
        writeFailures_.removeIf([&path](const SettingsWriteFailure& w) { return w.file == path; });
        return true;
    }
    if (!f.told) {
        f.told = true;
        writeFailures_.append({path, error});
    }
    return false;
}

bool QtSettingsStore::Sync()
{
    bool ok = true;
    for (auto& [app, f] : files_) {
        if (refused_.contains(app))
            ok = !unsynced_.remove(app) && ok;
        else
            ok = Save(app, f) && ok;
    }
    return ok;
}

SettingsWriteFailure QtSettingsStore::TakeWriteFailure()
{
    return writeFailures_.isEmpty() ? SettingsWriteFailure{} : writeFailures_.takeFirst();
}

QString QtSettingsStore::TakeReadFailure()
{
    return readFailures_.isEmpty() ? QString() : readFailures_.takeFirst();
}

}  // namespace tarvik
