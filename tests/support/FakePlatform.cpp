/*
 * Replaces events, time, dialogs and program launches with scripted answers and records of what
 * was asked. ProcessEvents and Sleep both end in RunTimed, so timed hooks run only when the code
 * under test pumps or sleeps. Dialog answers are taken from the front of a queue, and an empty
 * queue falls back to a default instead of blocking.
 */
#include "support/FakePlatform.h"

namespace tarvik::test {

void FakeEventPump::ProcessEvents()
{
    ++passes;
    // Kept apart from passes, since OnProcessEvents may pump as well and raise the counter. A hook
    // set with AtPass(2) after 3 passes has the key 5.
    const int pass = passes;
    if (OnProcessEvents)
        OnProcessEvents();
    // Take the hooks of this pass out before running them: they may pump too.
    std::vector<std::function<void()>> due;
    // Keys are sorted, so the walk can stop at the first later pass.
    for (auto it = once_.begin(); it != once_.end() && it->first <= pass;) {
        due.push_back(std::move(it->second));
        it = once_.erase(it);
    }
    for (auto& f : due)
        f();
    RunTimed();
}

void FakeEventPump::Sleep(int ms)
{
    sleeps << ms;
    clock_.Advance(ms);
    RunTimed();
}

void FakeEventPump::RunTimed()
{
    // Due hooks leave timed_ before they run, so one that sleeps or pumps can't run them twice or
    // upset the walk.
    std::vector<std::function<void()>> due;
    // By difference: the clock may wrap.
    for (auto it = timed_.begin(); it != timed_.end();) {
        // With the clock at 5 after a wrap, a deadline of 4294967290 differs by 11 and is due,
        // while one of 15 differs by -10 and stays. Key order isn't time order across a wrap, so
        // the whole map is walked.
        if (static_cast<int32_t>(clock_.now - it->first) >= 0) {
            due.push_back(std::move(it->second));
            it = timed_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : due)
        f();
}

void FakeEventPump::ExitLoop(int code)
{
    exitRequested = true;
    exitCode = code;
    ++exitCalls;
}

MsgResult FakePrompter::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    boxes.append({text, buttons, icon, title});
    // Comes before the answer is taken, so the hook can still queue one for this box.
    if (WhileOpen)
        WhileOpen(boxes.back());
    if (!answers.empty()) {
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgResult::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::Yes;
        case MsgButtons::RetryCancel:
            return MsgResult::Retry;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
    }
    return MsgResult::Ok;
}

QString FakePrompter::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    inputPrompts << prompt + QLatin1Char('|') + title + QLatin1Char('|') + defaultText;
    if (inputAnswers.empty())
        return {};
    const QString a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

QStringList FakePrompter::Texts() const
{
    QStringList t;
    for (const auto& b : boxes)
        t << b.text;
    return t;
}

namespace {
// With no answer left the result is a null string, which reads as a cancelled dialog.
QString Next(std::deque<QString>& answers)
{
    if (answers.empty())
        return {};
    QString a = answers.front();
    answers.pop_front();
    return a;
}
}  // namespace

QString FakeFileDialogs::OpenFile(const QString& title, const QString& folder, const QString& filter,
                                  const QString& fileName)
{
    calls << QStringList{QStringLiteral("open"), title, folder, filter, fileName}.join(QLatin1Char('|'));
    return Next(answers);
}

QString FakeFileDialogs::SaveFile(const QString& title, const QString& folder, const QString& filter,
                                  const QString& fileName)
{
    calls << QStringList{QStringLiteral("save"), title, folder, filter, fileName}.join(QLatin1Char('|'));
    return Next(answers);
}

QString FakeFileDialogs::BrowseForFolder(const QString& title)
{
    calls << QStringLiteral("folder|") + title;
    return Next(answers);
}

bool FakeLauncher::OpenUrl(const QUrl& url)
{
    urls << url.toString();
    return result;
}

bool FakeLauncher::OpenDocument(const QString& path)
{
    documents << path;
    return result;
}

bool FakeLauncher::StartProgram(const QString& commandLine)
{
    programs << commandLine;
    return result;
}

bool FakeLauncher::StartDetached(const QString& program, const QStringList& arguments)
{
    detached << (QStringList{program} + arguments);
    return result;
}

}  // namespace tarvik::test
