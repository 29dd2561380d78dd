/*
 * Runs the program inside the test process through RunProgram and checks what a user would notice:
 * exit code, caption, layout, boxes, and the INI files left behind. Each test first prepares the
 * settings folder, then hands Run a step that acts on the shown window and normally closes it, and
 * afterwards reads the fakes and the files. That folder, found through XDG_CONFIG_HOME, is the
 * state shared between a test and the program, and the tests count on finding it empty. Run
 * returns when RunProgram does, so a step that leaves the window open has to end the program some
 * other way.
 */
#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <csignal>

namespace tarvik {
namespace {

// Built from the build's own version macros, so a new version needs no change to the expected
// captions; 1, 2 and 3 would give "V1.2.3".
const QString kVersion =
    QStringLiteral("V%1.%2.%3").arg(TARVIK_VERSION_MAJOR).arg(TARVIK_VERSION_MINOR).arg(TARVIK_VERSION_PATCH);

// The settings folder of this test's own process (see TestMain).
QString SettingsFile(const QString& app)
{
    // The argument is the file's base name: "TARVIK_CLUB" gives TARVIK/TARVIK_CLUB.ini below the
    // configuration folder.
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK/") + app + ".ini");
}

// The whole program, offscreen, with fakes only where a real box would wait for
// an answer; the settings are the real INI files of a fresh folder.
struct Program {
    // RunProgram gets pointers to these three, so they belong to the fixture and can still be
    // asked after the run what was called or shown.
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    test::FakeScreen screen;
    QString caption;
    bool visible = false;
    QString messageLog;  // the message list once the window has closed

    int Run(const QStringList& arguments, const std::function<void(Form1Window&)>& close)
    {
        // RunProgram calls this hook with the window and the application state. Caption and
        // visibility are taken at once, before the test's step can change them.
        ProgramParts parts{&files, &prompter, &screen, [&](Form1Window& w, App& app) {
                               caption = w.windowTitle();
                               visible = w.isVisible();
                               // The step waits for the event loop, so it meets a running program
                               // and can close it. With the window as context, the timer is
                               // dropped if the window goes first.
                               QTimer::singleShot(0, &w, [this, &w, &app, close] {
                                   close(w);
                                   // Read after the step, so messages added by a close within it
                                   // are included, and here because the application state is
                                   // RunProgram's and may not outlive it.
                                   messageLog = app.st.main.MessageLog;
                               });
                           }};
        return RunProgram(*qApp, arguments, parts);
    }
};

TEST(Program, AFreshStartShowsTheMainWindowAndClosingSavesItsPositionAndEnds)
{
    // A file left by another run would supply stored values, and the defaults checked below would
    // prove nothing.
    ASSERT_FALSE(QFile::exists(SettingsFile(QStringLiteral("TARVIK"))));
    Program p;
    const int code = p.Run({QStringLiteral("tarvik")}, [](Form1Window& w) { w.close(); });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.caption, QStringLiteral(" TARVIK ") + kVersion);
    // With no HomeDir stored the start asks for a folder, exactly once. The tests that store
    // HomeDir expect no call at all.
    EXPECT_EQ(p.files.calls,
              QStringList{QStringLiteral("folder|Choose a folder to use for storing memory and .CSV files")});

    QSettings ini(SettingsFile(QStringLiteral("TARVIK")), QSettings::IniFormat);
    // Positions are stored in twips, 15 to a pixel (300 twips make 20 pixels in a later test), so
    // 15 stands for pixel 1.
    EXPECT_EQ(ini.value(QStringLiteral("Settings/MainTop")).toString(), QStringLiteral("15"));
    EXPECT_EQ(ini.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("15"));
    EXPECT_EQ(ini.value(QStringLiteral("Settings/ScreenSize")).toString(), QStringLiteral("Small"));
    // No model was chosen, so closing must not write one.
    EXPECT_FALSE(ini.contains(QStringLiteral("Settings/RigType")));
}

TEST(Program, AStoredModelWithoutAutoStartShowsThatModelsLayoutUnconnected)
{
    {
        // The block matters: QSettings writes its pending values when destroyed, so the file is
        // complete before the program reads it.
        QSettings ini(SettingsFile(QStringLiteral("TARVIK")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/RigType"), QStringLiteral("FT817"));
        ini.setValue(QStringLiteral("Settings/AutoStart"), QStringLiteral("No"));
        ini.setValue(QStringLiteral("Settings/HomeDir"), QDir::tempPath());
    }
    Program p;
    QStringList seen;
    EXPECT_EQ(
        p.Run({QStringLiteral("tarvik")},
              [&](Form1Window& w) {
                  // isVisible() is true just while all parents are shown too, so the states are
                  // collected before the window closes.
                  for (const char* name : {"frmFT817", "frmFT450", "Command2_6", "cmdVFOBOff", "chkSplit"})
                      seen << QString::fromLatin1(name) + (w.Widget(QString::fromLatin1(name))->isVisible()
                                                               ? QStringLiteral(" shown")
                                                               : QStringLiteral(" hidden"));
                  seen << w.Widget(QStringLiteral("chkOnOff"))->toolTip();
                  w.close();
              }),
        0);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("frmFT817 shown"), QStringLiteral("frmFT450 hidden"),
                                 QStringLiteral("Command2_6 shown"), QStringLiteral("cmdVFOBOff hidden"),
                                 QStringLiteral("chkSplit shown"), QStringLiteral(" FT817 ")}));
    EXPECT_TRUE(p.files.calls.isEmpty());
    QSettings ini(SettingsFile(QStringLiteral("TARVIK")), QSettings::IniFormat);
    // Closing rewrites settings, and the stored model has to survive that.
    EXPECT_EQ(ini.value(QStringLiteral("Settings/RigType")).toString(), QStringLiteral("FT817"));
}

