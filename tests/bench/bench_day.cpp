// A whole day played by the automation driver in headless mode, against the game time it covers;
// and the per-frame cost of the game scene in the lobby and in the work area.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/GameClock.h"
#include "engine/Log.h"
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

void BM_WholeDayHeadless(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        Session s;
        const double start = GameClock::time();
        const auto wallStart = std::chrono::steady_clock::now();
        if (!s.ToFirstOrder()) {
            state.SkipWithError("no first order");
            break;
        }
        for (int order = 0; order < 4; ++order) {
            s.StepUntilShown("Btn_OK", 20);
            s.driver->Execute("tap Btn_OK");
            for (int place = 1; place <= 4; ++place) s.driver->Execute("tap Btn_Next");
            s.driver->Execute("tap Btn_Serve");
        }
        if (!s.StepUntilShown("Btn_NextDay", 20)) {
            state.SkipWithError("the day did not end");
            break;
        }
        gameSeconds += GameClock::time() - start;
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["game_s_per_day"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["faster_than_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_WholeDayHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the game scene, at the counter with a customer waiting, or at a work place.
void FrameOfGameScene(benchmark::State& state, bool workArea) {
    Session s;
    if (!s.ToFirstOrder()) {
        state.SkipWithError("no first order");
        return;
    }
    if (workArea) {
        s.driver->Execute("tap Btn_OK");
        for (int place = 1; place <= 3; ++place) s.driver->Execute("tap Btn_Next");
    }
    for (auto _ : state) s.app->Frame(App::kFixedStep);
}
void BM_GameSceneFrameLobby(benchmark::State& state) {
    FrameOfGameScene(state, false);
}
void BM_GameSceneFrameWorkArea(benchmark::State& state) {
    FrameOfGameScene(state, true);
}
BENCHMARK(BM_GameSceneFrameLobby)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneFrameWorkArea)->Unit(benchmark::kMicrosecond);

}  // namespace
