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
    void ShowXBandRepeater() override
    {
        calls << QStringLiteral("ShowXBandRepeater");
        if (xBand)
            xBand();
    }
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
    void StopScan() override
    {
        calls << QStringLiteral("StopScan");
        if (stopScan)
            stopScan();
    }
    void StopSpectrum() override
    {
        calls << QStringLiteral("StopSpectrum");
        if (stopSpectrum)
            stopSpectrum();
    }

    void PerformStatusUpdate() override
    {
        calls << QStringLiteral("PerformStatusUpdate");
        if (statusUpdate)
            statusUpdate();
    }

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
            calls << QStringLiteral("UnloadMemoryGrid");
        gridLoaded = false;
    }
    void ShowSettingsDialog() override
    {
        calls << QStringLiteral("ShowSettingsDialog");
        if (settingsDialog)
            settingsDialog();
    }
    void ShowConverter() override
    {
        calls << QStringLiteral("ShowConverter");
        if (converter)
            converter();
    }
    void ShowAboutBox() override { calls << QStringLiteral("ShowAboutBox"); }
    void ShowMessageList() override { calls << QStringLiteral("ShowMessageList"); }
    void LoadRecorder() override
    {
        calls << QStringLiteral("LoadRecorder");
        if (loadRecorder)
            loadRecorder();
    }
    void ShowRecorder() override { calls << QStringLiteral("ShowRecorder"); }
    void UnloadRecorder() override
    {
        calls << QStringLiteral("UnloadRecorder");
        if (unloadRecorder)
            unloadRecorder();
    }
    FormShape* Form1Shape() override { return &form1; }
    void chkOnOff_Click() override { calls << QStringLiteral("chkOnOff_Click"); }
    void TakeControl() override
    {
        calls << QStringLiteral("TakeControl");
        if (takeControl)
            takeControl();
    }
    void ReleaseControl() override
    {
        calls << QStringLiteral("ReleaseControl");
        if (releaseControl)
            releaseControl();
    }
    void chkSplit_Click() override
    {
        calls << QStringLiteral("chkSplit_Click");
        if (splitClick)
            splitClick();
    }
    void ShowSetMemoryDialog() override
    {
        calls << QStringLiteral("ShowSetMemoryDialog");
        if (setMemoryDialog)
            setMemoryDialog();
    }
    void ShowScannerDialog() override
    {
        calls << QStringLiteral("ShowScannerDialog");
        if (scannerDialog)
            scannerDialog();
    }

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
    // What the launchers and modal windows would do while they run.
    std::function<void()> takeControl;
    std::function<void()> releaseControl;
    std::function<void()> xBand;
    std::function<void()> stopScan;
    std::function<void()> stopSpectrum;
    std::function<void()> statusUpdate;  // the status poll, as the main window runs it
    bool form1Normal = true;
    FormShape* metersShape = nullptr;
    FormShape* dspShape = nullptr;

    // The memory grid as the grid scan reads it: the cells of each row, the
    // heading row 0 included, the rows the filters hide and the tone list.
    int MemoryGridRowCount() override { return static_cast<int>(gridRows.size()); }
    bool MemoryGridRowHidden(int row) override { return gridHidden.contains(row); }
    QString MemoryGridCell(int row, int column) override { return gridRows.value(row).value(column); }
    QStringList MemoryGridTones() override { return gridTones; }
    QList<QStringList> gridRows;
    QSet<int> gridHidden;
    QStringList gridTones;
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
    FakePrinter printer;
    FakeAudioInput audio;
    FakeAudioOutput audioOut;

    Platform pf;
    ProgramState st;
    RecordingServices up;
    App app{st, pf, up};
};

}  // namespace tarvik::test
