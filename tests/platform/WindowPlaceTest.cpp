/*
 * Checks against tables of plain rectangles, with no real window or screen, where CentredOver puts
 * a dialog and OnSomeScreen a stored window.
 */
#include "platform/WindowPlace.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The screens meet at x = 1280 but differ in height, so a lower limit shows which was used: 1080 -
// 400 = 680, not 624.
const QRect kLeft{0, 0, 1280, 1024};
const QRect kRight{1280, 0, 1920, 1080};

TEST(WindowPlace, ADialogIsCentredOverItsOwnerWithinTheOwnersScreen)
{
    // At the right edge, centring gives x = 1000 + (600 - 400) / 2 = 1100, pulled back to 1280 -
    // 400 = 880.
    const struct {
        const char* what;
        QRect owner;
        QList<QRect> screens;
        QPoint topLeft;  // of a 400 x 300 dialog
    } cases[] = {
        {"centred", {100, 100, 1000, 700}, {kLeft}, {400, 300}},
        {"owner at the right edge", {1000, 100, 600, 400}, {kLeft}, {880, 150}},
        {"owner above the screen", {100, -600, 1000, 700}, {kLeft}, {400, 0}},
        {"owner on the second screen", {1500, 200, 1000, 700}, {kLeft, kRight}, {1800, 400}},
        {"owner across both, mostly on the second", {1200, 0, 1000, 700}, {kLeft, kRight}, {1500, 200}},
        {"no screens", {100, 100, 1000, 700}, {}, {400, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredOver({0, 0, 400, 300}, c.owner, c.screens), QRect(c.topLeft, QSize(400, 300)))
            << c.what;
}

TEST(WindowPlace, AStoredPlaceOffEveryScreenMovesOntoTheNearestOne)
{
    // A place still partly visible stays put; one wholly outside moves just far enough, as x =
    // 3000 to 1280 - 700 = 580. One too large starts at the top left.
    const struct {
        const char* what;
        QRect stored;
        QList<QRect> screens;
        QRect placed;
    } cases[] = {
        {"whole on screen", {100, 100, 700, 400}, {kLeft}, {100, 100, 700, 400}},
        {"partly off the right edge", {1000, 100, 700, 400}, {kLeft}, {1000, 100, 700, 400}},
        {"past the right edge", {3000, 100, 700, 400}, {kLeft}, {580, 100, 700, 400}},
        {"above and left", {-5000, -900, 700, 400}, {kLeft}, {0, 0, 700, 400}},
        {"below the second screen", {1500, 3000, 700, 400}, {kLeft, kRight}, {1500, 680, 700, 400}},
        {"right of the second screen", {5000, 50, 700, 400}, {kLeft, kRight}, {2500, 50, 700, 400}},
        {"on the second screen", {2000, 300, 700, 400}, {kLeft, kRight}, {2000, 300, 700, 400}},
        {"larger than the screen", {4000, 4000, 1500, 1200}, {kLeft}, {0, 0, 1500, 1200}},
    };
    // Comparing whole rectangles also catches a changed size.
    for (const auto& c : cases)
        EXPECT_EQ(OnSomeScreen(c.stored, c.screens), c.placed) << c.what;
}

}  // namespace
}  // namespace tarvik
