#pragma once

#include "grid/CsvMemWindow.h"
#include "mainwindow/RecordWindow.h"
#include "mainwindow/ToolPanelWindows.h"
#include "rig/App.h"
#include "settings/StepPanel.h"

#include <QPointer>
#include <memory>

namespace tarvik {

class Form1Window;
class MessageListWindow;

// The services as the program provides them: each routed to its window or
// procedure. Attach() once the main window exists.
class AppServices : public Services {
public:
    AppServices();
    ~AppServices() override;

    void Attach(App& app, Form1Window* form1);

    void AddMessage(const QString& text) override;
    void CustomiseForms() override;
    void ShowAboutBox() override;
    void ShowMessageList() override;
    void MessageAdded() override;
    // The main window has just been shown: a message list opened during the
    // start-up (a failed handshake, an unreadable file) comes back on top of it
    // and belongs to it from now on.
    void RaiseMessageList();
    FormShape* Form1Shape() override;
    void CloseIfRequested() override;
    void chkOnOff_Click() override;
    void TakeControl() override;
    void ReleaseControl() override;
    void OpenCommPorts(int port, const QString& speed) override;
    void SetRigType(const QString& rigType) override;
    void StopScan() override;
    void StopSpectrum() override;
    void PerformStatusUpdate() override;

    void LoadRecorder() override { recorder_.Load(); }
    void ShowRecorder() override { recorder_.Show(); }
    void UnloadRecorder() override { recorder_.Unload(); }

    void ShowVR5000StepPanel() override;
    // The settings dialog, modal over the main window.
    void ShowSettingsDialog() override;
    // The main window's step panels; made by Attach().
    Vr5000StepPanel& StepPanel() { return *stepPanel_; }
    void ShowSetMemoryDialog() override;
    void ShowScannerDialog() override;
    // The converter window, modal over the main window.
    void ShowConverter() override;
    // The memory grid window: loaded when first shown or placed, gone when closed.
    bool MemoryGridLoaded() override;
    void ShowMemoryGrid() override;
    void UnloadMemoryGrid() override;
    void PlaceMemoryGrid(int top, int left, int height, int width) override;
    CsvMemWindow* MemoryGrid() const { return memoryGrid_; }
    // The grid scan reads the rows of the loaded grid window.
    int MemoryGridRowCount() override;
    bool MemoryGridRowHidden(int row) override;
    QString MemoryGridCell(int row, int column) override;
    void CustomiseMemoryGrid() override;

    void chkSplit_Click() override;
    void optFT817AGC_Click(int index) override;

    void ShowXBandRepeater() override;
    void SetMetersVisible(bool visible) override { meters_.SetVisible(visible); }
    void SetDspPanelVisible(bool visible) override { dspPanel_.SetVisible(visible); }
    FormShape* MetersShape() override { return meters_.Shape(); }
    FormShape* DspPanelShape() override { return dspPanel_.Shape(); }
    bool Form1Normal() override;

private:
    void LoadMemoryGrid();

    App* app_ = nullptr;
    QPointer<CsvMemWindow> memoryGrid_;
    bool loadingMemoryGrid_ = false;
    Form1Window* form1_ = nullptr;
    std::unique_ptr<MessageListWindow> messageList_;
    RecordWindowHost recorder_;
    std::unique_ptr<Vr5000StepPanel> stepPanel_;
    ToolPanelHost<MetersWindow> meters_;
    ToolPanelHost<DspPanelWindow> dspPanel_;
};

}  // namespace tarvik
