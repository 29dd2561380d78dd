/*
 * Derives the check marks of the option menu groups from the settings in app.st.cfg, and changes
 * no setting itself. A group is cleared before its chosen item is checked, so calling a function
 * again is harmless and old marks do not linger. Callers must therefore update cfg first.
 */
#include "mainwindow/OptionMenus.h"

#include <initializer_list>
#include <utility>

namespace tarvik {

namespace {

// Unchecks every item of the group, then checks the chosen one (none for nullptr).
void CheckOne(std::initializer_list<Ctl*> group, Ctl* chosen)
{
    for (Ctl* item : group)
        item->value = 0;
    if (chosen)
        chosen->value = 1;
}

// Items 1 to 4 for their own value, item 5 for any other.
void CheckSpeed(std::array<Ctl, 5>& items, int32_t speed)
{
    for (Ctl& item : items)
        item.value = 0;
    // Speed 3 checks index 2; speeds 5, 0 and 9 all check index 4, so the index stays inside the
    // array.
    items[speed >= 1 && speed <= 4 ? speed - 1 : 4].value = 1;
}

}  // namespace

void ShowHangDelayMenu(App& app)
{
    Form1Controls& f = app.st.form1;
    const int32_t d = app.st.cfg.HangDelay;
    // Values between the steps go to the next higher item: 10 checks the 16 item, and 17 or more
    // the permanent one. Anything below 3, negatives included, checks the 2 item.
    Ctl* chosen = d >= 17  ? &f.mnuHangDelayPerm
                  : d >= 9 ? &f.mnuHangDelay16
                  : d >= 5 ? &f.mnuHangDelay8
                  : d >= 3 ? &f.mnuHangDelay4
                           : &f.mnuHangDelay2;
    CheckOne({&f.mnuHangDelay2, &f.mnuHangDelay4, &f.mnuHangDelay8, &f.mnuHangDelay16, &f.mnuHangDelayPerm},
             chosen);
}

void ShowUseSquelchMenu(App& app)
{
    app.st.form1.mnuUseSquelch.value = app.st.cfg.UseSquelch ? 1 : 0;
}

void ShowPollingMenu(App& app)
{
    Form1Controls& f = app.st.form1;
    const std::pair<int32_t, Ctl*> items[] = {
        {99, &f.mnuPollingOff}, {0, &f.mnuPolling},     {200, &f.mnuPolling02}, {500, &f.mnuPolling05},
        {1000, &f.mnuPolling1}, {2000, &f.mnuPolling2}, {5000, &f.mnuPolling5}, {10000, &f.mnuPolling10},
    };
    // Stays null for a delay outside the table, such as 300, and then the whole group is left
    // unchecked.
    Ctl* chosen = nullptr;
    for (const auto& [delay, item] : items) {
        item->value = 0;
        if (delay == app.st.cfg.PollingDelay)
            chosen = item;
    }
    if (chosen)
        chosen->value = 1;
}

void ShowTalkSpeedMenu(App& app)
{
    CheckSpeed(app.st.form1.mnuTalk, app.st.cfg.TalkFreq);
}

void ShowScanSpeedMenu(App& app)
{
    CheckSpeed(app.st.form1.mnuScanSpeed, app.st.cfg.ScanSpeed);
}

}  // namespace tarvik
