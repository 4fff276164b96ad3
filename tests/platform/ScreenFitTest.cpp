// Where a window may stand: bounds from anywhere fitted to the screens' available areas, as a
// table of screens, bounds and what becomes of them.

#include "platform/ScreenFit.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

// Checks FitToScreens against hand-worked tables: a row gives the screens, the bounds asked for
// and the needs of the window, and names the exact bounds that must come back. Two more tests
// cover a desktop with no screens and the rule that fitting a fitted result changes nothing.
// GoogleTest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace; failures then show readable bounds instead of raw bytes.
void PrintTo(const TWindowBounds& B, std::ostream* Out) {
    *Out << "(" << B.Left << ", " << B.Top << ", " << B.Width << " x " << B.Height << ")";
}

namespace {

TEST(ScreenFit, BoundsAreKeptWhenTheyFitAndMovedOrSizedOntoAScreenWhenTheyDoNot) {
    // One screen of 1280 x 800 with a panel of 24 at its bottom; two side by side, the right one
    // smaller and lower.
    const std::vector<QRect> one{QRect(0, 0, 1280, 776)};
    // The right screen covers x from 1280 up to 2304 and y from 200 up to 800, so a window 500
    // wide that is far to the right ends at 2304 - 500 = 1804.
    const std::vector<QRect> two{QRect(0, 0, 1280, 776), QRect(1280, 200, 1024, 600)};
    const TWindowNeeds sizeable{.MinWidth = 240, .MinHeight = 180, .TitleHeight = 24};
    struct TCase {
        const char* Name;
        const std::vector<QRect>* Screens;
        TWindowBounds Given, Fitted;
        TWindowNeeds Needs;
    };
    // Adding Left and Width in these rows gives 4294967294 or goes below INT_MIN, so edges
    // computed in plain int would overflow.
    const qint64 big = INT_MAX, small = INT_MIN;
    // Rows worked by hand: a title bar at 790 lies below 776, so the window rises to 776 - 300 =
    // 476. At Left -380 only 20 of 400 pixels show and it moves to 0, while 60 pixels at -340 are
    // enough to keep it. In the last row the height grows from 10 to 180 first, which puts the top
    // at 776 - 180 = 596.
    for (const TCase& c : std::vector<TCase>{
             {"fits: kept exactly", &one, {200, 128, 521, 379}, {200, 128, 521, 379}, sizeable},
             {"on the second screen: kept", &two, {1400, 300, 500, 300}, {1400, 300, 500, 300}, sizeable},
             {"larger than the desktop", &one, {0, 0, 5000, 3000}, {0, 0, 1280, 776}, sizeable},
             {"smaller than usable", &one, {10, 10, 20, 0}, {10, 10, 240, 180}, sizeable},
             {"a negative size", &one, {10, 10, -5, -300}, {10, 10, 240, 180}, sizeable},
             {"a fixed window may be small", &one, {10, 10, 20, 5}, {10, 10, 20, 5}, {.TitleHeight = 24}},
             {"title bar above the screen", &one, {100, -16, 400, 300}, {100, 0, 400, 300}, sizeable},
             {"title bar below the screen", &one, {100, 790, 400, 300}, {100, 476, 400, 300}, sizeable},
             {"too little of the title bar to take hold of",
              &one,
              {-380, 100, 400, 300},
              {0, 100, 400, 300},
              sizeable},
             {"enough of it: kept", &one, {-340, 100, 400, 300}, {-340, 100, 400, 300}, sizeable},
             {"far to the right: the nearest screen",
              &two,
              {40000, 300, 500, 300},
              {1804, 300, 500, 300},
              sizeable},
             {"below the smaller screen: onto it, sized to it",
              &two,
              {1500, 900, 800, 700},
              {1500, 200, 800, 600},
              sizeable},
             {"the largest numbers", &one, {big, big, big, big}, {0, 0, 1280, 776}, sizeable},
             {"the smallest numbers", &one, {small, small, 521, 379}, {0, 0, 521, 379}, sizeable},
             {"a title bar taller than the window",
              &one,
              {100, 760, 300, 10},
              {100, 596, 300, 180},
              sizeable},
         }) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FitToScreens(c.Given, *c.Screens, c.Needs), c.Fitted);
    }
}

TEST(ScreenFit, WithNoScreenTheBoundsStayAsTheyAre) {
    // Zero width, negative height and a far-off top would all be corrected on a screen; here even
    // the size must pass through.
    const TWindowBounds odd{-7, 123456789, 0, -1};
    EXPECT_EQ(FitToScreens(odd, {}, TWindowNeeds{}), odd);
}

TEST(ScreenFit, FittedBoundsFitAgainUnchanged) {
    const std::vector<QRect> two{QRect(0, 0, 1280, 776), QRect(1280, 200, 1024, 600)};
    const TWindowNeeds needs{.MinWidth = 240, .MinHeight = 180, .TitleHeight = 24};
    // The third bounds start one pixel left of and one above the right screen's corner, where the
    // choice between the two screens is closest.
    for (const TWindowBounds& given : std::vector<TWindowBounds>{
             {40000, -40000, 9000, 9000}, {-3, 5000, 1, 1}, {1279, 199, 300, 300}, {1500, 900, 800, 700}}) {
        const TWindowBounds once = FitToScreens(given, two, needs);
        // Only stability is asked for here; the table above pins the actual positions. Without it,
        // bounds fitted repeatedly could creep or change screens.
        EXPECT_EQ(FitToScreens(once, two, needs), once);
    }
}

} // namespace
