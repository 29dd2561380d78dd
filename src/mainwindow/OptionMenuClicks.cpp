/*
 * Answers clicks on the main window's option items. Most handlers flip or choose a check mark,
 * copy the result into app.st.cfg and write the same value as text under "Settings", so the
 * running state and the store agree. The three Choose functions with numeric arguments set cfg
 * before they call a Show function, because that function derives the check marks from cfg. The
 * three RTS items share one path that clears the other two whenever one is checked. The
 * spectrum-only handler instead reshapes the window and keeps the old sizes in app.st.main.
 */
#include "mainwindow/OptionMenuClicks.h"

#include "mainwindow/OptionMenus.h"
#include "platform/FormShape.h"
#include "rig/SettingsReader.h"
#include "rig/SettingsRules.h"

#include <cmath>

namespace tarvik {

namespace {

// The poll tick compares LinkRTS with the same literal "Y", so a change here has to be made there
// too.
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

void Store(App& app, const QString& key, const QString& value)
{
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), key, value);
}

// A toggle item reverses its own check and reports the new state.
bool Toggle(Ctl& item)
{
    item.value = item.Checked() ? 0 : 1;
    return item.Checked();
}

// Settings held as text take this form; those held as a bool go to the store through BooleanText
// instead.
QString YesNo(bool on)
{
    return on ? kYes : kNo;
}

// Writes all three keys, because checking one item also sets the other two to "N". A key other
// than RaiseRTS or LinkRTS gets the value of TXRXcontrolsRTS, so a new key needs its own case.
void StoreRts(App& app, std::initializer_list<const char*> order)
{
    const SettingsValues& cfg = app.st.cfg;
    for (const char* key : order) {
        const QString k = QString::fromLatin1(key);
        Store(app, k,
              k == QLatin1String("RaiseRTS")  ? cfg.RaiseRTS
              : k == QLatin1String("LinkRTS") ? cfg.LinkRTS
                                              : cfg.TXRXcontrolsRTS);
    }
}

// Checks the clicked RTS item alone ("Y"), or unchecks it ("N").
void ChooseRts(App& app, Ctl& item, QString& value)
{
    Form1Controls& f = app.st.form1;
    SettingsValues& cfg = app.st.cfg;
    if (!Toggle(item)) {
        value = kNo;
        return;
    }
    for (Ctl* other : {&f.mnuRaiseRTS, &f.mnuLinkRTS, &f.mnuTXRXcontrolsRTS})
        if (other != &item)
            other->value = 0;
    // value refers to one of these three fields, so it is cleared here as well; setting it to "Y"
    // has to come after.
    cfg.RaiseRTS = cfg.LinkRTS = cfg.TXRXcontrolsRTS = kNo;
    value = kYes;
}

// "Link RTS" and "TX/RX button only controls RTS": checked, RTS drops until the
// tick or the transmit button drives it; unchecked, RTS stays as it was.
void ChooseKeyingRts(App& app, Ctl& item, QString& value)
{
    ChooseRts(app, item, value);
    if (value == kYes)
        app.pf.cat->SetRts(false);
    StoreRts(app, {"LinkRTS", "RaiseRTS", "TXRXcontrolsRTS"});
}

// An inch has 1440 twips: 96 dpi gives 15 twips per pixel, 144 dpi gives 10. Without a screen 96
// dpi is assumed, and a dpi of zero or less gives 15 rather than a division by zero.
int TwipsPerPixel(App& app)
{
    const int dpi = app.pf.screen ? app.pf.screen->LogicalDpi() : 96;
    return dpi > 0 ? 1440 / dpi : 15;
}

// The index of the first control with this name, or -1. Callers must test for -1 before passing it
// to Control or SetControl.
int FindControl(const FormShape& shape, const QString& name)
{
    for (int i = 0; i < shape.ControlCount(); ++i)
        if (shape.Control(i).name == name)
            return i;
    return -1;
}

}  // namespace

