// A whole day played by the automation driver in headless mode, against the game time it covers;
// and the per-frame cost of the game scene in the lobby, in the work area and at its busiest
// stations: the simulation step alone (a headless frame draws nothing), and the step drawn
// through the window's renderer (software on a display without graphics hardware, as Xvfb).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/SaveData.h"
#include "data/SaveDataCodec.h"
#include "engine/GameClock.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/physics/Physics2D.h"
#include "platform/SdlPlatform.h"
#include "service/Mixer.h"
#include "tests/support/Barista.h"
#include "tests/support/DriverSession.h"

namespace {

// A session that is quiet on the log, so the figures are not the cost of printing.
struct Session : DriverSession {
    Session() : DriverSession(11) {
        Log::SetLevel(Log::Level::Error);
        std::string error;
        if (!Launch(&error)) std::abort();
    }
};

// How the day's four orders are served: each drink made to its recipe by the gestures of a
// player who knows them all (the figure that counts), or empty cups served at once.
enum class Serving { ToRecipes, EmptyCups };

// A new player's first day from the title's start button to the settlement, against the game
// time it covers. Made to the recipes, every serve must grade S, or the day measured another one.
void BM_WholeDayHeadless(benchmark::State& state, Serving serving) {
    double gameSeconds = 0, wallSeconds = 0;
    int commands = 0;
    for (auto _ : state) {
        Session s;
        bool refused = false;
        Barista barista([&](const std::string& command) {
            ++commands;
            nlohmann::json answer = s.driver->Execute(command);
            refused = refused || answer["ok"] != true;
            return answer;
        });
        if (!s.WaitForStart()) {
            state.SkipWithError("the title never offered the start");
            break;
        }
        const double start = GameClock::time();
        const auto wallStart = std::chrono::steady_clock::now();
        s.driver->Execute("tap Btn_Start");
        bool allS = true;
        for (int order = 0; order < 4; ++order) {
            s.StepUntilShown("Btn_OK", 30);
            s.driver->Execute("tap Btn_OK");
            if (serving == Serving::ToRecipes) {
                barista.MakeAndServe(Barista::OrderedUnits(s.driver->Execute("state")));
                allS = allS && s.driver->Execute("state")["grade"] == "S";
            } else {
                for (int place = 1; place <= 4; ++place) s.driver->Execute("tap Btn_Next");
                s.driver->Execute("tap Btn_Serve");
            }
        }
        if (!s.StepUntilShown("Btn_NextDay", 30)) {
            state.SkipWithError("the day did not end");
            break;
        }
        gameSeconds += GameClock::time() - start;
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (refused || !allS) {
            state.SkipWithError(refused ? "a gesture was refused" : "a drink graded below S");
            break;
        }
    }
    const auto days = static_cast<double>(state.iterations());
    state.counters["game_s_per_day"] = gameSeconds / days;
    state.counters["faster_than_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["commands_per_day"] = commands / days;
}
BENCHMARK_CAPTURE(BM_WholeDayHeadless, to_recipes, Serving::ToRecipes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WholeDayHeadless, empty_cups, Serving::EmptyCups)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What one timed frame covers: the simulation step alone, or the step and its drawing in a window.
enum class Frames { Stepped, Drawn };

// Times one frame of the session's scene per iteration. A drawn frame goes through a window of
// the game's size (1280 x 720, presents not held to the display's refresh) opened beside the
// headless session; the frame before timing starts draws every picture once, as the first frame
// of play does.
void TimeFrames(benchmark::State& state, Session& s, Frames frames) {
    std::unique_ptr<Renderer> window;
    if (frames == Frames::Drawn) {
        std::string error;
        Renderer::Config config;
        config.vsync = false;
        if (std::getenv("DISPLAY")) window = SdlPlatform::CreateRenderer(config, &error);
        if (!window) {
            state.SkipWithError(std::getenv("DISPLAY") ? error.c_str()
                                                       : "no display (tools/bench.sh runs these "
                                                         "under Xvfb)");
            for (auto _ : state) {
            }
            return;
        }
        window->RenderFrame(s.app->world());
        state.SetLabel(window->DriverName());
    }
    for (auto _ : state) {
        s.app->Frame(App::kFixedStep);
        if (window) {
            window->PumpEvents();
            window->RenderFrame(s.app->world());
        }
    }
}

// One frame of the game scene, at the counter with a customer waiting, or at a work place.
void FrameOfGameScene(benchmark::State& state, bool workArea, Frames frames) {
    Session s;
    if (!s.ToFirstOrder()) {
        state.SkipWithError("no first order");
        return;
    }
    if (workArea) {
        s.driver->Execute("tap Btn_OK");
        for (int place = 1; place <= 3; ++place) s.driver->Execute("tap Btn_Next");
    }
    TimeFrames(state, s, frames);
}
void BM_GameSceneFrameLobby(benchmark::State& state, Frames frames) {
    FrameOfGameScene(state, false, frames);
}
void BM_GameSceneFrameWorkArea(benchmark::State& state, Frames frames) {
    FrameOfGameScene(state, true, frames);
}
BENCHMARK_CAPTURE(BM_GameSceneFrameLobby, step, Frames::Stepped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrameLobby, drawn, Frames::Drawn)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrameWorkArea, step, Frames::Stepped)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameSceneFrameWorkArea, drawn, Frames::Drawn)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One frame of "Ice & Fruits" while the pieces of two fruits and a load of ice settle: a kiwi in
// the blender, a strawberry falling into the cup and the scoop's ice tumbling in after the kiwi.
// Restarts the session on a save owning `tools` (id and level) and `ingredients`, whose only
// order is the barista's pick, and plays to its first order.
bool StartOnTheFreeChoice(Session& s, const std::vector<std::pair<int, int>>& tools,
                          const std::vector<std::int32_t>& ingredients) {
    SaveData save;
    save.Init();
    for (const auto& [tool, level] : tools) save.toolDic.Set(tool, level);
    save.ingrList = ingredients;
    save.coffeeList.push_back(1010);
    save.cntDic.Add(1010, 0);
    save.weightDic.Clear();
    save.weightDic.Add(1010, 10.0);
    s.driver->Execute("setstr data " + SaveDataCodec::ToText(save));
    s.Stop();
    std::string error;
    return s.Launch(&error) && s.ToFirstOrder();
}

