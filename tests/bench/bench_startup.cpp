// Start-up and quit of the real program: process start to the first answer of the automation
// driver and to a title ready to play, and the answer to `quit` to the program's exit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/DriverProcess.h"
#include "tests/support/TempDir.h"

namespace {

void BM_StartupToFirstAnswer(benchmark::State& state) {
    char pattern[] = "/tmp/daybrew-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                            DAYBREW_EXE + " --headless --automation --data-dir " + dir +
                            " 2>/dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = popen(("printf 'step 0\\n' | " + cmd).c_str(), "r");
        char line[4096];
        const bool answered = pipe && std::fgets(line, sizeof line, pipe) != nullptr;
        const auto first = std::chrono::steady_clock::now();
        if (pipe) pclose(pipe);
        if (!answered) {
            state.SkipWithError("no answer from daybrew");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
    }
    std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_StartupToFirstAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Process start to a title that is ready to play: the catalog fetched from the bundled endpoint
// and the start button shown, with its fonts and pictures loaded. The catalog arrives from a
// worker thread in real time, so the title is watched as a player would: a frame every 1/60 s of
// real time, not game time sent ahead of it.
void BM_StartupToTitleReady(benchmark::State& state) {
    const TempDir dir("daybrew-bench");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        DriverProcess program(DAYBREW_EXE, dir.path());
        bool ready = false;
        for (auto frame = start; !ready && frame - start < std::chrono::seconds(10);) {
            program.Execute("step 0.0166667");
            const nlohmann::json button = program.Execute("get Btn_Start");
            if (button.is_discarded() || button.is_null()) break;
            ready = button.value("shown", false);
            frame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(frame);
        }
        const auto seen = std::chrono::steady_clock::now();
        if (!ready) {
            state.SkipWithError("the title never showed its start button");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(seen - start).count());
    }
}
BENCHMARK(BM_StartupToTitleReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the answer to `quit` to the program's exit: at the title, and after a first day played
// to its settlement (empty cups: what is measured is the quit, not the play). The program then
// has written the save after every serve and at the settlement; all of it is committed already.
void BM_QuitAnswerToExit(benchmark::State& state, bool afterADay) {
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        DriverProcess program(DAYBREW_EXE, dir.path(), {"--seed", "7"});
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto shown = [&](const char* name) {
            return program.Execute(std::string("get ") + name).value("shown", false);
        };
        while (!shown("Btn_Start") && std::chrono::steady_clock::now() < until) {
            program.Execute("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        bool played = true;
        if (afterADay) {
            program.Execute("tap Btn_Start");
            for (int order = 0; order < 4 && played; ++order) {
                for (int i = 0; i < 120 && !shown("Btn_OK"); ++i) program.Execute("step 0.25");
                played = program.Execute("tap Btn_OK").value("ok", false);
                for (int place = 1; place <= 4; ++place) program.Execute("tap Btn_Next");
                program.Execute("tap Btn_Serve");
            }
            for (int i = 0; i < 120 && played && !shown("Btn_NextDay"); ++i)
                program.Execute("step 0.25");
            played = played && shown("Btn_NextDay");
        }
        if (!played || !shown(afterADay ? "Btn_NextDay" : "Btn_Start")) {
            state.SkipWithError("the program never reached the screen to quit from");
            break;
        }
        const nlohmann::json answer = program.Execute("quit");
        const auto answered = std::chrono::steady_clock::now();
        const int code = program.WaitForExit();
        const auto ended = std::chrono::steady_clock::now();
        if (answer.value("ok", false) != true || code != 0) {
            state.SkipWithError("the quit was not answered, or the program failed");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(ended - answered).count());
    }
}
BENCHMARK_CAPTURE(BM_QuitAnswerToExit, at_the_title, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_QuitAnswerToExit, after_a_day, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
