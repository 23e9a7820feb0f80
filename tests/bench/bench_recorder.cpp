// The day recorder's bookkeeping per frame, against how long the day has run: in a window every
// frame has a length of its own, so the journal holds one run per frame, and a frame's cost must
// not grow with the day.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/DayRecorder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "tests/support/TempStore.h"

namespace {

void BM_DayRecorderFrame(benchmark::State& state) {
    Log::SetLevel(Log::Level::Error);
    TempStore temp("daybrew-bench-recorder");
    if (!temp.store()) {
        state.SkipWithError(temp.error().c_str());
        return;
    }
    World world;
    auto owned = std::make_unique<DayRecorder>(*temp.store(), 7);
    DayRecorder& recorder = *owned;
    world.AddSystem(std::move(owned));
    world.LoadScene(world.RegisterScene(DayRecorder::kGameScene, [](World&) {}));
    // Frame lengths as a window measures them: each differs from the one before.
    bool odd = false;
    auto next = [&] { return (odd = !odd) ? 1.f / 60.f : 1.f / 59.f; };
    for (long i = 0; i < state.range(0); ++i) recorder.BeforeFrame(next());
    for (auto _ : state) recorder.BeforeFrame(next());
    state.counters["frames before"] = static_cast<double>(state.range(0));
}
// A minute of play and an hour of it.
BENCHMARK(BM_DayRecorderFrame)->Arg(60 * 60)->Arg(60 * 60 * 60)->Unit(benchmark::kNanosecond);

}  // namespace