void ChooseHangDelay(App& app, int32_t seconds)
{
    app.st.cfg.HangDelay = seconds;
    Store(app, QStringLiteral("HangDelay"), QString::number(seconds));
    ShowHangDelayMenu(app);
}

void ChoosePollingDelay(App& app, int32_t delay)
{
    app.st.cfg.PollingDelay = delay;
    Store(app, QStringLiteral("PollingDelay"), QString::number(delay));
    ShowPollingMenu(app);
}

void ChooseTalkSpeed(App& app, int32_t speed)
{
    // The timer's new interval takes over from the next tick.
    app.st.form1.tmrPollInterval.interval = PollIntervalMs(speed);
    // The setting and the store keep the speed step itself; only the timer gets the interval
    // converted from it.
    app.st.cfg.TalkFreq = speed;
    Store(app, QStringLiteral("TalkFreq"), QString::number(speed));
    ShowTalkSpeedMenu(app);
}

void mnuPollingUpdateNow_Click(App& app)
{
    // The request is raised whatever the delay; only the time of the next poll depends on it.
    app.st.req.UpdateNowRequested = true;
    // With a delay set the poll keeps its time: "Update now" only forces a poll
    // when polling is off.
    if (app.st.cfg.PollingDelay == 99)
        app.st.cfg.NextPollTime = app.pf.clock->Ms();
}

void mnuHangDelayOnSignalLoss_Click(App& app)
{
    const bool on = Toggle(app.st.form1.mnuHangDelayOnSignalLoss);
    app.st.cfg.HangDelayOnSignalLoss = on;
    Store(app, QStringLiteral("HangDelayOnSignalLoss"), BooleanText(on));
}

void mnuUseSquelch_Click(App& app)
{
    const bool on = Toggle(app.st.form1.mnuUseSquelch);
    app.st.cfg.UseSquelch = on;
    Store(app, QStringLiteral("UseSquelch"), BooleanText(on));
}

void mnuMemoryTag_Click(App& app)
{
    const bool on = Toggle(app.st.form1.mnuMemoryTag);
    // The poll tick reads this item's check mark too, and leaves the "Off Freq" label alone while
    // it is unchecked.
    app.st.form1.frmMemoryTag.visible = on;
    app.st.cfg.ShowMemoryTag = YesNo(on);
    Store(app, QStringLiteral("ShowMemoryTag"), app.st.cfg.ShowMemoryTag);
}

void mnuShowLargeGoTo_Click(App& app)
{
    Ctl& box = app.st.form1.txtShowLargeGoTo;
    const bool on = Toggle(app.st.form1.mnuShowLargeGoTo);
    box.visible = on;
    if (on)
        ++box.focusSerial;
    app.st.cfg.LargeGoTo = on;
    Store(app, QStringLiteral("LargeGoTo"), BooleanText(on));
}

void mnuRaiseDTR_Click(App& app)
{
    const bool on = Toggle(app.st.form1.mnuRaiseDTR);
    // Also on a closed port: the line follows at the next open.
    app.pf.cat->SetDtr(on);
    app.st.cfg.RaiseDTR = YesNo(on);
    Store(app, QStringLiteral("RaiseDTR"), app.st.cfg.RaiseDTR);
}

// Neither cfg nor the store is touched here: the choice is held only by the check mark and the
// frame's visibility.
void mnuXvtr_Click(App& app)
{
    app.st.form1.frmXvtr.visible = Toggle(app.st.form1.mnuXvtr);
}

void mnuFT817AGCmonitor_Click(App& app)
{
    Toggle(app.st.form1.mnuFT817AGCmonitor);
}

void mnuRaiseRTS_Click(App& app)
{
    SettingsValues& cfg = app.st.cfg;
    ChooseRts(app, app.st.form1.mnuRaiseRTS, cfg.RaiseRTS);
    // ChooseRts has already updated cfg.RaiseRTS through the reference, so the line follows the
    // new choice both ways. The two keying items differ: unchecking them leaves the line alone.
    app.pf.cat->SetRts(cfg.RaiseRTS == kYes);
    StoreRts(app, {"RaiseRTS", "LinkRTS", "TXRXcontrolsRTS"});
}