// The save owns the fridge, the blender and the fruits, and orders only the barista's pick.
void BM_GameSceneFrameIceAndFruitsSettling(benchmark::State& state, Frames frames) {
    Session s;
    if (!StartOnTheFreeChoice(s, {{100, 3}, {101, 3}}, {35, 3, 9})) {
        state.SkipWithError("no first order");
        return;
    }
    auto drag = [&](const std::string& from, const std::string& to, float settle) {
        for (const std::string& command : {"down " + from, std::string("step 0.1"), "move " + to,
                                           std::string("step 0.1"), std::string("up")})
            s.driver->Execute(command);
        s.driver->Execute("step " + std::to_string(settle));
    };
    const std::string fruits = "Game/P_Making/Place_0/Frige/Fruits/";
    s.driver->Execute("tap Btn_OK");
    s.driver->Execute("tap Frige");
    drag(fruits + "9", "Drop_Mixer", 0.75f);
    drag(fruits + "3", "Drop_Cup", 0.75f);
    drag("Scoop", "Drop_Mixer", 0);
    const nlohmann::json made = s.driver->Execute("state");
    if (made["cup"]["list"] != nlohmann::json({3}) ||
        made["mixer"]["list"] != nlohmann::json({9, 1})) {
        state.SkipWithError("the fruit and the ice did not go in");
        return;
    }
    TimeFrames(state, s, frames);
    if (auto* physics = s.app->world().System<Physics2D>())
        state.counters["bodies"] = static_cast<double>(physics->BodyCount());
}
// A second of frames from the moment the ice is let go: everything is still falling.
BENCHMARK_CAPTURE(BM_GameSceneFrameIceAndFruitsSettling, step, Frames::Stepped)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_GameSceneFrameIceAndFruitsSettling, drawn, Frames::Drawn)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);

