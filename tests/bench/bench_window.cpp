// The real program in a real window (under Xvfb where there is no display): process start to
// the first title frame, against the headless start measured in the same run, and to a title
// that takes the player's tap on its start button; the CPU a still and an animated screen cost
// while nobody touches them; the CPU a station at work costs per frame, seen from outside the
// program; and the peak memory of a windowed run drawn through every screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "engine/Log.h"
#include "platform/SettingsStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DriverProcess.h"
#include "tests/support/DriverSession.h"
#include "tests/support/Gesture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowHand.h"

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

// Process start to a title the player can use: the start button drawn and taking a click. A
// player clicking where the button will be, again and again from the moment the window shows,
// is the probe: the time is when the click that was taken loaded the game scene.
void BM_WindowedStartToPlayableTitle(benchmark::State& state) {
    if (!NeedDisplay(state)) return;
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        const auto start = Clock::now();
        ChildProcess program(Windowed(dir.path()));
        const std::string pid = std::to_string(program.pid());
        // The button sits at the middle of the window, 395 of 1080 canvas units below its centre.
        ChildProcess player(
            {"/bin/bash", "-c",
             // Searched for without --sync, which polls only twice a second.
             "until w=$(xdotool search --pid " + pid +
                 " --onlyvisible --name Daybrew 2>/dev/null | head -1) && [ -n \"$w\" ]; do "
                 "sleep 0.002; done; eval $(xdotool getwindowgeometry --shell $w) && for i in "
                 "$(seq 4000); do xdotool mousemove --window $w $((WIDTH / 2)) $((HEIGHT / 2 "
                 "+ HEIGHT * 395 / 1080)) click 1; done"});
        if (program.WaitForLine("loading scene Game").empty()) {
            state.SkipWithError("the title never took the click");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_WindowedStartToPlayableTitle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The peak memory of a windowed run drawn through every screen: the title, the lobby, the five
// places, the full-screen ad at a settlement from day 3, the shop's four tabs, the menu book and
// the rewarded card (the banner runs throughout). The run is driven through the automation
// driver with its window open; each screen is drawn by the window's renderer as a screenshot.
void BM_WindowedPeakMemoryEveryScreen(benchmark::State& state) {
    if (!NeedDisplay(state)) return;
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        {
            std::string error;
            auto store = SettingsStore::Open(dir.path(), &error);
            SaveData save;
            save.Init();
            save.day = 3;
            if (!store || !store->SetString("data", SaveDataCodec::ToText(save))) {
                state.SkipWithError(("no store: " + error).c_str());
                break;
            }
        }
        DriverProcess program(DAYBREW_EXE, dir.path(), {"--seed", "7"}, true);
        const std::string shot = dir.path() + "/screen.png";
        std::string missed;
        auto run = [&](const std::string& command) {
            nlohmann::json answer = program.Execute(command);
            if (missed.empty() && (!answer.is_object() || answer.value("ok", false) != true))
                missed = command;
            return answer;
        };
        auto shown = [&](const std::string& name) {
            return program.Execute("get " + name).value("shown", false);
        };
        auto until = [&](const std::string& name, int quarters) {
            for (int i = 0; i < quarters && !shown(name); ++i) program.Execute("step 0.25");
            if (missed.empty() && !shown(name)) missed = "waiting for " + name;
        };
        auto draw = [&] { run("screenshot " + shot); };

        for (int i = 0; i < 200 && !shown("Btn_Start"); ++i) {
            program.Execute("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        draw();
        run("tap Btn_Start");
        for (int order = 0; order < 4; ++order) {
            until("Btn_OK", 120);
            draw();
            run("tap Btn_OK");
            run("step 0.3");
            for (int place = 1; place <= 4; ++place) {
                if (order == 0) draw();
                run("tap Btn_Next");
                run("step 0.3");
            }
            if (order == 0) draw();
            run("tap Btn_Serve");
        }
        until("Btn_AdClose", 120);
        draw();
        run("tap Btn_AdClose");
        until("Btn_NextDay", 120);
        draw();
        run("tap Btn_NextDay");
        run("step 0.1");
        for (const char* tab : {"Toggle", "Toggle_Menu", "Toggle_Tool", "Toggle_Deco"}) {
            run(std::string("tap ") + tab);
            run("step 0.1");
            draw();
        }
        run("tap Btn_NextDay");
        until("Btn_OK", 120);  // the next day's first customer is at the counter
        run("tap Btn_MenuBook");
        run("step 0.1");
        draw();
        run("tap Btn_BookClose");
        run("step 0.1");
        run("tap Btn_Ad");
        run("step 0.1");
        run("tap Btn_Confirm");
        run("step 0.1");
        draw();
        if (!missed.empty()) {
            state.SkipWithError(("the tour stopped at: " + missed).c_str());
            break;
        }
        std::ifstream status("/proc/" + std::to_string(program.Pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0)
                state.counters["peak_mb"] = std::stod(line.substr(6)) / 1024.0;
    }
}
BENCHMARK(BM_WindowedPeakMemoryEveryScreen)->Unit(benchmark::kSecond)->Iterations(1);

// CPU over a few seconds of a screen nobody touches, in % of one core: the animated title (a
// swaying sign, steam, a cat), the lobby with a customer waiting (breathing and blinking), and
// the first place of the work area on day 1 (no countdown), with the lobby's customer behind it,
// for a player past the first order's guide; and the lobby of a new player's very first order,
// with the guide's hand bobbing over the order button.
enum class Screen { Title, Lobby, Place, GuidedLobby };

void BM_IdleCpu(benchmark::State& state, Screen screen) {
    if (!NeedDisplay(state)) return;
    constexpr double kSeconds = 4;
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        if (screen != Screen::GuidedLobby) {
            std::string error;
            auto store = SettingsStore::Open(dir.path(), &error);
            if (!store || !store->SetFloat("sGuide", 1)) {
                state.SkipWithError(("no store: " + error).c_str());
                break;
            }
        }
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
BENCHMARK_CAPTURE(BM_IdleCpu, guided_lobby, Screen::GuidedLobby)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

namespace {

// A station at work, measured from outside the program: the real program in a window (the
// software renderer on Xvfb, 1280 x 720), played by real clicks, drags and keys to a station
// and set to work there, and the CPU time all its threads take while the station works, per
// 1/60 s: a screen in motion is drawn 60 times a second. A headless twin played the same way
// tells where the window's objects are.
struct BusyStation {
    int place;  // the work area's place the station stands at
    std::vector<Gesture> gestures;
    float seconds;  // how long it is watched once at work
};

// CPU nanoseconds each thread of `pid` has run so far, by thread id.
std::map<std::string, double> ThreadCpu(pid_t pid) {
    std::map<std::string, double> threads;
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        if (stat >> ns) threads[task.path().filename().string()] = ns;
    }
    return threads;
}

// The CPU microseconds a thread takes per frame when all it does is sleep to the next of 60 frame
// deadlines a second, for `seconds`: the part of a frame's figure that is the machine's cost of
// waking a thread (large under a virtual machine's timers), not the program's work.
double WakeFloorUs(float seconds) {
    const auto own = [] {
        std::ifstream stat("/proc/thread-self/schedstat");
        double ns = 0;
        stat >> ns;
        return ns;
    };
    const int frames = std::max(1, static_cast<int>(seconds * 60));
    const double was = own();
    auto next = Clock::now();
    for (int i = 0; i < frames; ++i) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return (own() - was) / frames / 1e3;
}

// The save owns every station, every fruit, caramel, green tea and chocolate chips, in English,
// past the first order's guide.
bool PrepareStore(const std::string& dir, std::string* text, std::string* error) {
    SaveData save;
    save.Init();
    for (int tool : {100, 101, 102, 103, 104}) save.toolDic.Set(tool, 3);
    save.ingrList = {35, 3, 5, 7, 9, 11, 13, 18, 26, 38};
    *text = SaveDataCodec::ToText(save);
    auto store = SettingsStore::Open(dir, error);
    return store && store->SetString("data", *text) && store->SetString("lang", "English") &&
           store->SetFloat("sGuide", 1);
}

void BM_WindowedBusyStation(benchmark::State& state, const BusyStation& busy) {
    if (!NeedDisplay(state)) return;
    Log::SetLevel(Log::Level::Error);
    for (auto _ : state) {
        const TempDir dir("daybrew-bench");
        std::string save, error;
        if (!PrepareStore(dir.path(), &save, &error)) {
            state.SkipWithError(("no store: " + error).c_str());
            break;
        }
        DriverSession twin(7);
        bool launched = twin.Launch(&error);
        if (launched) {
            twin.Execute("setstr data " + save);
            twin.Stop();
            launched = twin.Launch(&error) && twin.WaitForStart();
        }
        ChildProcess program(Windowed(dir.path()),
                             {std::string("DISPLAY=") + std::getenv("DISPLAY"),
                              "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        if (!launched || program.WaitForLine("first frame shown").empty()) {
            state.SkipWithError(launched ? "no first frame" : error.c_str());
            break;
        }
        const WindowHand hand(program.pid());
        std::string missing;
        auto where = [&](const std::string& name) {
            const nlohmann::json answer = twin.Execute("get " + name);
            if (answer["ok"] == true) return answer["position"];
            if (missing.empty()) missing = name;
            return nlohmann::json{{"x", 0.f}, {"y", 0.f}};
        };

        // The day starts and the first customer's order is taken, in both.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the catalog arrives
        hand.Click(where("Btn_Start"));
        twin.Execute("tap Btn_Start");
        twin.StepUntilShown("Btn_OK", 20);
        twin.Execute("tap Btn_OK");
        twin.Execute("step 0.5");
        std::this_thread::sleep_for(std::chrono::seconds(8));  // the customer walks in and asks
        hand.Key("Return");
        std::this_thread::sleep_for(std::chrono::seconds(1));

        // On to the station's place, each slide played out.
        for (int i = 0; i < busy.place; ++i) {
            twin.Execute("tap Btn_Next");
            twin.Execute("step 0.5");
            hand.Key("Right");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }

        // The station set to work by the same gestures in both.
        bool played = true;
        for (const Gesture& g : busy.gestures) {
            switch (g.kind) {
                case Gesture::Kind::Tap:
                    played = hand.Click(where(g.from)) && played;
                    twin.Execute("tap " + g.from);
                    break;
                case Gesture::Kind::Drag: {
                    // A drop place may show only once something is held.
                    const nlohmann::json from = where(g.from);
                    twin.Execute("down " + g.from);
                    twin.Execute("step 0.1");
                    const nlohmann::json to = where(g.to);
                    for (const std::string& command :
                         {"move " + g.to, std::string("step 0.1"), std::string("up")})
                        twin.Execute(command);
                    played = hand.Drag(from, to) && played;
                    break;
                }
                case Gesture::Kind::Wait:
                    twin.Execute("step " + std::to_string(g.seconds));
                    std::this_thread::sleep_for(std::chrono::duration<float>(g.seconds));
                    break;
            }
        }
        if (!missing.empty() || !played) {
            state.SkipWithError(missing.empty() ? "xdotool could not play a gesture"
                                                : ("nothing to play on: " + missing).c_str());
            break;
        }

        // The CPU the whole program takes while the station works, and its main thread's share;
        // beside it, what a thread that does nothing but wake for every frame costs this machine.
        const auto before = ThreadCpu(program.pid());
        const auto start = Clock::now();
        double floorUs = 0;
        std::thread floor([&] { floorUs = WakeFloorUs(busy.seconds); });
        floor.join();
        const auto after = ThreadCpu(program.pid());
        const double frames = std::chrono::duration<double>(Clock::now() - start).count() * 60;
        double all = 0;
        for (const auto& [thread, ns] : after) {
            const auto was = before.find(thread);
            all += ns - (was == before.end() ? 0 : was->second);
        }
        const std::string main = std::to_string(program.pid());
        const double mainNs =
            after.count(main) && before.count(main) ? after.at(main) - before.at(main) : 0;
        state.SetIterationTime(all / frames / 1e9);
        state.counters["main_thread_us"] = mainNs / frames / 1e3;
        state.counters["wake_floor_us"] = floorUs;
    }
}

constexpr const char* kFruitsAt = "Game/P_Making/Place_0/Frige/Fruits/";
constexpr const char* kCupAt = "Game/P_Making/Cup";
constexpr const char* kDispenserDrop = "Game/P_Making/Place_3/Drop_Dispenser";

// The blender running a strawberry; a bottle of chocolate chips sprinkling over the cup; the
// dispenser pouring, a shot running and the wand steaming the pitcher's milk at once; and a
// place where nothing moves, for the floor of the figure.
const BusyStation kBlending{
    0,
    {Tap("Frige"), Wait(0.3f), Drag(std::string(kFruitsAt) + "3", "Drop_Mixer"), Wait(1),
     Tap("MixerBtn"), Wait(0.3f)},
    3};
const BusyStation kSprinkle{
    4, {Drag("Game/P_Making/Place_4/Row/Topping_38", "Drop_Topping"), Wait(0.3f)}, 1.2f};
const BusyStation kCoffee{3,
                          {Drag("Steam", kDispenserDrop), Tap("D_R"), Tap("D_Drink"), Wait(5),
                           Drag("Steam", "Drop_Stream"), Tap("Btn_Steam"), Tap("Btn_Coffee_0"),
                           Drag(kCupAt, kDispenserDrop), Tap("D_Drink"), Wait(0.3f)},
                          2};
const BusyStation kStill{3, {Wait(1)}, 2};

BENCHMARK_CAPTURE(BM_WindowedBusyStation, blending, kBlending)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_WindowedBusyStation, sprinkle, kSprinkle)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_WindowedBusyStation, coffee_and_drink, kCoffee)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_WindowedBusyStation, still_place, kStill)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
