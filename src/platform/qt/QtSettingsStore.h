#pragma once

#include "platform/SettingsStore.h"
#include "platform/qt/IniText.h"

#include <QHash>
#include <QSet>
#include <map>
#include <memory>
#include <optional>

class QObject;
class QSettings;

namespace tarvik {

// One INI file per application name: <folder>/<app>.ini, the folder being
// $XDG_CONFIG_HOME/TARVIK unless given. QSettings reads the file; the store
// writes it itself, in the same form, whole or not at all.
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
    SettingsWriteFailure TakeWriteFailure() override;
    QString TakeReadFailure() override;

private:
    // What identifies the file as last read or written, so that a change by
    // someone else since is seen.
    struct Stamp {
        qint64 size = -1;
        qint64 modified = 0;
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    // A change not yet written: the new value, or none for a key removed.
    struct Change {
        std::optional<QVariant> value;
        bool added = false;  // not in the file as last read or written
    };
    struct File {
        // The file as read at load, until the first change; never written through.
        std::unique_ptr<QSettings> loaded;
        // Every value, once the first change took them over from loaded.
        IniSections values;
        std::map<std::pair<QString, QString>, Change> changes;
        Stamp stamp;
        bool dirty = false;  // changed since the last attempt to write
        bool told = false;   // its failure is reported; a save that works re-arms it
        // The stored spellings by lower-cased name: of every section, found at
        // load, and of the keys of each section used, found at its first use.
        // QSettings lists sections by walking the whole file, far too slow for
        // a large one at every lookup. A name not stored yet gets the spelling
        // it is first written with.
        QHash<QString, QString> groups;
        QHash<QString, QHash<QString, QString>> keys;
    };

    File& Settings(const QString& app);
    File Load(const QString& app);
    static QHash<QString, QString>& Keys(File& f, const QString& lowerSection);
    // The stored path of section/key, or with create the path a new key gets;
    // "" when it is not stored.
    static QString Path(File& f, const QString& section, const QString& key, bool create);
    static std::optional<QVariant> Value(File& f, const QString& path);
    static QStringList ChildKeys(File& f, const QString& group);
    static void TakeOver(File& f);
    static void Set(File& f, const QString& path, const QVariant& value);
    static void Remove(File& f, const QString& path);
    void Changed(const QString& app, File& f);
    bool Save(const QString& app, File& f);
    bool ReadAgain(File& f, const QString& path, const Stamp& now, QString* error);
    static Stamp StampOf(const QString& path);
    static void MakeLater(const QString& path, const Stamp& replaced);

    QString folder_;
    std::map<QString, File> files_;
    QList<SettingsWriteFailure> writeFailures_;
    QStringList readFailures_;
    // Applications whose file is no regular file, or could not be read: kept
    // in memory only, so that nothing replaces what could not be read.
    QSet<QString> refused_;
    // Refused applications with changes since the last sync.
    QSet<QString> unsynced_;
    // Changes are written when the event loop next runs, all of one moment at once.
    std::unique_ptr<QObject> poster_;
    bool writePosted_ = false;
};

}  // namespace tarvik
