#pragma once

#include <QString>
#include <QStringList>

namespace tarvik {

class FormShape;

// What the rig layer and the window logic call of the layers above them and of
// the windows. The application fills it with the real procedures and windows;
// tests record the calls. Every default does nothing.
class Services {
public:
    virtual ~Services() = default;

    // Message list (main window).
    virtual void AddMessage(const QString& /*text*/) {}
    // Per-model layout and the VR-5000 step panel (settings).
    virtual void CustomiseForms() {}
    virtual void ShowVR5000StepPanel() {}
    // Memory grid window (grid).
    virtual bool MemoryGridLoaded() { return false; }
    virtual void ShowMemoryGrid() {}
    virtual void UnloadMemoryGrid() {}
    // Modal windows, shown and returned from when closed.
    virtual void ShowSettingsDialog() {}
    virtual void ShowConverter() {}
    virtual void ShowAboutBox() {}
    // The message list window (main window): shown modeless, its text painted from the state.
    virtual void ShowMessageList() {}
    // A message was added: while a modal window is open the list comes beside it, usable.
    virtual void MessageAdded() {}
    // The main window's place, size and controls, for fitting and its stored position.
    virtual FormShape* Form1Shape() { return nullptr; }

    // Connecting, releasing and ending a running activity (rig, scan and sweep), for the
    // main window's start-up and shutdown until they are called directly.
    virtual void chkOnOff_Click() {}
    virtual void TakeControl() {}
    virtual void ReleaseControl() {}
    virtual void StopScan() {}
    virtual void StopSpectrum() {}
    // The connect procedures the settings dialog runs: opening the ports, and a new
    // RigType with the old model's requests dropped.
    virtual void OpenCommPorts(int /*port*/, const QString& /*speed*/) {}
    virtual void SetRigType(const QString& /*rigType*/) {}
    // A CAT exchange has ended: a close that arrived meanwhile is carried out now.
    virtual void CloseIfRequested() {}
    // The recorder window: loaded (its load procedure run) unless it is
    // loaded already; shown; unloaded (its unload procedure run).
    virtual void LoadRecorder() {}
    virtual void ShowRecorder() {}
    virtual void UnloadRecorder() {}

    // Click procedures of the main window's split box and FT-817 AGC options, run
    // when a read-back changes them (the read-back marks the change first).
    virtual void chkSplit_Click() {}
    virtual void optFT817AGC_Click(int /*index*/) {}
    // The set-memory dialog for slot SelectedBankSlot and the scan range dialog,
    // shown modally and returned from when closed.
    virtual void ShowSetMemoryDialog() {}
    virtual void ShowScannerDialog() {}
    // The FT-847 cross-band repeater window, modal: returns when it is closed.
    virtual void ShowXBandRepeater() {}
    // The meters window and the FT-450 DSP panel, modeless, and their places.
    virtual void SetMetersVisible(bool /*visible*/) {}
    virtual void SetDspPanelVisible(bool /*visible*/) {}
    virtual FormShape* MetersShape() { return nullptr; }
    virtual FormShape* DspPanelShape() { return nullptr; }
    // Places the memory grid window (twips); a window not loaded is loaded hidden.
    virtual void PlaceMemoryGrid(int /*top*/, int /*left*/, int /*height*/, int /*width*/) {}
    // The main window is neither minimised nor maximised.
    virtual bool Form1Normal() { return true; }
    // The memory grid's rows as the grid scan reads them: their number with the
    // heading row 0, whether the filters hide one and a cell's text (column n
    // holds record field n + 1). None while the grid window is closed.
    virtual int MemoryGridRowCount() { return 0; }
    virtual bool MemoryGridRowHidden(int /*row*/) { return false; }
    virtual QString MemoryGridCell(int /*row*/, int /*column*/) { return {}; }
    // The memory grid window's per-model lists, made again for the model chosen
    // now; nothing while the window is closed.
    virtual void CustomiseMemoryGrid() {}
    // The main window's status poll, which a paused sweep runs in place of the tick.
    virtual void PerformStatusUpdate() {}
};

}  // namespace tarvik
