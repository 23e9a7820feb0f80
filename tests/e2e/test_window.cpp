// The real program in a real window on an X server of the test's own (Xvfb), played with real
// clicks and keys (xdotool), and its screen read back from the server: what is drawn changes on
// screen while nobody touches anything.
#include "data/SaveData.h"
#include "tests/e2e/WindowFixture.h"

namespace {

TEST_F(WindowTest, TheOrderCountdownShrinksOnScreenWithNoInput) {
    SaveData day2;
    day2.Init();
    day2.day = 2;  // orders run against the clock from the second day
    Launch(day2);
    if (HasFatalFailure()) return;

    // Start the day and take the first order: the countdown's rose fill shows in the clock card at
    // the top right.
    constexpr unsigned long kRose = 0xe8a0a0;
    constexpr int kX = 1060, kY = 80, kW = 170, kH = 35;
    ASSERT_TRUE(ToWorkArea()) << "the order was never taken";
    const auto rose = [&] { return m_screen.CountColour(kX, kY, kW, kH, kRose); };
    ASSERT_TRUE(WaitUntil([&] { return rose() >= 200; })) << "no countdown bar on screen";
    const int before = rose();

    // Nobody touches anything: the bar must still shrink on screen, as fast as the window's
    // frames let its clock run.
    int after = before;
    WaitUntil([&] {
        after = rose();
        return after < before - 20;
    });
    EXPECT_LT(after, before - 20) << "the countdown stood still on screen: " << before << " then "
                                  << after << " rose pixels";
    EXPECT_GT(after, 0) << "the countdown bar is gone";
}

}  // namespace
