// The real program in a real window (under Xvfb where there is no display): process start to
// the first title frame, against the headless start measured in the same run; the CPU a still and
// an animated screen cost while nobody touches them; and the peak memory of a windowed run from
// the title into the lobby.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Windowed(const std::string& dir) {
    return {DAYBREW_EXE, "--windowed", "--data-dir", dir};
}

bool NeedDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("no display (tools/bench.sh runs these under Xvfb)");
    for (auto _ : state) {
    }
    return false;
}

// Taps the title's start button through the X server, as a player's click.
void TapStart(const ChildProcess& program) {
    // The button sits at the middle of the window, 395 of 1080 canvas units below its centre.
    const std::string cmd = "xdotool search --sync --pid " + std::to_string(program.pid()) +
                            " --onlyvisible --name Daybrew getwindowgeometry --shell >/dev/null "
                            "2>&1 && w=$(xdotool search --pid " +
                            std::to_string(program.pid()) +
                            " --onlyvisible --name Daybrew | head -1) && eval $(xdotool "
                            "getwindowgeometry --shell $w) && xdotool mousemove --window $w "
                            "$((WIDTH / 2)) $((HEIGHT / 2 + HEIGHT * 395 / 1080)) click 1";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "xdotool could not tap the title\n");
}

// Takes the customer's order with Enter, as a player at a keyboard, into the first place.
void TakeOrder(const ChildProcess& program) {
    const std::string cmd = "w=$(xdotool search --pid " + std::to_string(program.pid()) +
                            " --onlyvisible --name Daybrew | head -1) && xdotool windowfocus "
                            "--sync $w key Return";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "xdotool could not take the order\n");
}

void BM_WindowedStartToFirstFrame(benchmark::State& state) {
    if (!NeedDisplay(state)) return;
    double windowed = 0, headless = 0;
    int runs = 0;
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        const auto start = Clock::now();
        ChildProcess program(Windowed(dir.path()));
        if (program.WaitForLine("first frame shown").empty()) {
            state.SkipWithError("no first frame");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        windowed += seconds;
        // The reference: the same program, headless, to its first answer.
        const TempDir other("daybrew-bench");
        const auto again = Clock::now();
        const std::string cmd = std::string("printf 'step 0\\n' | ") + DAYBREW_EXE +
                                " --headless --automation --data-dir " + other.path() +
                                " 2>/dev/null | head -1 >/dev/null";
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the headless start failed");
            break;
        }
        headless += std::chrono::duration<double>(Clock::now() - again).count();
        ++runs;
    }
    if (runs > 0) {
        state.counters["windowed_ms"] = 1000 * windowed / runs;
        state.counters["headless_ms"] = 1000 * headless / runs;
        state.counters["windowed_per_headless"] = windowed / headless;
    }
}
BENCHMARK(BM_WindowedStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// CPU over a few seconds of a screen nobody touches, in % of one core: the animated title (a
// swaying sign, steam, a cat), the lobby with a customer waiting (breathing and blinking), and
// the first place of the work area on day 1 (no countdown), with the lobby's customer behind it.
enum class Screen { Title, Lobby, Place };

void BM_IdleCpu(benchmark::State& state, Screen screen) {
    if (!NeedDisplay(state)) return;
    constexpr double kSeconds = 4;
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        ChildProcess program(Windowed(dir.path()));
        if (program.WaitForLine("first frame shown").empty()) {
            state.SkipWithError("no first frame");
            break;
        }
        // Let the catalog arrive and the start-up work settle.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (screen != Screen::Title) {
            TapStart(program);
            std::this_thread::sleep_for(std::chrono::seconds(8));  // the customer walks in
        }
        if (screen == Screen::Place) {
            TakeOrder(program);
            std::this_thread::sleep_for(std::chrono::seconds(2));  // the place slides in
        }
        const double before = program.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
        const double used = program.CpuSeconds() - before;
        state.SetIterationTime(kSeconds);
        state.counters["cpu_percent"] = 100 * used / kSeconds;
        state.counters["peak_mb"] = program.PeakMegabytes();
    }
}
BENCHMARK_CAPTURE(BM_IdleCpu, animated_title, Screen::Title)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleCpu, still_lobby, Screen::Lobby)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleCpu, still_place, Screen::Place)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
