#pragma once

#include "platform/Desktop.h"
#include "platform/EventPump.h"
#include "platform/Prompter.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>

namespace tarvik::test {

// A millisecond clock that moves only when told to (or when the pump sleeps).
class FakeClock : public Clock {
public:
    uint32_t Ms() override { return now; }
    QDateTime UtcNow() override { return utc.addMSecs(now); }
    QDateTime LocalNow() override
    {
        const QDateTime t = local.addMSecs(now);
        now += static_cast<uint32_t>(stepPerRead);
        return t;
    }
    void Advance(int ms) { now += static_cast<uint32_t>(ms); }

    uint32_t now = 1000;
    int stepPerRead = 0;  // ms the clock moves on after each reading of the local time
    QDateTime utc = QDateTime(QDate(2026, 12, 19), QTime(7, 5, 9), Qt::UTC);
    QDateTime local = QDateTime(QDate(2026, 12, 19), QTime(8, 5, 9));
};

// Pauses cost no real time: Sleep moves the fake clock. Hooks run inside
// ProcessEvents, as window events would, counted from 1.
class FakeEventPump : public EventPump {
public:
    explicit FakeEventPump(FakeClock& clock) : clock_(clock) {}

    void ProcessEvents() override;
    void Sleep(int ms) override;
    void ExitLoop(int code) override;

    // Runs once, inside the n-th ProcessEvents from now.
    void AtPass(int n, std::function<void()> f) { once_.emplace(passes + n, std::move(f)); }
    // Runs once, ms of the clock from now: at the end of the sleep, or inside
    // the pass of events, that brings the clock there.
    void AfterMs(int ms, std::function<void()> f) { timed_.emplace(clock_.now + ms, std::move(f)); }
    // Runs inside every ProcessEvents.
    std::function<void()> OnProcessEvents;
    uint32_t Now() const { return clock_.now; }

    int passes = 0;
    QList<int> sleeps;
    bool exitRequested = false;
    int exitCode = -1;
    int exitCalls = 0;

private:
    void RunTimed();

    FakeClock& clock_;
    std::multimap<int, std::function<void()>> once_;
    std::multimap<uint32_t, std::function<void()>> timed_;
};

struct MsgBoxCall {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    QString title;
};

// Records every box; answers from a script, else with the first button.
class FakePrompter : public Prompter {
public:
    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void Beep() override { ++beeps; }

    QStringList Texts() const;

    QList<MsgBoxCall> boxes;
    std::deque<MsgResult> answers;
    QStringList inputPrompts;
    std::deque<QString> inputAnswers;
    int beeps = 0;
    // Runs while a box is "open", before it is answered.
    std::function<void(const MsgBoxCall&)> WhileOpen;
};

class FakeFileDialogs : public FileDialogs {
public:
    QString OpenFile(const QString& title, const QString& folder, const QString& filter,
                     const QString& fileName) override;
    QString SaveFile(const QString& title, const QString& folder, const QString& filter,
                     const QString& fileName) override;
    QString BrowseForFolder(const QString& title) override;

    QStringList calls;            // "open|title|folder|filter|name", "save|...", "folder|title"
    std::deque<QString> answers;  // "" cancels
};

class FakeClipboard : public Clipboard {
public:
    void SetText(const QString& t) override
    {
        text = t;
        ++sets;
    }
    QString Text() override { return text; }
    QString text;
    int sets = 0;
};

class FakeLauncher : public Launcher {
public:
    bool OpenUrl(const QUrl& url) override;
    bool OpenDocument(const QString& path) override;
    bool StartProgram(const QString& commandLine) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;

    QStringList urls;
    QStringList documents;
    QStringList programs;
    QList<QStringList> detached;  // program, then its arguments
    bool result = true;
};

class FakeScreen : public ScreenInfo {
public:
    QSize SizePx() override { return size; }
    QList<QRect> AvailableGeometries() override
    {
        return screens.isEmpty() ? ScreenInfo::AvailableGeometries() : screens;
    }
    int LogicalDpi() override { return dpi; }
    QString MenuFontName() override { return menuFont; }

    QSize size{1024, 768};
    QList<QRect> screens;  // none: the one screen of size
    int dpi = 96;
    QString menuFont = QStringLiteral("Sans Serif");
};

// The mouse as a test says it is.
class FakePointer : public PointerState {
public:
    bool ButtonHeld() override { return held; }
    bool held = false;
};

}  // namespace tarvik::test
