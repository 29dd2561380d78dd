#pragma once

#include "platform/Prompter.h"

#include <vector>

namespace tarvik {

// Takes the place of a prompter and holds back its message boxes that have
// only an OK button, to be shown in their order when it ends; questions,
// input boxes and beeps still go straight through.
class HeldBoxes : public Prompter {
public:
    explicit HeldBoxes(Prompter*& slot);
    ~HeldBoxes() override;
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;

    MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void Beep() override;

private:
    struct Held {
        QString text;
        MsgIcon icon;
        QString title;
    };
    Prompter*& slot_;
    Prompter* real_;
    std::vector<Held> held_;
};

}  // namespace tarvik
