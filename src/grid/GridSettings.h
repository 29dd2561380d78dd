#pragma once

#include "rig/App.h"

namespace tarvik::frmCsvMem {

// The grid window's keys live in section "Settings" under AppName.
inline void StoreSetting(App& app, const QString& key, const QString& value)
{
    app.pf.store->Write(app.st.app.AppName, QStringLiteral("Settings"), key, value);
}

// A box of the window that shows a message: the application's title, an OK button.
inline void Tell(App& app, const QString& text, MsgIcon icon = MsgIcon::None)
{
    app.pf.prompter->MsgBox(text, MsgButtons::Ok, icon, app.st.app.Title);
}

inline MsgResult Ask(App& app, const QString& text, MsgButtons buttons)
{
    return app.pf.prompter->MsgBox(text, buttons, MsgIcon::None, app.st.app.Title);
}

// A combo box's text, with its list position when the text is one of its items.
inline void SetComboText(Ctl& box, const QString& text)
{
    box.caption = text;
    box.listIndex = static_cast<int>(box.items.indexOf(text));
}

inline const QString kCrLf = QStringLiteral("\r\n");
// The group codes a memory may carry.
inline const QString kGroupCodes = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

}  // namespace tarvik::frmCsvMem
