// The serving cup in a real window, filled with real clicks and drags, its pixels read back
// from the X server: the coffee pulled at the machine and poured in shows in the glass, and
// rises with the second shot.
#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/WindowFixture.h"

namespace {

using namespace std::chrono_literals;

// The window is 1280 x 720: 72 pixels to a world unit and 2 to 3 canvas units, the origin of
// both in its middle.
constexpr int kPerUnit = 72;
int ScreenX(float x) {
    return 640 + static_cast<int>(x * kPerUnit);
}
int ScreenY(float y) {
    return 360 - static_cast<int>(y * kPerUnit);
}

// The next-place button (canvas units), and where things stand at "Coffee & Drink" (world
// units): the first port's button and its shot cup, the serving cup (1.7 x 2) and the drop
// area over it, and the spot where the extraction's stream runs into the shot cup.
constexpr int kNextX = 640 + 300 * 2 / 3, kNextY = 360 - 388 * 2 / 3;
constexpr float kButtonX = -2.4f, kButtonY = 0.6f;
constexpr float kShotX = -2.4f, kShotY = -1.75f;
constexpr float kCupX = 6.2f, kCupY = -2.2f, kDropY = -1.1f;
constexpr float kStreamY = -0.95f;
// Espresso seen through the serving cup's faint white front and through the shot cup's, the
// extraction's stream, and the shot cup's own white. A full shot shows this many pixels.
constexpr unsigned long kEspresso = 0x755442, kShotEspresso = 0x71503d;
constexpr unsigned long kStream = 0x6f4028, kShotCupWhite = 0xfffaf0;
constexpr int kFullShot = 400;

class CupWindowTest : public WindowTest {
protected:
    static std::string At(int x, int y) {
        return " mousemove --window $w " + std::to_string(x) + " " + std::to_string(y);
    }
    static std::string At(float x, float y) { return At(ScreenX(x), ScreenY(y)); }
    // A press held a moment, as a finger taps.
    void Tap(const std::string& at) { Xdo("xdotool" + at + " mousedown 1 sleep 0.1 mouseup 1"); }
    // A press, a carry over a few moves, a release once the window shows it carried: as a
    // finger drags.
    void Drag(float fromX, float fromY, float toX, float toY) {
        WindowTest::Drag(ScreenX(fromX), ScreenY(fromY), ScreenX(toX), ScreenY(toY));
    }

    // Pixels of `rgb` in a box of world size w x h around x, y.
    int Count(float x, float y, float w, float h, unsigned long rgb) {
        return m_screen.CountColour(ScreenX(x - w / 2), ScreenY(y + h / 2),
                                    static_cast<int>(w * kPerUnit), static_cast<int>(h * kPerUnit),
                                    rgb);
    }
    int InTheCup() { return Count(kCupX, kCupY, 1.7f, 2.f, kEspresso); }
    int InTheShotCup() { return Count(kShotX, kShotY, 1.f, 1.f, kShotEspresso); }
    // A shot pulled at the first port and poured into the cup, waited through until the shot
    // cup stands empty at home again.
    void PourAShot() {
        const int before = InTheCup();
        // The port stays busy until the empty shot cup has landed from its last pour, and a
        // press then is silently refused: like a player, press again when nothing starts.
        bool started = false;
        for (int press = 0; press < 5 && !started; ++press) {
            Tap(At(kButtonX, kButtonY));
            started = WaitUntil(
                [&] {
                    return InTheShotCup() > 0 || Count(kShotX, kStreamY, 0.4f, 0.5f, kStream) > 0;
                },
                4s);
        }
        // The shot is done when it stands full and its stream has dried up.
        ASSERT_TRUE(WaitUntil([&] {
            return InTheShotCup() > kFullShot && Count(kShotX, kStreamY, 0.4f, 0.5f, kStream) == 0;
        })) << "no shot was pulled: "
            << InTheShotCup() << " espresso pixels in the shot cup";
        Drag(kShotX, kShotY, kCupX, kDropY);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(WaitUntil([&] { return InTheCup() > before + 400; }))
            << "the shot did not show in the cup: " << before << " then " << InTheCup();
        // Home once it stands still there.
        ASSERT_TRUE(WaitUntil([&] {
            return InTheShotCup() == 0 && Count(kShotX, kShotY, 1.f, 1.f, kShotCupWhite) > 100 &&
                   StandsStill(m_screen, ScreenX(kShotX - 0.75f), ScreenY(kShotY + 0.75f),
                               kPerUnit * 3 / 2, kPerUnit * 3 / 2);
        })) << "the shot cup did not come home empty";
    }
};

TEST_F(CupWindowTest, CoffeePouredInShowsInTheCupAndRisesWithTheNextShot) {
    SaveData save;
    save.Init();
    Launch(save);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ToWorkArea()) << "the order was never taken";

    // On to "Coffee & Drink", where the coffee machine stands: each tap once the place before
    // has slid in, as a player waits for it (a tap during a slide is refused).
    for (int place = 1; place <= 3; ++place) {
        Tap(At(kNextX, kNextY));
        ASSERT_TRUE(PlaceShown(place)) << "place " << place << " never came to rest";
    }
    const int empty = InTheCup();
    EXPECT_LT(empty, 50) << "an empty cup shows no coffee";

    PourAShot();
    if (HasFatalFailure()) return;
    const int one = InTheCup();

    PourAShot();
    if (HasFatalFailure()) return;
    const int two = InTheCup();
    EXPECT_GT(two, one + 400) << "the coffee did not rise: " << one << " then " << two;
}

}  // namespace
