#pragma once

#include "rig/App.h"
#include "support/FakeAudio.h"
#include "support/FakeFormShape.h"
#include "support/FakePlatform.h"
#include "support/FakePrinter.h"
#include "support/FakeSerialPort.h"
#include "support/FakeSettingsStore.h"
#include "support/QtPrinters.h"

#include <QSet>
#include <QStringList>
#include <functional>

namespace tarvik::test {

// Records what the program asks of the layers above and the windows.
class RecordingServices : public Services {
public:
    void AddMessage(const QString& text) override
    {
        messages << text;
        calls << QStringLiteral("AddMessage");
    }
    void PlaceMemoryGrid(int top, int left, int height, int width) override
    {
        calls << QStringLiteral("PlaceMemoryGrid %1 %2 %3 %4").arg(top).arg(left).arg(height).arg(width);
    }
    void ShowXBandRepeater() override { Run(QStringLiteral("ShowXBandRepeater"), xBand); }
    void SetMetersVisible(bool visible) override
    {
        calls << QStringLiteral("SetMetersVisible %1").arg(visible);
    }
    void SetDspPanelVisible(bool visible) override
    {
        calls << QStringLiteral("SetDspPanelVisible %1").arg(visible);
    }
    FormShape* MetersShape() override { return metersShape; }
    FormShape* DspPanelShape() override { return dspShape; }
    bool Form1Normal() override { return form1Normal; }
    void StopScan() override { Run(QStringLiteral("StopScan"), stopScan); }
    void StopSpectrum() override { Run(QStringLiteral("StopSpectrum"), stopSpectrum); }

    void PerformStatusUpdate() override { Run(QStringLiteral("PerformStatusUpdate"), statusUpdate); }

    void CustomiseForms() override { calls << QStringLiteral("CustomiseForms"); }
    void ShowVR5000StepPanel() override { calls << QStringLiteral("ShowVR5000StepPanel"); }
    bool MemoryGridLoaded() override { return gridLoaded; }
    void ShowMemoryGrid() override
    {
        gridLoaded = true;
        calls << QStringLiteral("ShowMemoryGrid");
    }
    void UnloadMemoryGrid() override
    {
        if (gridLoaded)
            Run(QStringLiteral("UnloadMemoryGrid"), unloadMemoryGrid);
        gridLoaded = false;
    }
    void ShowSettingsDialog() override { Run(QStringLiteral("ShowSettingsDialog"), settingsDialog); }
    void ShowConverter() override { Run(QStringLiteral("ShowConverter"), converter); }
    void ShowAboutBox() override { calls << QStringLiteral("ShowAboutBox"); }
    void ShowMessageList() override { calls << QStringLiteral("ShowMessageList"); }
    void LoadRecorder() override { Run(QStringLiteral("LoadRecorder"), loadRecorder); }
    void ShowRecorder() override { calls << QStringLiteral("ShowRecorder"); }
    void UnloadRecorder() override { Run(QStringLiteral("UnloadRecorder"), unloadRecorder); }
    FormShape* Form1Shape() override { return &form1; }
    void chkOnOff_Click() override { calls << QStringLiteral("chkOnOff_Click"); }
    void TakeControl() override { Run(QStringLiteral("TakeControl"), takeControl); }
    void ReleaseControl() override { Run(QStringLiteral("ReleaseControl"), releaseControl); }
    void OpenCommPorts(int port, const QString& speed) override
    {
        if (openCommPorts)
            openCommPorts(port, speed);
    }
    void SetRigType(const QString& rigType) override
    {
        if (setRigType)
            setRigType(rigType);
    }
    void chkSplit_Click() override { Run(QStringLiteral("chkSplit_Click"), splitClick); }
    void ShowSetMemoryDialog() override { Run(QStringLiteral("ShowSetMemoryDialog"), setMemoryDialog); }
    void ShowScannerDialog() override { Run(QStringLiteral("ShowScannerDialog"), scannerDialog); }

    QStringList calls;
    QStringList messages;
    bool gridLoaded = false;
    // What the recorder window would do when it loads or unloads.
    std::function<void()> loadRecorder;
    std::function<void()> unloadRecorder;
    // The split box's click procedure, as the main window runs it.
    std::function<void()> splitClick;
    FakeFormShape form1;  // the main window's place and controls
    // What the modal memory dialogs do while they are open.
    std::function<void()> setMemoryDialog;
    std::function<void()> scannerDialog;
    std::function<void()> settingsDialog;
    std::function<void()> converter;
    // What the memory grid does as it closes (its save, its boxes).
    std::function<void()> unloadMemoryGrid;
    // What the launchers and modal windows would do while they run.
    std::function<void()> takeControl;
    std::function<void()> releaseControl;
    // The connect procedures; TestApp runs the program's own.
    std::function<void(int, const QString&)> openCommPorts;
    std::function<void(const QString&)> setRigType;
    std::function<void()> xBand;
    std::function<void()> stopScan;
    std::function<void()> stopSpectrum;
    std::function<void()> statusUpdate;  // the status poll, as the main window runs it
    bool form1Normal = true;
    FormShape* metersShape = nullptr;
    FormShape* dspShape = nullptr;

    // The memory grid as the grid scan reads it: the cells of each row, the
    // heading row 0 included, and the rows the filters hide.
    int MemoryGridRowCount() override { return static_cast<int>(gridRows.size()); }
    bool MemoryGridRowHidden(int row) override { return gridHidden.contains(row); }
    QString MemoryGridCell(int row, int column) override { return gridRows.value(row).value(column); }
    void CustomiseMemoryGrid() override { calls << QStringLiteral("CustomiseMemoryGrid"); }
    QList<QStringList> gridRows;
    QSet<int> gridHidden;

private:
    // Records the call, then does what the test put in the window's place.
    void Run(const QString& call, const std::function<void()>& hook)
    {
        calls << call;
        if (hook)
            hook();
    }
};

// A whole program's worth of fakes and a fresh state: `TestApp t;` then use t.app.
struct TestApp {
    TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    FakeSerialPort cat;
    FakeSerialPort ptt;
    FakePortCatalogue ports;
    FakeSettingsStore store;
    FakeClock clock;
    FakeEventPump pump{clock};
    FakePrompter prompter;
    FakeFileDialogs files;
    FakeClipboard clipboard;
    FakeLauncher launcher;
    FakeScreen screen;
    FakePointer pointer;
    FakePrinter printer;
    FakeAudioInput audio;
    FakeAudioOutput audioOut;

    Platform pf;
    ProgramState st;
    RecordingServices up;
    App app{st, pf, up};
};

}  // namespace tarvik::test
