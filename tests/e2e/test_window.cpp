// The real program in a real window on an X server of the test's own (Xvfb), played with real
// clicks and keys (xdotool), and its screen read back from the server: what is drawn changes on
// screen while nobody touches anything.
#include <chrono>
#include <thread>

#include "tests/e2e/WindowFixture.h"

namespace {

using namespace std::chrono_literals;

TEST_F(WindowTest, TheOrderCountdownShrinksOnScreenWithNoInput) {
    SaveData day2;
    day2.Init();
    day2.day = 2;  // orders run against the clock from the second day
    Launch(day2);
    if (HasFatalFailure()) return;

    // The work area opens with the countdown's rose fill in the clock card at the top right
    // (1280 x 720 pixels).
    TakeFirstOrder();
    if (HasFatalFailure()) return;
    constexpr unsigned long kRose = 0xe8a0a0;
    constexpr int kX = 1060, kY = 80, kW = 170, kH = 35;
    std::this_thread::sleep_for(500ms);  // the place settles
    const int before = m_screen.CountColour(kX, kY, kW, kH, kRose);
    ASSERT_GE(before, 200) << "no countdown bar on screen";

    // Nobody touches anything: the bar must still shrink on screen.
    std::this_thread::sleep_for(2500ms);
    const int after = m_screen.CountColour(kX, kY, kW, kH, kRose);
    EXPECT_LT(after, before - 20) << "the countdown stood still on screen: " << before << " then "
                                  << after << " rose pixels";
    EXPECT_GT(after, 0) << "the countdown bar is gone";
}

}  // namespace
