// A windowed player whose store cannot be opened is told why: where the system shows no message
// box (Xvfb has none), the game's own window shows the message and its Quit button ends the run.
// The real program on an X server of the test's own, its screen read back and clicked.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/XScreen.h"
#include "tests/e2e/XServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ReadOnlyPath.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// The card's cream, and how much of the 1280 x 720 screen it covers at least.
constexpr unsigned long kCardCream = 0xfbf3e4;
constexpr int kCardPixels = 150000;

class StartFailureWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/install-deps.sh --tests)";
        if (OnPath("zenity")) GTEST_SKIP() << "the system's message box would be shown instead";
        ASSERT_TRUE(m_x.Start(m_screen)) << "no X server of our own to reach";
    }
    void TearDown() override {
        m_screen.Close();
        m_x.Stop();
    }

    XServer m_x;
    XScreen m_screen;
};

TEST_F(StartFailureWindowTest, TheReasonIsShownInTheGamesOwnWindowAndQuitEndsTheRun) {
    struct Case {
        const char* name;
        // Prepares the folder and returns the data folder to start on.
        std::function<std::string(const std::string& dir)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"the store is a folder",
         [](const std::string& d) {
             std::filesystem::create_directory(d + "/settings.db");
             return d;
         },
         "it is a folder, not a file"},
        {"the store links to a device",
         [](const std::string& d) {
             std::filesystem::create_symlink("/dev/null", d + "/settings.db");
             return d;
         },
         "not a plain file"},
        {"the data folder is a file",
         [](const std::string& d) {
             std::ofstream(d + "/data") << "not a folder";
             return d + "/data";
         },
         "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("daybrew-start-failure");
        const std::string data = c.prepare(dir.path());
        ChildProcess game(
            {DAYBREW_EXE, "--windowed", "--data-dir", data, "--lang", "English"},
            {"DISPLAY=" + m_x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        ASSERT_FALSE(game.WaitForLine("start-up failure shown in the game's window").empty())
            << "the game ended without showing why";
        EXPECT_GT(m_screen.CountColour(0, 0, 1280, 720, kCardCream), kCardPixels);

        // The Quit button, 290 canvas units below the middle of the 1080-unit-high canvas.
        ASSERT_TRUE(m_x.Xdo("Daybrew",
                            "xdotool mousemove --window $w $((WIDTH / 2)) "
                            "$((HEIGHT / 2 + HEIGHT * 290 / 1080)) click 1"));
        EXPECT_EQ(game.WaitForExit(10s), 1) << "Quit ends the run as a failed start";
        EXPECT_NE(game.RestOfErrors().find(c.reason), std::string::npos);
    }
}

// A read-only folder that holds no store yet has nothing to read: the start is refused, shown.
TEST_F(StartFailureWindowTest, AReadOnlyFolderWithNoStoreIsShownToo) {
    TempDir dir("daybrew-start-failure");
    ReadOnlyPath readOnly(dir.path());
    if (!readOnly.Done()) GTEST_SKIP() << "this file system cannot be made read-only";
    ChildProcess game({DAYBREW_EXE, "--windowed", "--data-dir", dir.path(), "--lang", "English"},
                      {"DISPLAY=" + m_x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    ASSERT_FALSE(game.WaitForLine("start-up failure shown in the game's window").empty())
        << "the game ended without showing why";
    EXPECT_GT(m_screen.CountColour(0, 0, 1280, 720, kCardCream), kCardPixels);
    ASSERT_TRUE(m_x.Xdo("Daybrew", "xdotool windowclose $w || xdotool key --window $w alt+F4"));
    EXPECT_EQ(game.WaitForExit(10s), 1);
}

}  // namespace
