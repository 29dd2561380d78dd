/*
 * While it lives, takes the prompter's place in the caller's slot and keeps plain OK messages
 * back, then shows them in order when destroyed.
 */
#include "platform/HeldBoxes.h"

#include <utility>

namespace tarvik {

HeldBoxes::HeldBoxes(Prompter*& slot) : slot_(slot), real_(slot)
{
    slot_ = this;
}

HeldBoxes::~HeldBoxes()
{
    // The slot is given back first, so code running while a box is open reaches the real prompter.
    slot_ = real_;
    for (const Held& box : std::exchange(held_, {}))
        real_->MsgBox(box.text, MsgButtons::Ok, box.icon, box.title);
}

MsgResult HeldBoxes::MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    if (buttons != MsgButtons::Ok)
        return real_->MsgBox(text, buttons, icon, title);
    held_.push_back({text, icon, title});
    return MsgResult::Ok;
}

QString HeldBoxes::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return real_->InputBox(prompt, title, defaultText);
}

void HeldBoxes::Beep()
{
    real_->Beep();
}

}  // namespace tarvik