// One frame of "Ice & Fruits" while the blender runs a strawberry.
void BM_GameSceneFrameBlending(benchmark::State& state, Frames frames) {
    Session s;
    if (!StartOnTheFreeChoice(s, {{100, 3}, {101, 3}}, {35, 3})) {
        state.SkipWithError("no first order");
        return;
    }
    for (const char* command :
         {"tap Btn_OK", "tap Frige", "step 0.3", "down Game/P_Making/Place_0/Frige/Fruits/3",
          "step 0.1", "move Drop_Mixer", "step 0.1", "up", "step 1", "tap MixerBtn", "step 0.3"})
        s.driver->Execute(command);
    const nlohmann::json mixer = s.driver->Execute("state")["mixer"];
    if (mixer["list"] != nlohmann::json({3}) ||
        mixer["status"] != static_cast<int>(MixerStatus::BLENDING)) {
        state.SkipWithError("the blender is not running a strawberry");
        return;
    }
    TimeFrames(state, s, frames);
}
// Three seconds of frames: the blender runs throughout.
BENCHMARK_CAPTURE(BM_GameSceneFrameBlending, step, Frames::Stepped)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(180);
BENCHMARK_CAPTURE(BM_GameSceneFrameBlending, drawn, Frames::Drawn)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(180);

}  // namespace

namespace {

// The busiest frames of the stations. At "Coffee & Drink": the dispenser pouring into the cup,
// a shot running from the port and the wand steaming a pitcher of milk, with its clouds. At
// "Toppings": a rainbow bottle sprinkling over the cup, its pieces falling. The save owns what
// they need.
bool StartAtPlace(Session& s, int place) {
    if (!StartOnTheFreeChoice(s, {{102, 2}, {103, 3}}, {35, 39})) return false;
    // Each move slides its place in; the gestures wait for it, as a player does.
    s.driver->Execute("tap Btn_OK");
    s.driver->Execute("step 0.3");
    for (int i = 0; i < place; ++i) {
        s.driver->Execute("tap Btn_Next");
        s.driver->Execute("step 0.3");
    }
    return true;
}

void Run(Session& s, const std::vector<std::string>& commands) {
    for (const std::string& command : commands) s.driver->Execute(command);
}

void BM_GameSceneFrameCoffeeAndDrinkBusy(benchmark::State& state, Frames frames) {
    Session s;
    if (!StartAtPlace(s, 3)) {
        state.SkipWithError("no first order");
        return;
    }
    // The pitcher filled with milk and back at the wand; then the steam, a shot and a pour.
    Run(s, {"down Steam",
            "step 0.1",
            "move Drop_Dispenser",
            "step 0.1",
            "up",
            "tap D_R",
            "tap D_Drink",
            "step 4.9",
            "down Steam",
            "step 0.1",
            "move Drop_Stream",
            "step 0.1",
            "up",
            "tap Btn_Steam",
            "tap Btn_Coffee_0",
            "down Cup",
            "step 0.1",
            "move Drop_Dispenser",
            "step 0.1",
            "up",
            "tap D_Drink",
            "step 0.5"});
    const nlohmann::json busy = s.driver->Execute("state");
    if (busy["dispenser"]["pouring"] != true || busy["coffeeMachine"]["steaming"] != true ||
        busy["coffeeMachine"]["extracting"][0] != true) {
        state.SkipWithError("the stations are not all at work");
        return;
    }
    TimeFrames(state, s, frames);
}
// Three seconds of frames: every station is still at work.
BENCHMARK_CAPTURE(BM_GameSceneFrameCoffeeAndDrinkBusy, step, Frames::Stepped)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(180);
BENCHMARK_CAPTURE(BM_GameSceneFrameCoffeeAndDrinkBusy, drawn, Frames::Drawn)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(180);

void BM_GameSceneFrameToppingSprinkle(benchmark::State& state, Frames frames) {
    Session s;
    if (!StartAtPlace(s, 4)) {
        state.SkipWithError("no first order");
        return;
    }
    Run(s, {"down Topping_39", "step 0.1", "move Drop_Topping", "step 0.05", "up", "step 1.2"});
    if (s.driver->Execute("get Sprinkles")["children"].empty()) {
        state.SkipWithError("no pieces are falling");
        return;
    }
    TimeFrames(state, s, frames);
}
// A second of frames in the middle of the sprinkle.
BENCHMARK_CAPTURE(BM_GameSceneFrameToppingSprinkle, step, Frames::Stepped)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_GameSceneFrameToppingSprinkle, drawn, Frames::Drawn)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);

}  // namespace
