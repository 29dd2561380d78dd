/*
 * Gives the main window's menu entries their captions: file, polling, speed, hang delay, port and
 * display options, memories, help and scanning. It sets no check marks and connects no actions, so
 * the entry that matches a stored setting is not marked here. An & in a caption marks the shortcut
 * letter that follows it.
 */
#include "state/form1/Form1Menus.h"

namespace tarvik {

Form1Menus::Form1Menus()
{
    // The text is read as Latin-1, so captions should stay plain ASCII; a UTF-8 character of two
    // bytes would show as two wrong ones.
    auto set = [](Ctl& c, const char* caption) { c.caption = QString::fromLatin1(caption); };
    set(mnuFile, "&File");
    set(mnuSettings, "&Settings...");
    set(mnuConvert, "&Convert freq files...");
    set(mnuExit, "E&xit");

    set(mnuPolling, "Fast polling");
    set(mnuPollingOff, "No polling");
    set(mnuPolling02, " .2 Secs");
    set(mnuPolling05, " .5 Secs");
    set(mnuPolling1, "  1 Secs");
    set(mnuPolling2, "  2 Secs");
    set(mnuPolling5, "  5 Secs");
    set(mnuPolling10, "10 Secs");
    set(mnuPollingUpdateNow, "Update now");

    // The number in a caption is the index plus 1: "4 Faster" is mnuTalk[3]. The two lists differ
    // in wording, so one cannot stand in for the other.
    const char* talk[] = {"1 Slowest", "2 Slower", "3 Medium", "4 Faster", "5 Fastest"};
    const char* scan[] = {"1 Slowest", "2 Slow", "3 Medium", "4 Fast", "5 Fastest"};
    for (int i = 0; i < 5; ++i) {
        set(mnuTalk[i], talk[i]);
        set(mnuScanSpeed[i], scan[i]);
    }
    set(mnuHangDelay2, "2 Secs");
    set(mnuHangDelay4, "4 Secs");
    set(mnuHangDelay8, "8 Secs");
    set(mnuHangDelay16, "16 Secs");
    set(mnuHangDelayPerm, "Permanent");
    set(mnuHangDelayOnSignalLoss, "Hang &Delay starts on signal loss");

    set(mnuRaiseDTR, "Ra&ise DTR");
    set(mnuRaiseRTS, "&Raise RTS");
    set(mnuLinkRTS, "&Link RTS to TX state");
    set(mnuTXRXcontrolsRTS, "TX/RX button only controls RTS pin");
    set(mnuUseSquelch, "Use S&quelch when scanning FM");
    set(mnuXvtr, "&Xvtr On");
    set(mnuFT817AGCmonitor, "&AGC monitor");
    set(mnuShowLargeGoTo, "Show large &GoTo frequency box");
    set(mnuResetMemoryGridPosition, "Reset Memory Grid position");
    set(mnuSpectrumOnly, "Spectrum display only");
    set(mnuMemoryTag, "&Memory Tag On");
    set(mnuAddToGrid, "Add frequency to grid");

    set(mnuClickSet, "ClickSet");
    // Numbered like the lblSet labels of the memory bank: i = 11 gives "Set M12" and "GoTo M12".
    for (int i = 0; i < 12; ++i) {
        mnuSetM[i].caption = QStringLiteral("Set M%1").arg(i + 1);
        mnuGoToM[i].caption = QStringLiteral("GoTo M%1").arg(i + 1);
    }

    set(mnuHelp, "&Help");
    set(mnuAbout, "&About TARVIK...");

    set(mnuScan, "Scan");
    set(mnuStart, "Start");
    set(mnuStop, "Stop");
    set(mnuHold, "Hold");
    set(mnuResume, "Resume");
}

}  // namespace tarvik
