// Cost of one frame of physics against the number of bodies: pieces raining through a few
// trigger areas (every body awake, overlaps starting and ending every frame), and pieces resting
// on shelves (asleep: Box2D is not stepped, so the cost left is our own per-body bookkeeping).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameClock.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kSpacing = 0.6f;
constexpr float kPiece = 0.3f;

struct Counter : Behaviour {
    long events = 0;
    void OnTriggerEnter(Collider2D&) override { ++events; }
    void OnTriggerExit(Collider2D&) override { ++events; }
};

struct Field {
    World world;
    Physics2D* physics = nullptr;
    std::vector<GameObject*> pieces;
    std::vector<Counter*> areas;
    int columns = 0, rows = 0;

    explicit Field(int n) {
        GameClock::Reset();
        auto owned = std::make_unique<Physics2D>();
        physics = owned.get();
        world.AddSystem(std::move(owned));
        columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        rows = (n + columns - 1) / columns;
        pieces.reserve(static_cast<std::size_t>(n));
    }
    float Width() const { return columns * kSpacing; }

    GameObject* AddPiece(Vec2 at) {
        GameObject* go = GameObject::Create("Piece");
        go->SetPosition({at.x, at.y});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<Collider2D>()->SetBox({kPiece, kPiece});
        pieces.push_back(go);
        return go;
    }

    // Four areas across the field, the size of a cup's mouth.
    void AddAreas(float width, float y) {
        for (int i = 0; i < 4; ++i) {
            GameObject* go = GameObject::Create("Area");
            go->SetPosition({width * (i + 0.5f) / 4, y});
            auto* col = go->AddComponent<Collider2D>();
            col->SetBox({2, 1});
            col->SetTrigger(true);
            areas.push_back(go->AddComponent<Counter>());
        }
    }

    long Events() const {
        long sum = 0;
        for (auto* a : areas) sum += a->events;
        return sum;
    }
};

void BM_PhysicsRain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field field(n);
    // Steady fall on a 1 m grid that wraps round: every body awake and moving, none touching,
    // so the figure is the cost per moving body rather than of a growing pile.
    constexpr float kRainSpacing = 1.f, kRainSpeed = 4.f;
    const float height = field.rows * kRainSpacing;
    for (int i = 0; i < n; ++i) {
        const int row = i / field.columns, column = i % field.columns;
        GameObject* go = field.AddPiece({(column + 0.5f) * kRainSpacing, row * kRainSpacing});
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity({0, -kRainSpeed});
    }
    field.AddAreas(field.columns * kRainSpacing, height / 2);
    field.world.Step(kFrame);

    for (auto _ : state) {
        field.world.Step(kFrame);
        for (GameObject* go : field.pieces) {
            const Vec3 p = go->position();
            if (p.y < 0) go->SetPosition({p.x, p.y + height});
        }
    }
    state.SetComplexityN(n);
    state.counters["per_body"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["trigger_events"] =
        benchmark::Counter(static_cast<double>(field.Events()), benchmark::Counter::kAvgIterations);
    state.counters["bodies"] = static_cast<double>(field.physics->BodyCount());
}

void BM_PhysicsResting(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field field(n);
    // One shelf per row of pieces, each piece dropped a little above its shelf.
    for (int r = 0; r < field.rows; ++r) {
        GameObject* shelf = GameObject::Create("Shelf");
        shelf->SetPosition({field.Width() / 2, r * 2.f});
        shelf->AddComponent<Collider2D>()->SetBox({field.Width() + 1, 0.2f});
    }
    for (int i = 0; i < n; ++i) {
        const int row = i / field.columns, column = i % field.columns;
        field.AddPiece({(column + 0.5f) * kSpacing, row * 2.f + 0.35f});
    }
    field.AddAreas(field.Width(), 0.5f);  // over the lowest shelf's pieces
    for (int i = 0; i < 180; ++i) field.world.Step(kFrame);
    if (field.physics->Live()) state.SkipWithError("pieces did not come to rest");

    for (auto _ : state) field.world.Step(kFrame);
    state.SetComplexityN(n);
    state.counters["per_body"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["overlaps"] = static_cast<double>(field.physics->OverlapCount());
}

}  // namespace

BENCHMARK(BM_PhysicsRain)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PhysicsResting)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
