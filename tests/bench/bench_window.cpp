// The real program in a real window (under Xvfb where there is no display): process start to
// the first title frame, against the headless start measured in the same run; the CPU a still and
// an animated screen cost while nobody touches them; and the peak memory of a windowed run from
// the title into the lobby.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One run of the program with its standard error on a pipe, ended when it goes out of scope.
class Program {
public:
    explicit Program(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_err = fdopen(fds[0], "r");
    }
    ~Program() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_err) std::fclose(m_err);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Reads its log until a line holds `text`; false when it ends first.
    bool WaitForLog(const std::string& text) {
        char line[4096];
        while (m_err && std::fgets(line, sizeof line, m_err))
            if (std::string(line).find(text) != std::string::npos) return true;
        return false;
    }
    // CPU seconds it has used so far (user and system).
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), {});
        const auto close = all.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream fields(all.substr(close + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    // Its peak resident memory in MB.
    double PeakMegabytes() const {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        return 0;
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    FILE* m_err = nullptr;
};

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
void TapStart(const Program& program) {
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

void BM_WindowedStartToFirstFrame(benchmark::State& state) {
    if (!NeedDisplay(state)) return;
    double windowed = 0, headless = 0;
    int runs = 0;
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        const auto start = Clock::now();
        Program program(Windowed(dir.path()));
        if (!program.WaitForLog("first frame shown")) {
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
// swaying sign, steam, a cat), and the lobby with a customer waiting (still but for the clock).
void BM_IdleCpu(benchmark::State& state, bool lobby) {
    if (!NeedDisplay(state)) return;
    constexpr double kSeconds = 4;
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        Program program(Windowed(dir.path()));
        if (!program.WaitForLog("first frame shown")) {
            state.SkipWithError("no first frame");
            break;
        }
        // Let the catalog arrive and the start-up work settle.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (lobby) {
            TapStart(program);
            std::this_thread::sleep_for(std::chrono::seconds(8));  // the customer walks in
        }
        const double before = program.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
        const double used = program.CpuSeconds() - before;
        state.SetIterationTime(kSeconds);
        state.counters["cpu_percent"] = 100 * used / kSeconds;
        state.counters["peak_mb"] = program.PeakMegabytes();
    }
}
BENCHMARK_CAPTURE(BM_IdleCpu, animated_title, false)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleCpu, still_lobby, true)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
