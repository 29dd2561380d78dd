#pragma once

#include "mainwindow/RecordWindow.h"
#include "rig/App.h"

class QWidget;

namespace tarvik {

// The services as the program provides them: each routed to its window or
// procedure. Attach() once the main window exists.
class AppServices : public Services {
public:
    void Attach(App& app, QWidget* mainWindow) { recorder_.Attach(app, mainWindow); }

    void LoadRecorder() override { recorder_.Load(); }
    void ShowRecorder() override { recorder_.Show(); }
    void UnloadRecorder() override { recorder_.Unload(); }

private:
    RecordWindowHost recorder_;
};

}  // namespace tarvik
