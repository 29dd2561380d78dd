/*
 * Checks that HeldBoxes, put in place of a Prompter for one scope, keeps back boxes with only an
 * OK button and shows them when the scope ends, while questions, input boxes and beeps reach the
 * real prompter at once.
 */
#include "platform/HeldBoxes.h"
#include "support/FakePlatform.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(HeldBoxes, OkBoxesWaitForTheEndInTheirOrderWhileQuestionsGoThrough)
{
    test::FakePrompter real;
    real.answers = {MsgResult::No};
    real.inputAnswers = {QStringLiteral("7")};
    // HeldBoxes takes this pointer by reference, points it at itself and puts the old value back
    // when destroyed.
    Prompter* slot = &real;
    {
        HeldBoxes held(slot);
        ASSERT_EQ(slot, &held);
        EXPECT_EQ(slot->MsgBox(QStringLiteral("first"), MsgButtons::Ok, MsgIcon::Exclamation, "T"),
                  MsgResult::Ok);
        EXPECT_EQ(slot->MsgBox(QStringLiteral("Go on?"), MsgButtons::YesNo, MsgIcon::None, "T"),
                  MsgResult::No);
        EXPECT_EQ(slot->InputBox(QStringLiteral("Number"), "T", QString()), "7");
        slot->MsgBox(QStringLiteral("second"), MsgButtons::Ok, MsgIcon::None, "U");
        slot->Beep();
        EXPECT_EQ(real.Texts(), QStringList{"Go on?"});
        EXPECT_EQ(real.beeps, 1);
    }
    EXPECT_EQ(slot, &real);
    // The question comes first because it was never held.
    EXPECT_EQ(real.Texts(), QStringList({"Go on?", "first", "second"}));
    EXPECT_EQ(real.boxes[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(real.boxes[2].title, "U");
    EXPECT_EQ(real.inputPrompts, QStringList{"Number|T|"});
}

}  // namespace
}  // namespace tarvik
