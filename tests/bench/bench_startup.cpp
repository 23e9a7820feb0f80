// Start-up of the real program: process start to the first answer of the automation driver.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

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
// and the start button shown, with its fonts and pictures loaded.
void BM_StartupToTitleReady(benchmark::State& state) {
    char pattern[] = "/tmp/daybrew-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::string script;
    for (int i = 0; i < 600; ++i) script += "step 0.0166667\\nget Btn_Start\\n";
    const std::string cmd =
        "printf '" + script + "quit\\n' | SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
        DAYBREW_EXE + " --headless --automation --data-dir " + dir + " 2>/dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = popen(cmd.c_str(), "r");
        char line[1 << 16];
        bool ready = false;
        while (pipe && std::fgets(line, sizeof line, pipe))
            if (std::string(line).find("\"shown\":true") != std::string::npos) {
                ready = true;
                break;
            }
        const auto seen = std::chrono::steady_clock::now();
        if (pipe) pclose(pipe);
        if (!ready) {
            state.SkipWithError("the title never showed its start button");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(seen - start).count());
    }
    std::system(("rm -rf " + dir).c_str());
}
BENCHMARK(BM_StartupToTitleReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
