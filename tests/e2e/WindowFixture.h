// A real window for end-to-end tests: an X server of the test's own (Xvfb) on the first free
// display, the real program started in a window on it over a prepared data folder, played with
// real clicks and keys (xdotool) and read back from the server's screen (XScreen).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

    // Starts the day from the title and takes the first order with Enter once the customer
    // asks; false when the work area never opened. The work area shows the order's paper ticket
    // at the top left, where the lobby has its dark chalkboard (1280 x 720 pixels).
    bool ToWorkArea() {
        using namespace std::chrono_literals;
        // The start button sits 395 of 1080 canvas units below the middle.
        std::this_thread::sleep_for(1500ms);  // the catalog arrives
        Xdo("xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT / 2 + HEIGHT * 395 / 1080)) "
            "click 1");
        constexpr unsigned long kPaper = 0xfffaf0;
        for (int i = 0; i < 40; ++i) {
            Xdo("xdotool windowfocus --sync $w key Return");
            std::this_thread::sleep_for(500ms);
            if (m_screen.CountColour(60, 150, 180, 50, kPaper) > 5000) return true;
        }
        return false;
    }

    TempDir m_dir{"daybrew-window"};
    XServer m_server;
    std::unique_ptr<ChildProcess> m_game;
    std::string m_display;
    XScreen m_screen;
};
