// The mouse wheel in a real window: the program on an X server of the test's own (Xvfb), its
// menu book opened with a real click and its list turned with the real wheel (xdotool's buttons
// 4 and 5, which the server hands on as wheel turns), read back from the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "platform/SettingsStore.h"
#include "tests/e2e/XScreen.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// The window is 1280 x 720: 1920 x 1080 canvas units at two thirds.
constexpr int kWidth = 1280, kHeight = 720;
// The first page of the book: the list's viewport, and the red mark before each hot recipe.
constexpr int kListX = 150, kListY = 230, kListW = 960, kListH = 420;
constexpr unsigned long kHotMark = 0xff0000;

class WindowListTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()))
                GTEST_SKIP() << "needs Xvfb and xdotool (tools/install-deps.sh --tests)";
        m_server = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/bin/sh", "-c",
            "exec Xvfb -displayfd 2 -screen 0 " + std::to_string(kWidth) + "x" +
                std::to_string(kHeight) + "x24 -nolisten tcp 2>&2 3>&-"});
        // Its complaints about the display numbers other servers hold come on the same stream
        // as the number it takes.
        std::string number;
        do {
            number = m_server->WaitForLine("");
            number = number.substr(0, number.find_first_of("\r\n"));
        } while (!number.empty() && number.find_first_not_of("0123456789") != std::string::npos);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        m_display = ":" + number;
        ASSERT_TRUE(m_screen.Open(m_display)) << "cannot reach " << m_display;

        std::string error;
        {
            auto store = SettingsStore::Open(m_dir.path(), &error);
            ASSERT_TRUE(store) << error;
            SaveData save;
            save.Init();
            ASSERT_TRUE(store->SetString("data", SaveDataCodec::ToText(save)));
            ASSERT_TRUE(store->SetString("lang", "English"));
        }
        m_game = std::make_unique<ChildProcess>(
            std::vector<std::string>{DAYBREW_EXE, "--windowed", "--data-dir", m_dir.path()},
            std::vector<std::string>{"DISPLAY=" + m_display, "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy"});
        ASSERT_FALSE(m_game->WaitForLine("first frame shown").empty()) << "no first frame";
    }
    void TearDown() override {
        m_game.reset();
        m_screen.Close();
        m_server.reset();
    }

    // Runs xdotool on the game's window; $w names it.
    void Xdo(const std::string& actions) {
        const std::string cmd = "DISPLAY=" + m_display +
                                " sh -c 'w=$(xdotool search --sync --onlyvisible --name Daybrew "
                                "| head -1) && " +
                                actions + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << actions;
    }
    // Clicks canvas point (x, y) (units from the middle, y up).
    void Click(int x, int y) {
        Xdo("xdotool mousemove --window $w " + std::to_string(kWidth / 2 + x * 2 / 3) + " " +
            std::to_string(kHeight / 2 - y * 2 / 3) + " click 1");
    }
    int HotMarks() const { return m_screen.CountColour(kListX, kListY, kListW, kListH, kHotMark); }
    // Waits up to `limit` for the screen to pass `check`.
    static bool Within(std::chrono::milliseconds limit, const std::function<bool()>& check) {
        for (auto waited = 0ms; waited < limit; waited += 100ms) {
            if (check()) return true;
            std::this_thread::sleep_for(100ms);
        }
        return check();
    }

    TempDir m_dir{"daybrew-window-lists"};
    std::unique_ptr<ChildProcess> m_server, m_game;
    std::string m_display;
    XScreen m_screen;
};

TEST_F(WindowListTest, TheWheelScrollsTheMenuBooksList) {
    // The start button, once the catalog is there; then the book on the top bar.
    std::this_thread::sleep_for(1500ms);
    Click(0, -395);
    std::this_thread::sleep_for(2000ms);
    Click(620, 488);
    // The first page shows three owned coffees with a hot recipe each.
    ASSERT_TRUE(Within(5000ms, [&] { return HotMarks() > 400; }))
        << "the book did not open: " << HotMarks() << " red pixels";
    const int open = HotMarks();

    // Three notches towards the player over the list: two of the three go up out of sight.
    Xdo("xdotool mousemove --window $w 640 440 click --repeat 3 --delay 80 5");
    EXPECT_TRUE(Within(3000ms, [&] { return HotMarks() < open / 2; }))
        << "the list did not scroll: " << open << " then " << HotMarks() << " red pixels";

    // And back: the list is at its top again.
    Xdo("xdotool mousemove --window $w 640 440 click --repeat 4 --delay 80 4");
    EXPECT_TRUE(Within(3000ms, [&] { return HotMarks() >= open - 20; }))
        << open << " then " << HotMarks() << " red pixels";
}

}  // namespace
