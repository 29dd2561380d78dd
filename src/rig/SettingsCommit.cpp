/*
 * Saves the settings store to disk and tells the operator in a message box when that fails; it
 * also parses stored whole numbers. CommitSettings goes by the result of Sync, while
 * TellUnsavedSettings starts no save and goes by the failure the store still holds, keeping silent
 * when its file name is empty.
 */
#include "rig/SettingsCommit.h"

#include <limits>

namespace tarvik {

namespace {

// The box of changes that could not be saved; a failure not told yet is named.
void TellUnsaved(App& app, const SettingsWriteFailure& failure)
{
    QString text = QStringLiteral("Your changes could not be saved to the settings store");
    if (!failure.file.isEmpty())
        text += QStringLiteral("\r\n") + WriteFailureText(failure);
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, MsgIcon::None, app.st.app.Title);
}

}  // namespace

QString WriteFailureText(const SettingsWriteFailure& failure)
{
    return failure.file + QStringLiteral(": ") + failure.reason;
}

bool CommitSettings(App& app)
{
    if (app.pf.store->Sync())
        return true;
    TellUnsaved(app, app.pf.store->TakeWriteFailure());
    return false;
}

void TellUnsavedSettings(App& app)
{
    const SettingsWriteFailure failure = app.pf.store->TakeWriteFailure();
    if (!failure.file.isEmpty())
        TellUnsaved(app, failure);
}

std::optional<int> WholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        i = 1;
    // Empty text and a lone sign end here; without this test they would come out as 0.
    if (i == t.size())
        return std::nullopt;
    int64_t v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // Once past the int range, further digits are checked but no longer added, so v cannot
        // overflow: "99999999999" stops at 9999999999 and is returned as 2147483647.
        if (v <= std::numeric_limits<int>::max())
            v = v * 10 + (c.unicode() - '0');
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace tarvik
