/*
 * Saves and reloads the grid with no data folder configured and checks that the file lands under
 * $XDG_DATA_HOME, or under .local/share in $HOME when that variable is unset, empty or relative.
 * Each case points both variables at a temporary folder, saves by unloading the form, empties the
 * grid and loads it again. ScopedVariable puts the environment back afterwards, so one case
 * doesn't affect the next.
 */
#include "grid/GridFixture.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace tarvik {
namespace {

// Sets an environment variable, or unsets it, while it lives.
class ScopedVariable {
public:
    // The old value is read in the initialisers, before the body changes it. had_ is kept apart
    // because qgetenv gives an empty array both for an unset variable and for an empty one.
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

// A first start whose folder question was cancelled once saved the grid to
// "/LastUsed.TVK", or failed to, at every close.
TEST(GridFileFolder, WithoutADataFolderTheGridLiesInTheUsersDataFolder)
{
    enum Data { Unset, Empty, Absolute, Relative };
    const struct {
        const char* appName;
        Data dataHome;
        const char* file;  // in the temporary folder, $HOME being its "home"
    } cases[] = {
        {"TARVIK", Absolute, "data/TARVIK/LastUsed.TVK"},
        {"TARVIK_FIELD", Absolute, "data/TARVIK/TARVIK_FIELD.TVK"},
        {"TARVIK", Unset, "home/.local/share/TARVIK/LastUsed.TVK"},
        {"TARVIK", Empty, "home/.local/share/TARVIK/LastUsed.TVK"},
        // No folder at all by the XDG rules: never the working folder.
        {"TARVIK", Relative, "home/.local/share/TARVIK/LastUsed.TVK"},
    };
    for (const auto& c : cases) {
        // Locals are destroyed in reverse order, so the GridApp goes before the variables are
        // restored and before tmp deletes its files.
        QTemporaryDir tmp;
        const test::ScopedWorkingFolder working;
        const ScopedVariable home("HOME", QFile::encodeName(tmp.filePath("home")));
        const ScopedVariable data("XDG_DATA_HOME", c.dataHome == Unset   ? std::optional<QByteArray>()
                                                   : c.dataHome == Empty ? QByteArray()
                                                   : c.dataHome == Relative
                                                       ? QByteArray("data")
                                                       : QFile::encodeName(tmp.filePath("data")));
        test::GridApp g;
        g.t.st.app.AppName = QString::fromLatin1(c.appName);
        // GridApp points HomeDir at its own temporary folder; clearing it creates the situation
        // under test.
        g.t.st.cfg.HomeDir.clear();
        const QString file = tmp.filePath(c.file);
        EXPECT_EQ(frmCsvMem::LastUsedGridPath(g.t.app), file) << c.file;

        g.Load();
        g.Rows({test::Memory("145.50000"), test::Memory("433.10000", "FM", "A")});
        frmCsvMem::Form_Unload(g.t.app);
        EXPECT_EQ(g.t.prompter.Texts(), QStringList()) << c.file;
        EXPECT_TRUE(QFileInfo(file).isFile()) << c.file;
        EXPECT_TRUE(QDir::current().isEmpty()) << c.file;

        // Emptying the grid first proves that the rows compared below come from the file.
        g.Grid().SetRows(0);
        g.Load();
        EXPECT_EQ(g.Column(colRxFreq), QStringList({"145.50000", "433.10000"})) << c.file;
        EXPECT_EQ(g.Column(colGroup), QStringList({"0", "A"})) << c.file;
    }
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/LastUsed.TVK")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/TARVIK_FIELD.TVK")));
}

}  // namespace tarvik
