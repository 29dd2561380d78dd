#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

// Every test runs headless and with a settings folder of its own, so no test
// can touch the user's settings or open a real window on a desktop; the cases
// that need X run only on the private display that './tarvik.sh test' starts.
// Its working folder is its own too: the program reads files there by bare name.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // X without a display would end the program: headless then, and the cases
    // that need X skip, saying why.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    const QString work = home.filePath(QStringLiteral("work"));
    if (!QDir().mkpath(work) || !QDir::setCurrent(work)) {
        std::fprintf(stderr, "no working folder of its own at %s\n", qPrintable(work));
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
