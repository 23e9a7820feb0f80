// Per-frame engine cost: live routines and tweens, alone and together, at growing counts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameClock.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A behaviour whose routine wakes every few frames for as long as the benchmark runs.
struct Ticker : Behaviour {
    int ticks = 0;
    Routine Loop(float period) {
        for (;;) {
            ++ticks;
            co_await Wait(period);
        }
    }
};

// A tween that ping-pongs for ever: each completion starts the next leg.
void PingPong(GameObject* go, float to) {
    Tweens::MoveLocalX(go, to, 0.5f).SetEase(Ease::InOutQuad).OnComplete([go, to] {
        PingPong(go, -to);
    });
}

void Populate(World& world, int routines, int tweens) {
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < routines; ++i) {
        auto* t = GameObject::Create("r", root)->AddComponent<Ticker>();
        // Periods spread over a few frames so not every routine wakes every frame.
        t->StartRoutine(t->Loop(kFrame * static_cast<float>(1 + i % 4)));
    }
    for (int i = 0; i < tweens; ++i) PingPong(GameObject::Create("t", root), 3.f);
    (void)world;
}

void BM_FrameRoutines(benchmark::State& state) {
    GameClock::Reset();
    World world;
    Populate(world, static_cast<int>(state.range(0)), 0);
    for (auto _ : state) world.Step(kFrame);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameRoutines)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_FrameTweens(benchmark::State& state) {
    GameClock::Reset();
    World world;
    Populate(world, 0, static_cast<int>(state.range(0)));
    for (auto _ : state) world.Step(kFrame);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameTweens)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// The budget case: 1,000 routines and 1,000 tweens live at once.
void BM_FrameRoutinesAndTweens(benchmark::State& state) {
    GameClock::Reset();
    World world;
    Populate(world, 1000, 1000);
    for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_FrameRoutinesAndTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
