// Cost of routing one tap (press, release, hover) against the number of widgets on screen and
// of collider objects below them. Picking walks the drawing order, so both should grow linearly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/GameClock.h"
#include "engine/InputQueue.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"

namespace {

// Only queues the two events, at the same screen point, since one event object is sent twice with
// just its kind changed. The caller must step the world afterwards, and must set up the camera
// first because the point is converted through it.
void Tap(Vec2 world) {
    InputEvent e;
    e.screen = Camera::WorldToScreen({world.x, world.y, 0});
    e.kind = InputEvent::Kind::PointerDown;
    InputQueue::Push(e);
    e.kind = InputEvent::Kind::PointerUp;
    InputQueue::Push(e);
}

void BM_TapAmongWidgets(benchmark::State& state) {
    // Clock and camera are static state shared by the benchmarks, so each run sets them again
    // instead of inheriting what the last one left.
    GameClock::Reset();
    Camera::SetScreenSize(1920, 1080);
    Camera::SetViewport({0, 0, 1, 1});
    World world;
    world.AddSystem(std::make_unique<InputSystem>());
    GameObject* canvas = Canvas::Create();
    int clicks = 0;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Btn" + std::to_string(i), canvas);
        // Forty to a row: i = 85 gives row 2, column 5, so (-600, -320). The 36-unit buttons on a
        // 40-unit pitch leave gaps, so the tap falls on button 0 alone.
        const int row = i / 40, column = i % 40;
        go->SetLocalPosition(
            {static_cast<float>(column) * 40 - 800, static_cast<float>(row) * 40 - 400, 0});
        go->AddComponent<Image>()->size = {36, 36};
        go->AddComponent<Button>()->onClick = [&clicks] { ++clicks; };
    }
    // The tap lands on the first button, the one at the back: the whole order is walked.
    const Vec2 target = Canvas::ToWorld({-800, -400});
    // The time covers a whole World::Step, not picking alone; building the widgets stays outside
    // it.
    for (auto _ : state) {
        Tap(target);
        world.Step(1.f / 60.f);
    }
    benchmark::DoNotOptimize(clicks);
    state.SetComplexityN(state.range(0));
}
// Runs 16, 64, 256 and 1024 widgets; the multiplier must be set before Range, which uses it to
// build the list.
BENCHMARK(BM_TapAmongWidgets)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

void BM_TapAmongColliders(benchmark::State& state) {
    GameClock::Reset();
    Camera::SetScreenSize(1920, 1080);
    Camera::SetViewport({0, 0, 1, 1});
    World world;
    world.AddSystem(std::make_unique<InputSystem>());
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Piece" + std::to_string(i));
        // Here 32 to a row, in world units: i = 70 gives row 2, column 6, so (-5, -3.4).
        const int row = i / 32, column = i % 32;
        go->SetPosition(
            {static_cast<float>(column) * 0.5f - 8, static_cast<float>(row) * 0.3f - 4, 0});
        go->AddComponent<Collider2D>()->SetBox({0.4f, 0.25f});
    }
    for (auto _ : state) {
        // The centre of piece 0, already in world units, so no canvas conversion is needed.
        Tap({-8, -4});
        world.Step(1.f / 60.f);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TapAmongColliders)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN);

}  // namespace
