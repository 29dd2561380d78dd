#pragma once

#include "rig/App.h"
#include "settings/SettingsControls.h"

namespace tarvik {

// The text of a drop-down list's chosen entry; "" with none chosen.
QString ListText(const Ctl& list);

// The band editor of the settings dialog: shows a band preset in the dialog's
// fields and applies the fields back to the band table and the band button.
class BandEditor {
public:
    BandEditor(App& app, FrmSettingsControls& c) : app_(app), c_(c) {}

    // The 21 modes and the tones of the model in use, none chosen.
    void FillModeAndToneLists();
    // Shows the chosen preset; a stored value a list cannot show leaves that field as it was.
    void cboBandNumber_Click();
    // The checks run when a box loses the focus: an accepted frequency is
    // rewritten as MHz with five decimals and proposes the band's usual offset;
    // an empty offset becomes "600". False when the box is refused: its message
    // has been shown and the focus goes back to it.
    bool txtFreq_LostFocus();
    bool txtOffset_LostFocus();
    // "&Set Band": both checks again, without rewriting anything, then the fields
    // into the chosen preset and its caption onto its band button. False, with
    // nothing applied, when a check refuses its box.
    bool cmdAccept_Click();
    // "Clear &Band": the band table and buttons as the store holds them.
    void cmdReset_Click();

private:
    int ChosenBand() const;
    bool CheckFrequency(bool rewrite);
    bool CheckOffset(bool rewrite);
    void Refuse(Ctl& box, const QString& message, MsgIcon icon, const QString& title);

    App& app_;
    FrmSettingsControls& c_;
};

}  // namespace tarvik
