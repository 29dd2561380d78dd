// tarvik-catbench <pty path> [round trips]: the frequency read-back (a 5-byte
// command and a 5-byte reply) over the real serial port against tarvik-radiosim,
// through the program's own link and through the bare port, beside what a serial
// line itself allows.

#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtSerialPort.h"
#include "rig/CatLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace tarvik;

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarvik-catbench <pty path> [round trips]\n");
        return 2;
    }
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    qputenv("TARVIK_COM32", argv[1]);
    QtPortCatalogue ports;
    QtSerialPort cat(ports);
    cat.SetPortNumber(32);
    cat.SetSettings(QStringLiteral("38400,N,8,2"));
    if (!cat.Open()) {
        std::fprintf(stderr, "tarvik-catbench: %s\n", qPrintable(cat.ErrorText()));
        return 1;
    }
    QtEventPump pump;
    QtClock clock;
    Platform pf;
    pf.cat = &cat;
    pf.pump = &pump;
    pf.clock = &clock;
    ProgramState st;
    st.rig.RigType = QStringLiteral("FT817");
    st.form1.chkOnOff.value = 1;
    Services up;
    App app{st, pf, up};

    int failures = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        ClearCommandBytes(app);
        SendCommand(app, 0x03);
        ReadReplyBytes(app, 5);
        failures += st.link.CommError || st.link.ReplyBytes.size() != 5;
    }
    const double linkRate = count * 1000.0 / std::max<qint64>(1, t.elapsed());

    const QByteArray frame("\x00\x00\x00\x00\x03", 5);
    t.restart();
    for (int i = 0; i < count; ++i) {
        cat.Write(frame);
        cat.WaitForBytesWritten(500);
        QElapsedTimer wait;
        wait.start();
        while (cat.BytesAvailable() < 5 && wait.elapsed() < 500) {
        }
        failures += cat.Read(5).size() != 5;
    }
    const double rawRate = count * 1000.0 / std::max<qint64>(1, t.elapsed());

    // 10 bytes a round trip at 11 bits a byte (8N2 with its start bit).
    std::printf("round trips: %d, failed: %d\n", count, failures);
    std::printf("program's link (5 ms pauses)  %8.1f /s\n", linkRate);
    std::printf("bare serial port              %8.1f /s\n", rawRate);
    std::printf("line limit at 4800 baud       %8.1f /s\n", 4800.0 / 110.0);
    std::printf("line limit at 38400 baud      %8.1f /s\n", 38400.0 / 110.0);
    return failures == 0 ? 0 : 1;
}
