// A real window for end-to-end tests: an X server of the test's own (Xvfb) on the first free
// display, the real program started in a window on it over a prepared data folder, played with
// real clicks and keys (xdotool) and read back from the server's screen (XScreen).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "platform/SettingsStore.h"
#include "tests/e2e/XScreen.h"
#include "tests/e2e/XServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "ui/FirstOrderGuide.h"

// How long a test waits for the window to show what it awaits. The window's game time runs
// behind the wall clock on a machine busier than its cores (a frame's time counts up to a
// quarter second only), so nothing waits a fixed time: this only bounds a failure.
constexpr std::chrono::seconds kPatience{90};

// Looks at the screen, as a player watches, until `seen` holds; false when it never does within
// `limit`.
inline bool WaitUntil(const std::function<bool()>& seen,
                      std::chrono::milliseconds limit = kPatience) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!seen()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Nothing in the rectangle moves over `looks` looks a tenth of a second apart: what a gesture
// set off has come to rest. A frame of a loaded machine may take longer than a look's interval,
// so a single pair of equal looks is not enough.
inline bool StandsStill(const XScreen& screen, int x, int y, int w, int h, int looks = 4) {
    const std::vector<unsigned long> first = screen.Pixels(x, y, w, h);
    if (first.empty()) return false;
    for (int look = 0; look < looks; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (screen.Pixels(x, y, w, h) != first) return false;
    }
    return true;
}

// Starts the real program in a window on `display`, over the data folder `dir` holding `save`
// (in English), and waits for its first frame.
inline void LaunchWindowedGame(const std::string& dir, const std::string& display,
                               const SaveData& save, std::unique_ptr<ChildProcess>& game) {
    std::string error;
    {
        auto store = SettingsStore::Open(dir, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->SetString("data", SaveDataCodec::ToText(save)));
        ASSERT_TRUE(store->SetString("lang", "English"));
        // The windows play the save as a café already under way: no guided first order, whose
        // hand would move over every screen they compare.
        ASSERT_TRUE(store->SetFloat(FirstOrderGuide::kDoneKey, 1.f));
    }
    game = std::make_unique<ChildProcess>(
        std::vector<std::string>{DAYBREW_EXE, "--windowed", "--data-dir", dir},
        std::vector<std::string>{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                                 "SDL_AUDIODRIVER=dummy"});
    ASSERT_FALSE(game->WaitForLine("first frame shown").empty()) << "no first frame";
}

class WindowTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 1280, kScreenHeight = 720;

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/install-deps.sh --tests)";
        // A server of our own, 1280 x 720 like the window.
        ASSERT_TRUE(m_server.Start(m_screen)) << "no X server of our own to reach";
        m_display = m_server.display();
    }
    void TearDown() override {
        m_game.reset();
        m_screen.Close();
        m_server.Stop();
    }

    // Starts the game on a data folder holding `save`, and waits for its first frame.
    void Launch(const SaveData& save) { LaunchWindowedGame(m_dir.path(), m_display, save, m_game); }

    // Runs xdotool against the game's window (its geometry in $WIDTH and $HEIGHT).
    void Xdo(const std::string& actions) {
        ASSERT_TRUE(m_server.Xdo("Daybrew", actions)) << actions;
    }

    // Starts the day from the title once its start is offered; false when the title never
    // offered it or the lobby never came to rest. The start button (mint, 395 of 1080 canvas
    // units below the middle) shows once the catalog has arrived; the lobby has its dark
    // chalkboard at the top left (1280 x 720 pixels) and its top bar stands still once it is in.
    bool ToLobby() {
        constexpr unsigned long kStartMint = 0x98d4bb;
        if (!WaitUntil([&] { return m_screen.CountColour(480, 580, 320, 80, kStartMint) > 3000; }))
            return false;
        Xdo("xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT / 2 + HEIGHT * 395 / 1080)) "
            "click 1");
        return WaitUntil([&] { return LobbyShown() && StandsStill(m_screen, 0, 0, 1280, 70); });
    }
    bool LobbyShown() const {
        constexpr unsigned long kChalkboard = 0x3f4a44;
        return m_screen.CountColour(60, 150, 180, 50, kChalkboard) > 3000;
    }

    // Starts the day and takes the first order with Enter once the customer asks; false when
    // the work area never opened or its first place never came to rest. The work area shows the
    // order's paper ticket where the lobby has its chalkboard.
    bool ToWorkArea() {
        if (!ToLobby()) return false;
        // Enter takes the order only once the customer has come to ask: pressed again until the
        // ticket shows.
        const bool taken = WaitUntil([&] {
            Xdo("xdotool windowfocus --sync $w key Return");
            return WaitUntil([&] { return TicketShown(); }, std::chrono::seconds(1));
        });
        return taken && PlaceShown(0);
    }
    bool TicketShown() const {
        constexpr unsigned long kPaper = 0xfffaf0;
        return m_screen.CountColour(60, 150, 180, 50, kPaper) > 5000;
    }

    // The work area's marker stands over the dot of `place` (a caramel disc, 20 canvas units
    // wide, 52 apart) and the place has slid in: what a player waits for before touching it (a
    // tap during a slide is refused). The marker moves as the slide begins, and the slide's last
    // frame may come a slow frame later: the place must stand still for over a second.
    bool PlaceShown(int place) {
        return WaitUntil(
            [&] { return MarkerAt(place) && StandsStill(m_screen, 0, 160, 1280, 440, 12); });
    }
    // A drag as a finger makes it: pressed at `from` and carried to `to` in `steps` moves; let
    // go only once the window has drawn it carried. The frame after a press moves what it holds,
    // and a release read in the same frame lets it go where it was. What stands at `to` may
    // change with the press alone (a drop area shown), so the carry ends in a few short steps
    // about `to`, each made once the screen there has changed: the release comes frames after
    // the press.
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 8) {
        constexpr int kAround = 64, kLastStep = 10, kLastSteps = 3;
        const auto around = [&] {
            const int x0 = std::clamp(toX - kAround, 0, kScreenWidth - 2 * kAround);
            const int y0 = std::clamp(toY - kAround, 0, kScreenHeight - 2 * kAround);
            return m_screen.Pixels(x0, y0, 2 * kAround, 2 * kAround);
        };
        const auto moveTo = [](int x, int y) {
            return " mousemove --window $w " + std::to_string(x) + " " + std::to_string(y);
        };
        std::string moves;
        for (int i = 1; i <= steps; ++i)
            moves += moveTo(fromX + (toX - fromX) * i / steps,
                            fromY + (toY - fromY) * i / steps + kLastStep) +
                     " sleep 0.03";
        std::vector<unsigned long> before = around();
        Xdo("xdotool" + moveTo(fromX, fromY) + " mousedown 1 sleep 0.1" + moves);
        const auto changed = [&] {
            std::vector<unsigned long> now = around();
            if (now == before) return false;
            before = std::move(now);
            return true;
        };
        // Off `to` by a step, on it, off, on: the last step ends on `to`.
        bool carried = WaitUntil(changed);
        for (int step = 1; carried && step <= kLastSteps; ++step) {
            Xdo("xdotool" + moveTo(toX, toY + (step % 2 == 0 ? kLastStep : 0)));
            carried = WaitUntil(changed);
        }
        Xdo("xdotool mouseup 1");
        ASSERT_TRUE(carried) << "the drag from " << fromX << ", " << fromY << " to " << toX << ", "
                             << toY << " never showed on screen";
    }

    bool MarkerAt(int place) const {
        constexpr unsigned long kCaramel = 0xd69654;
        const int x = 640 + (-104 + 52 * place) * 2 / 3, y = 360 - 336 * 2 / 3;
        return m_screen.CountColour(x - 6, y - 6, 12, 12, kCaramel) > 60;
    }

    TempDir m_dir{"daybrew-window"};
    XServer m_server;
    std::unique_ptr<ChildProcess> m_game;
    std::string m_display;
    XScreen m_screen;
};
