#pragma once

#include "memories/DialogFields.h"
#include "rig/App.h"

#include <array>

namespace tarvik {

// The controls of the scan range dialog frmScanner.
struct FrmScannerControls : RepeaterDetailsControls {
    FrmScannerControls();

    QString caption;
    Ctl cboMemoryNumber;  // the 20 descriptions; the position is the definition shown
    Ctl txtDescription;
    Ctl cboMode;
    Ctl txtStart;
    Ctl txtStop;
    Ctl txtStep;
    Ctl cmdOK;
    Ctl cmdClear;
    Ctl cmdCancel;
};

// The main window's "Set Scan" button: opens the scan range dialog unless a
// scan, sweep or transmission runs or no model is chosen.
void cmdShowScanSettings_Click(App& app);

// The logic of frmScanner: edits the 20 scan range definitions one at a time.
class ScannerForm {
public:
    explicit ScannerForm(App& app) : app_(app) {}

    FrmScannerControls f;

    void Form_Load();
    // The definition list's selection changed.
    void cboMemoryNumber_Click();
    // Checking "Enc + Dec" unchecks "Enc only"; "Enc only" changes nothing else.
    void SetEnc(bool checked);
    void SetDec(bool checked);
    // False when the box is refused and must take the focus back.
    bool txtStart_LostFocus();
    bool txtStop_LostFocus();
    bool txtStep_LostFocus();
    bool txtOffset_LostFocus();
    void cmdOK_Click();
    void cmdClear_Click();
    void cmdCancel_Click();

    void ShowScanDefinition(int d);
    void StoreScanDefinition(int d);

    bool Closed() const { return closed_; }
    Ctl* TakeFocusRequest() { return std::exchange(focusRequest_, nullptr); }

private:
    bool Refuse(const QString& text, Ctl& box);

    App& app_;
    bool closed_ = false;
    Ctl* focusRequest_ = nullptr;
};

}  // namespace tarvik
