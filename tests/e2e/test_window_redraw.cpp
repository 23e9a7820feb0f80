// The real program in a real window on an X server of the test's own (Xvfb), played with real
// drags (xdotool) at each of the five places: after each gesture the screen, which the window
// redrew only where it changed, is read back from the server and compared with the same screen
// drawn whole (the window is resized away and back, which draws every pixel again).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "platform/Device.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/support/DriverSession.h"

namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 1280, kHeight = 720;
// The house ad's banner along the bottom edge changes its card by itself.
constexpr int kBannerRows = 56;
// Squares of the screen that change by themselves between two looks are left out.
constexpr int kCell = 32;

// The fridge, the blender, the fruits, a syrup, a powder and the whipped cream, the free
// choice as the only order: something to drag at every place.
SaveData Stocked() {
    SaveData save;
    save.Init();
    save.toolDic.Set(100, 3);
    save.toolDic.Set(101, 3);
    save.ingrList = {3, 5, 7, 9, 11, 13, 18, 26, 35};
    save.coffeeList.push_back(1010);
    save.cntDic.Add(1010, 0);
    save.weightDic.Clear();
    save.weightDic.Add(1010, 10.0);
    return save;
}

// One gesture at a place: a press on `from`, carried to `to` and let go (a tap when `to` is
// empty); what it sets off is waited for until it comes to rest.
struct Gesture {
    const char* place;
    std::string from, to;
};

const Gesture kGestures[] = {
    {"Ice & Fruits", "Scoop", "Drop_Cup"},
    {"Syrups", "Game/P_Making/Place_1/Syrup_18", ""},
    {"Powders", "Game/P_Making/Place_2/Row/Powder_26", "Drop_Cup"},
    {"Coffee & Drink", "Cup", "Game/P_Making/Place_3/Drop_Dispenser"},
    {"Toppings", "Topping_35", "Drop_Topping"},
};

struct Point {
    int x = 0, y = 0;
};

class WindowRedrawTest : public WindowTest {
protected:
    // Where each gesture presses and lets go, in window pixels: the same save played headless
    // in this process to each place, where the objects stand once it has slid in.
    void FindGestures() {
        Device::SetLanguageOverride("English");
        DriverSession session;
        std::string error;
        ASSERT_TRUE(session.Launch(&error)) << error;
        session.Execute("setstr data " + SaveDataCodec::ToText(Stocked()));
        session.Stop();
        ASSERT_TRUE(session.Launch(&error)) << error;
        ASSERT_TRUE(session.ToFirstOrder()) << "no customer came";
        session.Execute("tap Btn_OK");
        session.Execute("step 0.3");
        for (const Gesture& g : kGestures) {
            m_from.push_back(At(session, g.from));
            m_to.push_back(g.to.empty() ? m_from.back() : At(session, g.to));
            session.Execute("tap Btn_Next");
            session.Execute("step 0.3");
        }
        session.Stop();
        Device::SetLanguageOverride(std::nullopt);
    }
    static Point At(DriverSession& session, const std::string& name) {
        const nlohmann::json answer = session.Execute("get " + name);
        EXPECT_EQ(answer["ok"], true) << name << ": " << answer.dump();
        if (answer["ok"] != true) return {};
        // The camera shows 10 world units from top to bottom, centred on the window.
        const float ppu = kHeight / 10.f;
        const float x = answer["position"]["x"].get<float>();
        const float y = answer["position"]["y"].get<float>();
        return {static_cast<int>(std::lround(kWidth / 2.f + x * ppu)),
                static_cast<int>(std::lround(kHeight / 2.f - y * ppu))};
    }

    static std::string MoveTo(Point p) {
        return "xdotool mousemove --window $w " + std::to_string(p.x) + " " + std::to_string(p.y);
    }

