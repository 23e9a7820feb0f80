// A whole day played by the automation driver in headless mode, against the game time it covers;
// and the per-frame cost of the game scene in the lobby and in the work area.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/AutomationDriver.h"
#include "platform/GameClock.h"
#include "platform/Log.h"

namespace {

struct Session {
    std::string dir;
    std::unique_ptr<App> app;
    std::unique_ptr<AutomationDriver> driver;

    Session() {
        char pattern[] = "/tmp/daybrew-bench-XXXXXX";
        dir = mkdtemp(pattern);
        Options options;
        options.headless = true;
        options.automation = true;
        options.dataDir = dir;
        options.seed = 11;
        Log::SetLevel(Log::Level::Error);
        app = std::make_unique<App>(options);
        std::string error;
        if (!app->Init(&error)) std::abort();
        driver = std::make_unique<AutomationDriver>(*app);
    }
    ~Session() {
        driver.reset();
        app.reset();
        std::filesystem::remove_all(dir);
    }
    bool Shown(const std::string& name) {
        const auto answer = driver->Execute("get " + name);
        return answer["ok"] == true && answer["shown"] == true;
    }
    bool StepUntilShown(const std::string& name, float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            if (Shown(name)) return true;
            driver->Execute("step 0.25");
        }
        return Shown(name);
    }
    // The catalog arrives from a worker thread in real time, however fast game time runs.
    bool WaitForStart() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (Shown("Btn_Start")) return true;
            driver->Execute("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool ToFirstOrder() {
        if (!WaitForStart()) return false;
        driver->Execute("tap Btn_Start");
        return StepUntilShown("Btn_OK", 20);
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
