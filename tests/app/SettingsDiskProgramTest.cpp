#include "app/Program.h"
#include "mainwindow/Form1Clock.h"
#include "mainwindow/Form1Window.h"
#include "support/SettingsFiles.h"
#include "support/SmallDisk.h"
#include "support/TestApp.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tarvik {
namespace {

using test::SmallDisk;

// The program's settings folder on the small disk, for one case.
class ConfigFolderOn {
public:
    explicit ConfigFolderOn(const QString& folder) : old_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
    }
    ~ConfigFolderOn() { qputenv("XDG_CONFIG_HOME", old_); }

private:
    QByteArray old_;
};

// The whole program, offscreen, on a settings file of a program in use in a
// folder on a disk about to be full; the disk fills once the window is shown.
class ProgramOnAFullDisk : public ::testing::TestWithParam<SmallDisk::Kind> {
protected:
    void SetUp() override
    {
        if (!disk.Ready())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        test::WriteSettingsInUse(ini, QDir::tempPath());
        ASSERT_GE(QFileInfo(ini).size(), 10000);
    }

    int Run(const std::function<void(Form1Window&, App&)>& whileShown)
    {
        ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App& app) {
                               QTimer::singleShot(0, &w, [&] {
                                   // What the start changed is saved while there is room.
                                   EXPECT_TRUE(app.pf.store->Sync());
                                   before = test::ReadBytes(ini);
                                   disk.Fill();
                                   whileShown(w, app);
                                   messageLog = app.st.main.MessageLog;
                                   w.close();
                               });
                           }};
        return RunProgram(*qApp, {QStringLiteral("tarvik")}, parts);
    }

    QStringList Boxes() const { return prompter.Texts().filter(QStringLiteral("settings store")); }

    QStringList Entries() const
    {
        return QDir(QFileInfo(ini).path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    SmallDisk disk{GetParam()};
    ConfigFolderOn config{disk.Folder()};
    const QString ini = QDir(disk.Folder()).filePath(QStringLiteral("TARVIK/TARVIK.ini"));
    QByteArray before;
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    test::FakeScreen screen;
    QString messageLog;
};

const QString kUnsaved = QStringLiteral("Your changes could not be saved to the settings store");

// A change made just before the close could not be saved: the box of the close
// names the file and the reason, and the file is left as it was.
TEST_P(ProgramOnAFullDisk, ClosingWithTheConfigFolderFullKeepsTheFileAndSaysWhereAndWhyOnce)
{
    EXPECT_EQ(Run([](Form1Window& w, App&) { w.Action(QStringLiteral("mnuTalk2"))->trigger(); }), 0);
    EXPECT_TRUE(test::ReadBytes(ini) == before) << test::ReadBytes(ini).size() << " bytes left";
    EXPECT_EQ(Boxes(), QStringList{kUnsaved + "\r\n" + ini + ": " + disk.Reason()});
    EXPECT_EQ(messageLog, "");
    EXPECT_EQ(Entries(), QStringList{"TARVIK.ini"});
}

// A save that failed while the program ran is told in the message list once,
// however many saves fail after it; the close then says only that changes are
// lost.
TEST_P(ProgramOnAFullDisk, ASaveThatFailsWhileRunningIsToldOnceInTheMessageList)
{
    const QString told = "Settings could not be saved to " + ini + ": " + disk.Reason() + "\r\n";
    EXPECT_EQ(
        Run([&](Form1Window& w, App& app) {
            w.Action(QStringLiteral("mnuTalk2"))->trigger();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !app.st.main.MessageLog.isEmpty(); }, test::kEventMs));
            w.Action(QStringLiteral("mnuTalk3"))->trigger();
            w.Action(QStringLiteral("mnuTalk1"))->trigger();
            QCoreApplication::processEvents();
            ReportStoreFailures(app);
        }),
        0);
    EXPECT_EQ(messageLog, told);
    EXPECT_EQ(Boxes(), QStringList{kUnsaved});
    EXPECT_TRUE(test::ReadBytes(ini) == before) << test::ReadBytes(ini).size() << " bytes left";
    EXPECT_EQ(Entries(), QStringList{"TARVIK.ini"});
}

// A limit on the size of the files a process writes once ended the program
// with SIGXFSZ at its first save of the settings, before it could say a word.
TEST(ProgramUnderAFileSizeLimit, ASaveThatDoesNotFitIsToldAndTheProgramEndsTheNormalWay)
{
    QTemporaryDir home;
    const QString ini = home.filePath(QStringLiteral("config/TARVIK/TARVIK.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
    test::WriteSettingsInUse(ini, QDir::tempPath());
    const QByteArray before = test::ReadBytes(ini);
    ASSERT_GT(before.size(), 4096);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(QStringLiteral(TARVIK_STARTBENCH), {});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(test::ReadBytes(ini) == before) << test::ReadBytes(ini).size() << " bytes left";
    // Told once: in the message list, or in the box of the close when the list
    // had not been given it yet.
    const QString why = ini + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_EQ(said.count(why), 1) << said.toStdString();
    EXPECT_EQ(said.count(QStringLiteral("box: ") + kUnsaved), 1) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Disks, ProgramOnAFullDisk,
                         ::testing::Values(SmallDisk::Kind::Tmpfs, SmallDisk::Kind::SizeLimit),
                         [](const auto& info) { return std::string(SmallDisk::Name(info.param)); });

}  // namespace
}  // namespace tarvik
