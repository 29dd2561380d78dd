/*
 * Binds the program's platform interfaces for events, time, prompts, files, clipboard, launching,
 * screen and pointer to Qt. Callers work through the base classes, and each override here answers
 * for one desktop service. Only the pump and the clock declare data of their own, so the other
 * objects hold nothing between calls.
 */
#pragma once

#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/Prompter.h"

#include <QElapsedTimer>
#include <functional>
#include <vector>

class QWidget;

namespace tarvik {

class QtEventPump : public EventPump {
public:
    void ProcessEvents() override;
    void Sleep(int ms) override;
    void ExitLoop(int code) override;
    // Run before every pass, so that windows show the state the waiting code has set.
    void AddBeforeProcess(std::function<void()> f) { before_.push_back(std::move(f)); }

private:
    // Callbacks are only ever added, so whatever one captures has to live as long as the pump may
    // still run it.
    std::vector<std::function<void()>> before_;
};

class QtClock : public Clock {
public:
    QtClock();
    // 32 bits of milliseconds wrap after about 49.7 days. Unsigned subtraction of two readings
    // still gives the time between them: 5 - 4294967290 is 11.
    uint32_t Ms() override;
    QDateTime UtcNow() override;
    QDateTime LocalNow() override;

private:
    // Independent of the wall clock, which the user or a time service may set back.
    QElapsedTimer timer_;
};

class QtPrompter : public Prompter {
public:
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void Beep() override;
};

class QtFileDialogs : public FileDialogs {
public:
    QString OpenFile(const QString& title, const QString& folder, const QString& filter,
                     const QString& fileName) override;
    QString SaveFile(const QString& title, const QString& folder, const QString& filter,
                     const QString& fileName) override;
    QString BrowseForFolder(const QString& title) override;
};

class QtClipboard : public Clipboard {
public:
    void SetText(const QString& text) override;
    QString Text() override;
};

class QtLauncher : public Launcher {
public:
    bool OpenUrl(const QUrl& url) override;
    bool OpenDocument(const QString& path) override;
    bool StartProgram(const QString& commandLine) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
};

class QtScreenInfo : public ScreenInfo {
public:
    QSize SizePx() override;
    QList<QRect> AvailableGeometries() override;
    int LogicalDpi() override;
    QString MenuFontName() override;
};

class QtPointerState : public PointerState {
public:
    bool ButtonHeld() override;
};

// "Text (*.txt)|All (*.*)" as Qt's ";;" form.
QString QtFilter(const QString& filter);

}  // namespace tarvik
