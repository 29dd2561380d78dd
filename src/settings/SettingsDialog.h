#pragma once

#include "rig/App.h"
#include "settings/BandEditor.h"
#include "settings/SettingsControls.h"

#include <functional>

namespace tarvik {

// The logic of the settings dialog frmSettings: its load, OK and Cancel, the
// options that act at once, the settings import and the band editor. Made anew
// each time the dialog opens.
class SettingsForm {
public:
    // OK's last step: the CAT port (and the extra PTT port) opened afresh;
    // OpenCommPorts unless another is given.
    using PortOpener = std::function<void(App& app, int port, const QString& lineSettings)>;

    SettingsForm(App& app, PortOpener openPorts);

    FrmSettingsControls& Controls() { return c_; }
    BandEditor& Editor() { return editor_; }

    void Form_Load();
    // Runs however the dialog closes.
    void Form_Unload();
    // Applies and saves; closes the dialog once the CAT port is open.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cboScreenSize_Click();
    void chkAutoStart_Click();
    void chkClearBuffer_Click();
    void cmdSetFiles_Click();
    void cmdGetPelmoraSettings_Click();

    enum class Closing { No, Confirmed, Cancelled };
    // What the last procedure asked of the window, once.
    Closing TakeClosing();
    // OK is between its first and last step: its own pause may run events.
    bool Confirming() const { return confirming_; }
    // Paints the dialog at once: OK's pause runs events before OK returns, and
    // its buttons must already show as disabled then.
    std::function<void()> Repaint;

private:
    bool Confirm();
    void FillPortList(Ctl& list, int chosen);
    void ReloadDelaySliders();
    void EnableButtons(bool enabled);

    App& app_;
    PortOpener openPorts_;
    FrmSettingsControls c_;
    BandEditor editor_{app_, c_};
    Closing closing_ = Closing::No;
    bool confirming_ = false;
    // RigType as the main window is laid out for it: what a Cancel after a
    // refused speed goes back to.
    QString layoutRigType_;
    bool speedRefused_ = false;
    QString screenSizeAtLoad_;
};

}  // namespace tarvik
