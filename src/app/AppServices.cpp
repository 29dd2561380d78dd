/*
 * Routes requests from the rest of the program to the window or free procedure that serves them,
 * handing on the App and main window stored by Attach(). Before Attach() app_ is null and requests
 * that need it do nothing. Modal dialogs live on the stack for one call, while the memory grid and
 * the message list are made on first use and outlive that call. Grid requests read the shared
 * program state, and only while the grid counts as loaded.
 */
#include "app/AppServices.h"

#include "grid/ConvertWindow.h"
#include "grid/CsvMemForm.h"
#include "grid/CsvMemWindow.h"
#include "mainwindow/AboutWindow.h"
#include "mainwindow/Connect.h"
#include "mainwindow/Form1Life.h"
#include "mainwindow/Form1Window.h"
#include "mainwindow/MessageList.h"
#include "mainwindow/MessageListWindow.h"
#include "mainwindow/RigButtons.h"
#include "mainwindow/StatusPoll.h"
#include "mainwindow/XBandRepeatWindow.h"
#include "memories/ScanEngine.h"
#include "memories/ScannerWindow.h"
#include "memories/SetMemoryWindow.h"
#include "memories/Spectrum.h"
#include "platform/WindowPlace.h"
#include "platform/qt/QtFormShape.h"
#include "settings/CustomiseForms.h"
#include "settings/SettingsWindow.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>

