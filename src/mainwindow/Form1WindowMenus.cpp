/*
 * Builds the menu bar and its submenus, and ties each entry to its control state in st.form1.
 * MakeMenu creates a menu under its own object name, MakeAction adds the entries, and
 * BindMenuTitle ties a title to a control where the title is one itself. Shortcuts are set on the
 * returned actions. The captions of three titles are read from the state while building, so they
 * must be filled in before this runs.
 */
#include "mainwindow/Form1WindowBuild.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tarvik {

// The menu bar. Entries are named after their controls; array entries keep their
// designed names ("mnuTalk1" .. "mnuTalk5").
void Form1Window::BuildMenus()
{
    auto& f = app_.st.form1;
    // Named so that the last argument of MakeAction can be read at the call: !checkable marks a
    // plain command.
    const bool checkable = true;
    // Entries whose check marks a choice or a switch.
    auto checks = [this](QMenu* menu, std::initializer_list<std::pair<Ctl*, const char*>> items) {
        // Entries are created in the order of the list, so reordering a list reorders the menu.
        for (auto [ctl, name] : items)
            MakeAction(*ctl, QString::fromLatin1(name), menu, true);
    };

    // The menu and its title control need different object names: mnuFileMenu finds the menu,
    // mnuFile the control. The menu has to exist before its title can be bound.
    QMenu* file = MakeMenu(QStringLiteral("mnuFileMenu"), f.mnuFile.caption);
    BindMenuTitle(f.mnuFile, file, QStringLiteral("mnuFile"));
    MakeAction(f.mnuSettings, QStringLiteral("mnuSettings"), file, !checkable);
    MakeAction(f.mnuConvert, QStringLiteral("mnuConvert"), file, !checkable);
    file->addSeparator();
    MakeAction(f.mnuExit, QStringLiteral("mnuExit"), file, !checkable);

    QMenu* edit = MakeMenu(QStringLiteral("mnuEditMenu"), QStringLiteral("&Edit"));
    MakeAction(f.mnuAddToGrid, QStringLiteral("mnuAddToGrid"), edit, !checkable)->setShortcut(Qt::Key_F4);

    QMenu* options = MakeMenu(QStringLiteral("mnuOptionsMenu"), QStringLiteral("&Options"));
    QMenu* polling = MakeMenu(QStringLiteral("mnuPollingMenu"), QStringLiteral("&Polling"), options);
    // mnuPolling is an entry inside this menu, while the menu itself is mnuPollingMenu. The
    // entries are put in no QActionGroup here, so choosing one does not make Qt clear the others;
    // the marks have to come from the control state.
    checks(polling, {{&f.mnuPolling, "mnuPolling"},
                     {&f.mnuPollingOff, "mnuPollingOff"},
                     {&f.mnuPolling02, "mnuPolling02"},
                     {&f.mnuPolling05, "mnuPolling05"},
                     {&f.mnuPolling1, "mnuPolling1"},
                     {&f.mnuPolling2, "mnuPolling2"},
                     {&f.mnuPolling5, "mnuPolling5"},
                     {&f.mnuPolling10, "mnuPolling10"}});
    polling->addSeparator();
    MakeAction(f.mnuPollingUpdateNow, QStringLiteral("mnuPollingUpdateNow"), polling, !checkable);

    QMenu* talk = MakeMenu(QStringLiteral("mnuTalkMenu"), QStringLiteral("&Talk speed"), options);
    QMenu* scan = MakeMenu(QStringLiteral("mnuScanSpeedMenu"), QStringLiteral("S&can speed"), options);
    // Names count from 1 while the arrays count from 0: mnuTalk[0] is mnuTalk1. There is no
    // underscore as in the names MakeArray builds, so a lookup by name must use this form.
    for (int i = 0; i < 5; ++i) {
        MakeAction(f.mnuTalk[i], QStringLiteral("mnuTalk%1").arg(i + 1), talk, checkable);
        MakeAction(f.mnuScanSpeed[i], QStringLiteral("mnuScanSpeed%1").arg(i + 1), scan, checkable);
    }

    QMenu* hang = MakeMenu(QStringLiteral("mnuHangDelayMenu"), QStringLiteral("&Hang delay"), options);
    checks(hang, {{&f.mnuHangDelay2, "mnuHangDelay2"},
                  {&f.mnuHangDelay4, "mnuHangDelay4"},
                  {&f.mnuHangDelay8, "mnuHangDelay8"},
                  {&f.mnuHangDelay16, "mnuHangDelay16"},
                  {&f.mnuHangDelayPerm, "mnuHangDelayPerm"}});
    hang->addSeparator();
    MakeAction(f.mnuHangDelayOnSignalLoss, QStringLiteral("mnuHangDelayOnSignalLoss"), hang, checkable);

    options->addSeparator();
    checks(options, {{&f.mnuUseSquelch, "mnuUseSquelch"},
                     {&f.mnuRaiseDTR, "mnuRaiseDTR"},
                     {&f.mnuRaiseRTS, "mnuRaiseRTS"},
                     {&f.mnuLinkRTS, "mnuLinkRTS"},
                     {&f.mnuTXRXcontrolsRTS, "mnuTXRXcontrolsRTS"}});
    options->addSeparator();
    checks(options, {{&f.mnuMemoryTag, "mnuMemoryTag"},
                     {&f.mnuXvtr, "mnuXvtr"},
                     {&f.mnuFT817AGCmonitor, "mnuFT817AGCmonitor"},
                     {&f.mnuShowLargeGoTo, "mnuShowLargeGoTo"}});
    options->addSeparator();
    MakeAction(f.mnuResetMemoryGridPosition, QStringLiteral("mnuResetMemoryGridPosition"), options,
               !checkable);

    QMenu* scanning = MakeMenu(QStringLiteral("mnuScanMenu"), f.mnuScan.caption);
    BindMenuTitle(f.mnuScan, scanning, QStringLiteral("mnuScan"));
    // Matched by position with scanKeys below: Ctrl+S starts, Ctrl+T stops, Ctrl+H holds and
    // Ctrl+R resumes. Both arrays and the loop bound of 4 must change together.
    const std::pair<Ctl*, const char*> scanItems[] = {{&f.mnuStart, "mnuStart"},
                                                      {&f.mnuStop, "mnuStop"},
                                                      {&f.mnuHold, "mnuHold"},
                                                      {&f.mnuResume, "mnuResume"}};
    const Qt::Key scanKeys[] = {Qt::Key_S, Qt::Key_T, Qt::Key_H, Qt::Key_R};
    for (int i = 0; i < 4; ++i) {
        QAction* item =
            MakeAction(*scanItems[i].first, QString::fromLatin1(scanItems[i].second), scanning, !checkable);
        item->setShortcut(QKeySequence(Qt::CTRL | scanKeys[i]));
        // A key held down acts once: Hold would toggle on and off with the repeat.
        item->setAutoRepeat(false);
    }

    QMenu* view = MakeMenu(QStringLiteral("mnuViewMenu"), QStringLiteral("&View"));
    MakeAction(f.mnuSpectrumOnly, QStringLiteral("mnuSpectrumOnly"), view, checkable);

    QMenu* clickSet = MakeMenu(QStringLiteral("mnuClickSetMenu"), f.mnuClickSet.caption);
    BindMenuTitle(f.mnuClickSet, clickSet, QStringLiteral("mnuClickSet"));
    // These two submenus carry no Menu suffix in their object names, unlike the others, so Menu
    // has to be asked for mnuSet and mnuGoTo as they stand.
    QMenu* set = MakeMenu(QStringLiteral("mnuSet"), QStringLiteral("Set"), clickSet);
    QMenu* go = MakeMenu(QStringLiteral("mnuGoTo"), QStringLiteral("GoTo"), clickSet);
    for (int i = 0; i < 12; ++i) {
        // F1 .. F9, F11 and F12 with Shift (set) or Ctrl (go to); M10 has none.
        const int key = i < 9 ? Qt::Key_F1 + i : (i == 9 ? 0 : Qt::Key_F1 + i);
        // The key code comes from the index because Qt numbers the function keys consecutively.
        // Index 0 gives mnuSetM1 with Shift+F1, and index 11 gives mnuSetM12 with Shift+F12.
        QAction* s = MakeAction(f.mnuSetM[i], QStringLiteral("mnuSetM%1").arg(i + 1), set, !checkable);
        QAction* g = MakeAction(f.mnuGoToM[i], QStringLiteral("mnuGoToM%1").arg(i + 1), go, !checkable);
        // Zero stands for no key, at index 9. Without this test the entry would get a shortcut
        // made of a modifier alone. Plain F4 on mnuAddToGrid does not clash with Shift+F4 or
        // Ctrl+F4, since the modifier is part of the sequence.
        if (key) {
            s->setShortcut(QKeySequence(Qt::SHIFT | key));
            g->setShortcut(QKeySequence(Qt::CTRL | key));
        }
    }

    QMenu* help = MakeMenu(QStringLiteral("mnuHelpMenu"), QStringLiteral("&Help"));
    // No shortcut is set here; the F1 key has its own hook in OnHelpKey.
    MakeAction(f.mnuHelp, QStringLiteral("mnuHelp"), help, !checkable);
    MakeAction(f.mnuAbout, QStringLiteral("mnuAbout"), help, !checkable);
}

}  // namespace tarvik
