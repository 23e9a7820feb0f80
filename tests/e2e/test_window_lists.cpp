// The mouse wheel in a real window: the program on an X server of the test's own (Xvfb), its
// menu book opened with a real click and its list turned with the real wheel (xdotool's buttons
// 4 and 5, which the server hands on as wheel turns), read back from the screen.
#include <string>

#include "tests/e2e/WindowFixture.h"

namespace {

// The window fills the server's 1280 x 720: 1920 x 1080 canvas units at two thirds.
constexpr int kWidth = 1280, kHeight = 720;
// The first page of the book: the list's viewport, and the red mark before each hot recipe.
constexpr int kListX = 150, kListY = 230, kListW = 960, kListH = 420;
constexpr unsigned long kHotMark = 0xff0000;

class WindowListTest : public WindowTest {
protected:
    // Clicks canvas point (x, y) (units from the middle, y up).
    void Click(int x, int y) {
        Xdo("xdotool mousemove --window $w " + std::to_string(kWidth / 2 + x * 2 / 3) + " " +
            std::to_string(kHeight / 2 - y * 2 / 3) + " click 1");
    }
    int HotMarks() const { return m_screen.CountColour(kListX, kListY, kListW, kListH, kHotMark); }
};

TEST_F(WindowListTest, TheWheelScrollsTheMenuBooksList) {
    SaveData fresh;
    fresh.Init();
    Launch(fresh);
    if (HasFatalFailure()) return;

    // The lobby, then the book on the top bar.
    ASSERT_TRUE(ToLobby()) << "the day never started";
    Click(620, 488);
    // The first page shows three owned coffees with a hot recipe each, once the book has
    // opened.
    ASSERT_TRUE(WaitUntil([&] {
        return HotMarks() > 400 && StandsStill(m_screen, kListX, kListY, kListW, kListH);
    })) << "the book did not open: "
        << HotMarks() << " red pixels";
    const int open = HotMarks();

    // Three notches towards the player over the list: two of the three go up out of sight.
    Xdo("xdotool mousemove --window $w 640 440 click --repeat 3 --delay 80 5");
    EXPECT_TRUE(WaitUntil([&] { return HotMarks() < open / 2; }))
        << "the list did not scroll: " << open << " then " << HotMarks() << " red pixels";

    // And back: the list is at its top again.
    Xdo("xdotool mousemove --window $w 640 440 click --repeat 4 --delay 80 4");
    EXPECT_TRUE(WaitUntil([&] { return HotMarks() >= open - 20; }))
        << open << " then " << HotMarks() << " red pixels";
}

}  // namespace