namespace tarvik {

namespace {

// A dialog whose place nothing else fixes opens centred over the main window.
void CentreOverMainWindow(App& app, QWidget& dialog)
{
    QtFormShape shape(&dialog);
    CentreOver(shape, app.up.Form1Shape(), *app.pf.screen);
}

}  // namespace

AppServices::AppServices() = default;

// A QPointer does not own its window, so the delete has to be here. If the window is already gone,
// the pointer is null and the delete does nothing.
AppServices::~AppServices()
{
    // The program ends: the grid window goes without its unload, as the other windows do.
    delete memoryGrid_.data();
}

// The grid calls below ask this before they touch rows, so a window that is gone, or whose open
// flag is down, reads as no grid.
bool AppServices::MemoryGridLoaded()
{
    return memoryGrid_ && app_ && app_->st.main.MemoryGridOpen;
}

void AppServices::LoadMemoryGrid()
{
    // A click or tick inside a box of the load finds the window not yet made.
    if (!app_ || MemoryGridLoaded() || loadingMemoryGrid_)
        return;
    // The rollback clears the flag on every way out, an exception included, so a load that fails
    // does not block the next one.
    const QScopedValueRollback<bool> loading(loadingMemoryGrid_, true);
    // The pointer is set only once the constructor has returned, so MemoryGridLoaded() alone could
    // not stop a nested call from making a second window.
    memoryGrid_ = new CsvMemWindow(*app_);
}

void AppServices::ShowMemoryGrid()
{
    LoadMemoryGrid();
    // Still null before Attach(), or when this call came from inside the first load.
    if (memoryGrid_)
        memoryGrid_->Open();
}

void AppServices::UnloadMemoryGrid()
{
    // close() rather than delete, so that the window goes through its own close handling.
    if (MemoryGridLoaded())
        memoryGrid_->close();
}

int AppServices::MemoryGridRowCount()
{
    // With no grid loaded the count is 0, so a loop over the rows does not start.
    return MemoryGridLoaded() ? app_->st.csvMem.grdMemories.Rows() : 0;
}

bool AppServices::MemoryGridRowHidden(int row)
{
    // False also stands for "no grid", so it does not prove that the row is visible. The row is
    // passed on unchecked.
    return MemoryGridLoaded() && app_->st.csvMem.grdMemories.RowHidden(row);
}

QString AppServices::MemoryGridCell(int row, int column)
{
    // An unloaded grid gives an empty text, which a caller cannot tell from an empty cell.
    return MemoryGridLoaded() ? app_->st.csvMem.grdMemories.TextMatrix(row, column) : QString();
}

void AppServices::CustomiseMemoryGrid()
{
    if (!MemoryGridLoaded())
        return;
    frmCsvMem::FillToneLists(*app_);
    memoryGrid_->Paint();
}

void AppServices::PlaceMemoryGrid(int top, int left, int height, int width)
{
    LoadMemoryGrid();
    if (memoryGrid_)
        memoryGrid_->Place(top, left, height, width);
}

// Keeps only the addresses, so app and form1 must be alive whenever a request comes in.
void AppServices::Attach(App& app, Form1Window* form1)
{
    app_ = &app;
    form1_ = form1;
    recorder_.Attach(app, form1);
    meters_.Attach(app, form1);
    dspPanel_.Attach(app, form1);
    // StepPanel() dereferences this pointer without a test, so it may be called only after
    // Attach().
    stepPanel_ = std::make_unique<Vr5000StepPanel>(app);
}

void AppServices::AddMessage(const QString& text)
{
    // The namespace is spelled out because the member of the same name hides the free procedure;
    // the same holds for the other forwarders below.
    if (app_)
        tarvik::AddMessage(*app_, text);
}

void AppServices::CustomiseForms()
{
    if (app_)
        tarvik::CustomiseForms(*app_);
}

void AppServices::ShowVR5000StepPanel()
{
    if (stepPanel_)
        stepPanel_->ShowVR5000StepPanel();
}

void AppServices::ShowSettingsDialog()
{
    if (!app_)
        return;
    SettingsWindow dialog(*app_, {}, form1_);
    CentreOverMainWindow(*app_, dialog);
    // The dialog's load and unload switch the main window's clock.
    if (form1_)
        form1_->Paint();
    // exec() returns only when the dialog is closed, so the paint before it shows the state for
    // the dialog's whole life and the one after it shows what closing changed.
    dialog.exec();
    if (form1_)
        form1_->Paint();
}

void AppServices::ShowAboutBox()
{
    if (!app_)
        return;
    AboutWindow box(*app_, form1_);
    CentreOverMainWindow(*app_, box);
    box.exec();
}

void AppServices::ShowMessageList()
{
    if (!app_)
        return;
    // Not a child of the main window: it goes with the program, and belongs to
    // the main window only for the window manager.
    if (!messageList_)
        messageList_ = std::make_unique<MessageListWindow>(*app_, form1_);
    // Later calls open the same window again, so the list is made once.
    messageList_->Open();
}

// A message that arrives while the list is not shown needs no work here.
void AppServices::MessageAdded()
{
    if (!messageList_ || !app_ || !app_->st.main.MessageListShown)
        return;
    messageList_->Paint();
    // activeModalWidget() is null when no modal dialog is open.
    messageList_->StayBeside(QApplication::activeModalWidget());
}

void AppServices::RaiseMessageList()
{
    if (messageList_ && app_ && app_->st.main.MessageListShown && messageList_->isVisible()) {
        messageList_->FollowOwner();
        messageList_->raise();
    }
}

FormShape* AppServices::Form1Shape()
{
    // Null before Attach(), so callers must allow for a missing main window.
    return form1_ ? &form1_->Shape() : nullptr;
}

void AppServices::ShowSetMemoryDialog()
{
    if (!app_)
        return;
    // The poll timer its opener stopped must be stopped before the dialog's own loop runs.
    if (form1_)
        form1_->Paint();
    SetMemoryWindow dialog(*app_, form1_);
    CentreOverMainWindow(*app_, dialog);
    dialog.exec();
}

void AppServices::ShowScannerDialog()
{
    if (!app_)
        return;
    ScannerWindow dialog(*app_, form1_);
    CentreOverMainWindow(*app_, dialog);
    dialog.exec();
}

void AppServices::ShowConverter()
{
    if (!app_)
        return;
    ConvertWindow window(*app_, form1_);
    CentreOverMainWindow(*app_, window);
    // The converter's messages: its heading line came just before it opened.
    if (messageList_ && app_->st.main.MessageListShown)
        QTimer::singleShot(0, &window, [this, &window] { messageList_->StayBeside(&window); });
    // The zero timer above fires only once this loop runs. The window is also the timer's context,
    // so the call is dropped if the window goes first and its captured reference is never used too
    // late.
    window.exec();
}

void AppServices::chkOnOff_Click()
{
    if (app_)
        tarvik::chkOnOff_Click(*app_);
}

void AppServices::TakeControl()
{
    if (app_)
        tarvik::TakeControl(*app_);
}

void AppServices::ReleaseControl()
{
    if (app_)
        tarvik::ReleaseControl(*app_);
}

void AppServices::OpenCommPorts(int port, const QString& speed)
{
    if (app_)
        tarvik::OpenCommPorts(*app_, port, speed);
}

void AppServices::SetRigType(const QString& rigType)
{
    if (app_)
        tarvik::SetRigType(*app_, rigType);
}

void AppServices::StopScan()
{
    if (app_)
        tarvik::StopScan(*app_);
}

void AppServices::StopSpectrum()
{
    if (app_)
        tarvik::StopSpectrum(*app_);
}

void AppServices::PerformStatusUpdate()
{
    if (app_)
        tarvik::PerformStatusUpdate(*app_);
}

void AppServices::CloseIfRequested()
{
    if (app_)
        tarvik::CloseIfRequested(*app_);
}

void AppServices::chkSplit_Click()
{
    if (app_)
        tarvik::chkSplit_Click(*app_);
}

void AppServices::optFT817AGC_Click(int index)
{
    if (app_)
        tarvik::optFT817AGC_Click(*app_, index);
}

void AppServices::ShowXBandRepeater()
{
    if (app_)
        tarvik::ShowXBandRepeater(*app_, form1_);
}

bool AppServices::Form1Normal()
{
    // Window states are flags, and a minimised window can carry the maximised flag too, so either
    // bit makes the answer false. Full screen still counts as normal, and so does having no main
    // window.
    return !form1_ || !(form1_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

}  // namespace tarvik
