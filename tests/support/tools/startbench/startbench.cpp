// tarvik-startbench: the whole program, offscreen, on the settings of
// $XDG_CONFIG_HOME: the milliseconds from the start to the main window shown,
// and from the window's close to the end, on one line. Boxes are answered by a
// fake, so that none can wait; their texts go to stderr, and so does the
// message list as it was at the close.

#include "app/Program.h"
#include "mainwindow/Form1Window.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

using namespace tarvik;

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication qapp(argc, argv);
    test::FakeFileDialogs files;
    test::FakePrompter prompter;
    qint64 shown = -1;
    qint64 closing = -1;
    QString messages;
    ProgramParts parts{&files, &prompter, nullptr, [&](Form1Window& w, App& app) {
                           shown = clock.elapsed();
                           QTimer::singleShot(0, &w, [&] {
                               closing = clock.elapsed();
                               w.close();
                               messages = app.st.main.MessageLog;
                           });
                       }};
    const int code = RunProgram(qapp, {QStringLiteral("tarvik")}, parts);
    const qint64 end = clock.elapsed();
    for (const QString& box : prompter.Texts())
        std::fprintf(stderr, "box: %s\n", qPrintable(box));
    if (!messages.isEmpty())
        std::fprintf(stderr, "messages: %s\n", qPrintable(messages));
    if (shown < 0 || closing < 0)
        return 1;
    std::printf("%lld %lld\n", static_cast<long long>(shown), static_cast<long long>(end - closing));
    return code;
}
