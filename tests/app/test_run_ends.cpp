// The real program run as a player or a script would, without the automation driver: it ends
// cleanly when told to, and refuses to run a window that nobody can see.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

struct SignalCase {
    const char* name;
    int signal;
};

class HeadlessRunStops : public testing::TestWithParam<SignalCase> {};

TEST_P(HeadlessRunStops, OnTheSignalWithAMessageAndExitCodeZero) {
    const TempDir data("daybrew-signal");
    ChildProcess run({DAYBREW_EXE, "--headless", "--data-dir", data.path()});
    ASSERT_TRUE(run.Started());
    // The first scene is loaded once the run is under way.
    ASSERT_FALSE(run.WaitForLine("loading scene").empty()) << "the run ended before its scene";
    ASSERT_EQ(::kill(run.pid(), GetParam().signal), 0);
    EXPECT_EQ(run.WaitForExit(30s), 0);
    const std::string said = run.RestOfErrors();
    EXPECT_NE(said.find(std::string(GetParam().name) + " received"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessRunStops,
                         testing::Values(SignalCase{"SIGTERM", SIGTERM},
                                         SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DisplayCase {
    const char* name;
    const char* display;  // empty: none set
    const char* says;
};

class WindowedRunWithoutADisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(WindowedRunWithoutADisplay, EndsAtOnceWithAMessageAndAFailingExitCode) {
    const TempDir data("daybrew-nodisplay");
    // No video driver chosen and no Wayland: only X11 could show the window.
    ChildProcess run(
        {DAYBREW_EXE, "--windowed", "--data-dir", data.path()},
        {"SDL_VIDEODRIVER=", "WAYLAND_DISPLAY=", std::string("DISPLAY=") + GetParam().display});
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(run.WaitForExit(30s), 1);
    const std::string said = run.RestOfErrors();
    EXPECT_NE(said.find("no display to open the window on"), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowedRunWithoutADisplay,
    testing::Values(DisplayCase{"Unset", "", "DISPLAY is not set"},
                    // A display number no X server on a test machine listens on.
                    DisplayCase{"Unreachable", ":64999", "DISPLAY=:64999 cannot be reached"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