void mnuLinkRTS_Click(App& app)
{
    ChooseKeyingRts(app, app.st.form1.mnuLinkRTS, app.st.cfg.LinkRTS);
}

void mnuTXRXcontrolsRTS_Click(App& app)
{
    ChooseKeyingRts(app, app.st.form1.mnuTXRXcontrolsRTS, app.st.cfg.TXRXcontrolsRTS);
}

void mnuResetMemoryGridPosition_Click(App& app)
{
    Store(app, QStringLiteral("MemoryTop"), QStringLiteral("0"));
    Store(app, QStringLiteral("MemoryLeft"), QStringLiteral("0"));
    Store(app, QStringLiteral("MemoryHeight"), QStringLiteral("6000"));
    Store(app, QStringLiteral("MemoryWidth"), QStringLiteral("10000"));
    // The same four values as stored above, in the order top, left, height, width; change both
    // together.
    app.up.PlaceMemoryGrid(0, 0, 6000, 10000);
}

void mnuSpectrumOnly_Click(App& app)
{
    MainWindowState& m = app.st.main;
    const bool on = Toggle(app.st.form1.mnuSpectrumOnly);
    FormShape* shape = app.up.Form1Shape();
    if (!shape)
        return;
    const int tpp = TwipsPerPixel(app);
    const int frame = FindControl(*shape, QStringLiteral("frmSpectrum"));
    const int grid = FindControl(*shape, QStringLiteral("grdTuning"));
    const int band = FindControl(*shape, QStringLiteral("cmdBand_0"));
    if (frame < 0 || grid < 0 || band < 0)
        return;
    // Both this and the window rectangle are local copies; nothing moves on screen until
    // SetControl and SetGeometry at the end.
    ControlShape spectrum = shape->Control(frame);
    QRect window = shape->Geometry();
    // Rounds to the nearest pixel. At 15 twips per pixel, -80 becomes -5, 70 becomes 5 and 270
    // becomes 18.
    auto pixels = [tpp](int twips) {
        return static_cast<int>(std::lround(static_cast<double>(twips) / tpp));
    };
    if (on) {
        // Each old value is saved before its copy is changed. They are kept in twips: a top of 40
        // pixels is saved as 600 at 15 twips per pixel and comes back as 40.
        m.SavedSpectrumTop = spectrum.geometry.top() * tpp;
        spectrum.geometry.moveTop(pixels(-80));
        m.SavedMainWidth = window.width() * tpp;
        m.SavedMainHeight = window.height() * tpp;
        // The window now ends just right of the tuning grid's left edge, and below just past the
        // top of the first band button, which leaves the rest of the form outside it.
        window.setWidth(shape->Control(grid).geometry.left() + pixels(70));
        window.setHeight(shape->Control(band).geometry.top() + pixels(270));
    } else {
        window.setHeight(pixels(m.SavedMainHeight));
        window.setWidth(pixels(m.SavedMainWidth));
        spectrum.geometry.moveTop(pixels(m.SavedSpectrumTop));
    }
    // One resize to the width and height computed.
    shape->SetControl(frame, spectrum);
    shape->SetGeometry(window);
}

void chkSliders_Click(App& app)
{
    // Unlike the menu handlers this does not flip the box; it takes the check mark as it stands
    // and stores nothing.
    Form1Controls& f = app.st.form1;
    const bool shown = f.chkSliders.Checked();
    for (Ctl* c :
         {&f.sldCMDdelay, &f.sldSmeterDelay, &f.sldExtra, &f.lblCmdDelay, &f.lblAGCdelay, &f.lblExtra})
        c->visible = shown;
}

}  // namespace tarvik