TEST(Program, AConfigurationKeepsItsOwnSettingsFileAndCaption)
{
    Program p;
    EXPECT_EQ(
        p.Run({QStringLiteral("tarvik"), QStringLiteral("/config=club")}, [](Form1Window& w) { w.close(); }),
        0);
    // The name was given in lower case; the caption and the file name both carry it in capitals.
    EXPECT_EQ(p.caption, QStringLiteral("CLUB  ") + kVersion);
    EXPECT_TRUE(QFile::exists(SettingsFile(QStringLiteral("TARVIK_CLUB"))));
    EXPECT_FALSE(QFile::exists(SettingsFile(QStringLiteral("TARVIK"))));
}

TEST(Program, AConfigurationReadsAndWritesOnlyItsOwnFile)
{
    // Each call destroys its QSettings on return, so both files are on disk before the plain one
    // is read below.
    const auto store = [](const QString& app, const QString& rig) {
        QSettings ini(SettingsFile(app), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/RigType"), rig);
        ini.setValue(QStringLiteral("Settings/HomeDir"), QDir::tempPath());
        ini.setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("300"));
    };
    store(QStringLiteral("TARVIK"), QStringLiteral("FT847"));
    store(QStringLiteral("TARVIK_CLUB"), QStringLiteral("FT817"));
    QFile plain(SettingsFile(QStringLiteral("TARVIK")));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    // Raw bytes are kept, not values, so even a rewrite that merely reorders the file would be
    // noticed.
    const QByteArray plainBefore = plain.readAll();
    // Closed because the same QFile is opened again after the run, and open() fails on a file
    // already open.
    plain.close();

    Program p;
    QString layout;
    QPoint place;
    // Switch and name are spelled in another case than in the test before, yet must lead to the
    // same TARVIK_CLUB file.
    EXPECT_EQ(p.Run({QStringLiteral("tarvik"), QStringLiteral("/CONFIG=Club")},
                    [&](Form1Window& w) {
                        layout = w.Widget(QStringLiteral("chkOnOff"))->toolTip();
                        place = w.pos();
                        w.close();
                    }),
              0);
    EXPECT_EQ(p.caption, QStringLiteral("CLUB  ") + kVersion);
    // The two files store different models, so the layout tells which one was read: FT847 here
    // would mean the plain file.
    EXPECT_EQ(layout, QStringLiteral(" FT817 "));
    EXPECT_EQ(place.y(), 20);              // 300 twips
    EXPECT_TRUE(p.files.calls.isEmpty());  // its own data folder was read
    QSettings club(SettingsFile(QStringLiteral("TARVIK_CLUB")), QSettings::IniFormat);
    EXPECT_EQ(club.value(QStringLiteral("Settings/RigType")).toString(), QStringLiteral("FT817"));
    // store() wrote no MainLeft, so finding it proves that the close saved into this file.
    EXPECT_TRUE(club.contains(QStringLiteral("Settings/MainLeft")));
    EXPECT_TRUE(club.contains(QStringLiteral("Scanner/Scan0Desc0")));
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(plain.readAll(), plainBefore);
}

