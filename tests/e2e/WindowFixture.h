// The real program in a real window on an X server of the test's own (Xvfb), played with real
// clicks and keys (xdotool), its screen read back from the server (XScreen).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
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
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

class WindowTest : public ::testing::Test {
protected:
    static bool OnPath(const std::string& tool) {
        return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
    }

    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/install-deps.sh --tests)";
        // A server of our own on the first free display number, 1280 x 720 like the window.
        m_server = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/bin/sh", "-c",
            "exec Xvfb -displayfd 2 -screen 0 1280x720x24 -nolisten tcp 2>&2 3>&-"});
        // It writes its number to its error stream, after any warnings of its own (a stale
        // socket of another server is one).
        std::string number;
        do {
            number = m_server->WaitForLine("");
        } while (!number.empty() && !std::isdigit(static_cast<unsigned char>(number[0])));
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        m_display = ":" + number.substr(0, number.find_first_of("\r\n"));
        ASSERT_TRUE(m_screen.Open(m_display)) << "cannot reach " << m_display;
    }
    void TearDown() override {
        m_game.reset();
        m_screen.Close();
        m_server.reset();
    }

    // Starts the game on a data folder holding `save`, and waits for its first frame.
    void Launch(const SaveData& save) {
        std::string error;
        {
            auto store = SettingsStore::Open(m_dir.path(), &error);
            ASSERT_TRUE(store) << error;
            ASSERT_TRUE(store->SetString("data", SaveDataCodec::ToText(save)));
            ASSERT_TRUE(store->SetString("lang", "English"));
        }
        m_game = std::make_unique<ChildProcess>(
            std::vector<std::string>{DAYBREW_EXE, "--windowed", "--data-dir", m_dir.path()},
            std::vector<std::string>{"DISPLAY=" + m_display, "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy"});
        ASSERT_FALSE(m_game->WaitForLine("first frame shown").empty()) << "no first frame";
    }

    // Starts the day and takes the first order with Enter once the customer asks: the work area
    // opens with the order's paper ticket at the top left (where the lobby has its dark
    // chalkboard).
    void TakeFirstOrder() {
        using namespace std::chrono_literals;
        // The start button sits 395 of 1080 canvas units below the middle.
        std::this_thread::sleep_for(1500ms);  // the catalog arrives
        Xdo("xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT / 2 + HEIGHT * 395 / 1080)) "
            "click 1");
        constexpr unsigned long kPaper = 0xfffaf0;
        bool working = false;
        for (int i = 0; i < 40 && !working; ++i) {
            Xdo("xdotool windowfocus --sync $w key Return");
            std::this_thread::sleep_for(500ms);
            working = m_screen.CountColour(60, 150, 180, 50, kPaper) > 5000;
        }
        ASSERT_TRUE(working) << "the order was never taken";
    }

    // Runs xdotool against the game's window ($w, its geometry in $WIDTH and $HEIGHT).
    void Xdo(const std::string& actions) {
        const std::string cmd = "DISPLAY=" + m_display +
                                " sh -c 'w=$(xdotool search --sync --onlyvisible --name Daybrew "
                                "| head -1) && eval $(xdotool getwindowgeometry --shell $w) && " +
                                actions + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << actions;
    }

    TempDir m_dir{"daybrew-window"};
    std::unique_ptr<ChildProcess> m_server, m_game;
    std::string m_display;
    XScreen m_screen;
};
