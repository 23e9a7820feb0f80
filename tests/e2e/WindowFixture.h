// A real window for end-to-end tests: an X server of the test's own (Xvfb) on the first free
// display, the real program started in a window on it over a prepared data folder, played with
// real clicks and keys (xdotool) and read back from the server's screen (XScreen).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "platform/SettingsStore.h"
#include "tests/e2e/XScreen.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

inline bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/install-deps.sh --tests)";
        // A server of our own on the first free display number, 1280 x 720 like the window.
        m_server = std::make_unique<ChildProcess>(std::vector<std::string>{
            "/bin/sh", "-c",
            "exec Xvfb -displayfd 2 -screen 0 1280x720x24 -nolisten tcp 2>&2 3>&-"});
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

    // Runs xdotool against the game's window (its geometry in $WIDTH and $HEIGHT).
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