TEST(Program, ARefusedConfigurationNameEndsBeforeAnySettingIsTouched)
{
    Program p;
    bool shown = false;
    // The refusal comes before the window exists: the hook's step must not run, and the exit code
    // is 1.
    EXPECT_EQ(p.Run({QStringLiteral("tarvik"), QStringLiteral("/CONFIG=../x")},
                    [&](Form1Window&) { shown = true; }),
              1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(p.prompter.Texts(),
              QStringList{
                  QStringLiteral("Invalid configuration name: use letters, digits, blanks and _ - . only")});
    EXPECT_FALSE(QDir(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK")))
                     .exists(QStringLiteral("TARVIK_.ini")));
    // entryList() is also empty for a folder that does not exist, so this holds whether or not the
    // folder was made.
    EXPECT_TRUE(QDir(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK")))
                    .entryList(QDir::Files)
                    .isEmpty());
}

// A FIFO as the settings file once held start-up for good, waiting for a writer.
TEST(Program, APipeInPlaceOfTheSettingsFileStartsWithTheDefaultsAndSaysSoOnce)
{
    const QString ini = SettingsFile(QStringLiteral("TARVIK"));
    // mkfifo() does not create parent folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
    ASSERT_EQ(mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    // Opening a pipe for reading can block until a writer comes. SIGALRM then ends the process
    // after 60 seconds instead of hanging the suite; alarm(0) cancels it once the run is over.
    alarm(60);
    Program p;
    EXPECT_EQ(p.Run({QStringLiteral("tarvik")}, [](Form1Window& w) { w.close(); }), 0);
    alarm(0);
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.messageLog, QStringLiteral("The settings file ") + ini +
                                QStringLiteral(" could not be read: the program runs with its defaults\r\n"));
    // Closing saves the scan ranges and says that it could not.
    EXPECT_EQ(p.prompter.Texts().filter(QStringLiteral("settings")),
              QStringList{QStringLiteral("Your changes could not be saved to the settings store")});
    // The pipe must still be a pipe, not replaced by a regular file.
    EXPECT_FALSE(QFileInfo(ini).isFile());
    // QDir::System makes the listing include pipes; the single entry also shows that no temporary
    // file was left.
    EXPECT_EQ(QDir(QFileInfo(ini).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{QStringLiteral("TARVIK.ini")});
}

TEST(Program, TheTerminationSignalClosesTheWindowTheNormalWay)
{
    Program p;
    // The signal goes to the test process itself, so the program's handler must be installed by
    // now, or the default action would end the whole test run.
    EXPECT_EQ(p.Run({QStringLiteral("tarvik")}, [](Form1Window&) { std::raise(SIGTERM); }), 0);
    QSettings ini(SettingsFile(QStringLiteral("TARVIK")), QSettings::IniFormat);
    EXPECT_TRUE(ini.contains(QStringLiteral("Settings/MainTop")));
}

// The Settings menu shows the settings dialog modally; its "Retrieve" copies the
// earlier program's file beside ours, and Cancel closes it.
TEST(Program, TheSettingsMenuShowsTheSettingsDialogModally)
{
    const QString folder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("TARVIK"));
    {
        QSettings ini(SettingsFile(QStringLiteral("TARVIK")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Settings/HomeDir"), QDir::tempPath());
        QSettings pelmora(QDir(folder).filePath(QStringLiteral("Pelmora.ini")), QSettings::IniFormat);
        pelmora.setValue(QStringLiteral("Bands/Band1EncDec"), QStringLiteral("10"));
        pelmora.setValue(QStringLiteral("Banks/Bank2Name"), QStringLiteral("Local"));
    }
    Program p;
    QString dialog;
    // Both flags start opposite to the expected result, so the test fails if the dialog never
    // appears.
    bool clockWhileOpen = true;
    bool clockAfter = false;
    EXPECT_EQ(p.Run({QStringLiteral("tarvik")},
                    [&](Form1Window& w) {
                        // Queued before the menu is triggered, because trigger() returns only when
                        // the modal dialog has closed; the timer fires in the dialog's own event
                        // loop.
                        QTimer::singleShot(0, [&] {
                            QWidget* modal = QApplication::activeModalWidget();
                            if (!modal)
                                return;
                            dialog = modal->objectName();
                            clockWhileOpen = w.findChild<QTimer*>(QStringLiteral("tmrClock"))->isActive();
                            // The order counts: Cancel closes the dialog, so the retrieval must
                            // come first. Its result must survive the Cancel.
                            for (const char* button : {"cmdGetPelmoraSettings", "cmdCancel"})
                                QTest::mouseClick(modal->findChild<QWidget*>(QString::fromLatin1(button)),
                                                  Qt::LeftButton);
                        });
                        w.Action(QStringLiteral("mnuSettings"))->trigger();
                        // Reached after the dialog has closed, when the clock stopped for it must
                        // be running again.
                        clockAfter = w.findChild<QTimer*>(QStringLiteral("tmrClock"))->isActive();
                        w.close();
                    }),
              0);
    EXPECT_EQ(dialog, QStringLiteral("frmSettings"));
    EXPECT_FALSE(clockWhileOpen);
    EXPECT_TRUE(clockAfter);
    QSettings ini(SettingsFile(QStringLiteral("TARVIK")), QSettings::IniFormat);
    // Our file held just HomeDir before the run, so these two values can only have come from
    // Pelmora.ini.
    EXPECT_EQ(ini.value(QStringLiteral("Bands/Band1EncDec")).toString(), QStringLiteral("10"));
    EXPECT_EQ(ini.value(QStringLiteral("Banks/Bank2Name")).toString(), QStringLiteral("Local"));
}

}  // namespace
}  // namespace tarvik
