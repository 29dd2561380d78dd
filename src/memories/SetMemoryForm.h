#pragma once

#include "memories/DialogFields.h"
#include "rig/App.h"

#include <array>

namespace tarvik {

// The controls of the set-memory dialog frmSetMemory.
struct FrmSetMemoryControls : RepeaterDetailsControls {
    FrmSetMemoryControls();

    QString caption;
    Ctl frmBankAndMemory;  // "Bank 1  Memory 1"
    Ctl txtName;
    Ctl txtFreq;
    Ctl cboMode;
    Ctl chkScan;
    Ctl cmdOK;
    Ctl cmdCancel;
};

// The logic of frmSetMemory: edits slot SelectedBankSlot of the loaded bank.
class SetMemoryForm {
public:
    explicit SetMemoryForm(App& app) : app_(app) {}

    FrmSetMemoryControls f;

    void Form_Load();
    void Form_Activate();
    // The two tone flags exclude each other, whether the operator or the
    // program checks one.
    void SetEnc(bool checked);
    void SetDec(bool checked);
    // False when the box is refused and must take the focus back.
    bool txtFreq_LostFocus();
    bool txtOffset_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The dialog is to close now.
    bool Closed() const { return closed_; }
    // The box that OK found wrong and that takes the focus back, once.
    Ctl* TakeFocusRequest() { return std::exchange(focusRequest_, nullptr); }

private:
    void chkEnc_Click();
    void chkDec_Click();
    void FreeSlot();

    App& app_;
    bool closed_ = false;
    Ctl* focusRequest_ = nullptr;
};

}  // namespace tarvik