    std::vector<unsigned long> Screen() {
        return m_screen.Pixels(0, 0, kWidth, kHeight - kBannerRows);
    }
    // Draws every pixel again: the window is made a pixel narrower and then its size again.
    // Its last column shows what lies behind the window while it is narrower, and the game's
    // picture again once the window has drawn itself whole at its size (rows of squares that
    // move by themselves left out).
    void RedrawWhole(const std::vector<unsigned long>& shown, const std::vector<bool>& moving) {
        const auto lastColumn = [&](const std::vector<unsigned long>& screen) {
            std::vector<unsigned long> column;
            for (std::size_t i = kWidth - 1; i < screen.size(); i += kWidth)
                if (!moving[CellOf(i)]) column.push_back(screen[i]);
            return column;
        };
        const std::vector<unsigned long> drawn = lastColumn(shown);
        Xdo("xdotool windowsize $w " + std::to_string(kWidth - 1) + " " + std::to_string(kHeight));
        ASSERT_TRUE(WaitUntil([&] { return lastColumn(Screen()) != drawn; }))
            << "the window never grew narrower";
        Xdo("xdotool windowsize $w " + std::to_string(kWidth) + " " + std::to_string(kHeight));
        ASSERT_TRUE(WaitUntil([&] { return lastColumn(Screen()) == drawn; }))
            << "the window never drew itself whole again";
    }

    // The square of the screen that pixel `i` (row by row) lies in.
    static constexpr std::size_t kCols = kWidth / kCell + 1, kRows = kHeight / kCell + 1;
    static std::size_t CellOf(std::size_t i) {
        return i / kWidth / kCell * kCols + i % kWidth / kCell;
    }
    // The squares where two looks a moment apart differ: what moves by itself.
    static std::vector<bool> Moving(const std::vector<unsigned long>& a,
                                    const std::vector<unsigned long>& b) {
        std::vector<bool> moving(kCols * kRows, false);
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i]) moving[CellOf(i)] = true;
        return moving;
    }

    // Compares the screen as the window redrew it with the screen drawn whole.
    void ExpectSameAsWholeRedraw(const char* place) {
        const std::vector<unsigned long> shown = Screen();
        std::this_thread::sleep_for(500ms);
        const std::vector<unsigned long> again = Screen();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(kWidth) * (kHeight - kBannerRows));
        const std::vector<bool> moving = Moving(shown, again);
        RedrawWhole(again, moving);
        if (HasFatalFailure()) return;
        const std::vector<unsigned long> whole = Screen();
        ASSERT_EQ(whole.size(), again.size());
        int differ = 0, x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (moving[CellOf(i)] || whole[i] == again[i]) continue;
            const int x = static_cast<int>(i % kWidth), y = static_cast<int>(i / kWidth);
            ++differ;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        const auto still = std::count(moving.begin(), moving.end(), false);
        EXPECT_GT(still, static_cast<long>(moving.size() * 3 / 4))
            << place << ": most of the screen moves by itself; nothing to compare";
        EXPECT_EQ(differ, 0) << place << ": " << differ
                             << " pixels differ from the screen drawn whole, within x " << x0
                             << ".." << x1 << ", y " << y0 << ".." << y1;
    }

    std::vector<Point> m_from, m_to;
};

TEST_F(WindowRedrawTest, AfterDragsAtEachPlaceTheScreenIsWhatAWholeRedrawDraws) {
    FindGestures();
    if (HasFatalFailure()) return;
    Launch(Stocked());
    if (HasFatalFailure()) return;

    ASSERT_TRUE(ToWorkArea()) << "the order was never taken";

    for (std::size_t i = 0; i < std::size(kGestures); ++i) {
        const Gesture& g = kGestures[i];
        const std::vector<unsigned long> before = Screen();
        if (g.to.empty())
            Xdo(MoveTo(m_from[i]) + " && xdotool click 1");
        else
            Drag(m_from[i].x, m_from[i].y, m_to[i].x, m_to[i].y, 12);
        if (HasFatalFailure()) return;
        // What the gesture set off shows, then comes to rest.
        ASSERT_TRUE(WaitUntil([&] {
            return Screen() != before && StandsStill(m_screen, 0, 0, kWidth, kHeight - kBannerRows);
        })) << g.place
            << ": the screen never came to rest";
        ExpectSameAsWholeRedraw(g.place);
        if (HasFatalFailure()) return;
        if (i + 1 < std::size(kGestures)) {
            Xdo("xdotool windowfocus --sync $w key Right");
            ASSERT_TRUE(PlaceShown(static_cast<int>(i) + 1))
                << "the place after " << g.place << " never came to rest";
        }
    }
}

}  // namespace
