// Cost of drawing a frame of sprites at 1920 x 1080: with SDL's software renderer on an offscreen
// surface (headless runs, CI screenshots) and with the window's own renderer when a display is
// there (OpenGL under Xvfb). The 100 / 1,000 / 10,000 series shows whether cost grows linearly
// with the sprite count; the textures are made before timing starts, as in play, and every
// sprite moves each frame, so each frame is drawn whole.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameClock.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "platform/SdlPlatform.h"

namespace {

enum class Target { Headless, WindowSoftware, WindowHardware };

std::vector<std::shared_ptr<Sprite>> Pictures() {
    const char* fills[] = {"#c0392b", "#e67e22", "#f1c40f", "#27ae60",
                           "#2980b9", "#8e44ad", "#6d4c41", "#ecf0f1"};
    std::vector<std::shared_ptr<Sprite>> out;
    for (const char* fill : fills) {
        const std::string svg =
            std::string("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>") +
            "<rect x='4' y='4' width='56' height='56' rx='14' fill='" + fill +
            "' stroke='#3e2723' stroke-width='4'/><circle cx='32' cy='32' r='10' "
            "fill='#fff'/></svg>";
        out.push_back(Sprite::FromSvg(svg, {0.6f, 0.6f}));
    }
    return out;
}

void BM_DrawSprites(benchmark::State& state, Target target) {
    const int count = static_cast<int>(state.range(0));
    const bool rotated = state.range(1) != 0;
    if (target != Target::Headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        for (auto _ : state) {
        }  // a benchmark that ends before its loop aborts the whole run
        return;
    }
    GameClock::Reset();
    World world;
    Renderer::Config config;
    config.headless = target == Target::Headless;
    config.width = 1920;
    config.height = 1080;
    config.vsync = false;  // measure drawing, not the display's refresh
    config.forceSoftware = target == Target::WindowSoftware;
    std::string error;
    auto renderer = SdlPlatform::CreateRenderer(config, &error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    const auto pictures = Pictures();
    // Rotated and tinted, spread over the whole view.
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("s");
        objects.push_back(go);
        go->SetLocalPosition(
            {std::fmod(i * 1.37f, 17.f) - 8.5f, std::fmod(i * 0.73f, 9.6f) - 4.8f, 0});
        if (rotated) go->SetLocalEulerAngles({0, 0, static_cast<float>((i * 37) % 360)});
        auto* sr = go->AddComponent<SpriteRenderer>(pictures[i % pictures.size()], i % 5);
        sr->color = {1, 1 - (i % 3) * 0.2f, 1, 0.9f};
    }
    renderer->RenderFrame(world);  // rasterise every picture once
    // The renderer draws only what changed since the frame on screen, so each frame moves every
    // sprite (a few pixels, to and fro) and the whole frame is drawn again.
    float shift = 0.02f;
    for (auto _ : state) {
        for (GameObject* go : objects) {
            Vec3 at = go->localPosition();
            at.x += shift;
            go->SetLocalPosition(at);
        }
        shift = -shift;
        renderer->PumpEvents();
        renderer->RenderFrame(world);
    }
    state.SetComplexityN(count);
    state.SetLabel(renderer->DriverName() + (rotated ? ", rotated" : ", upright"));
    state.counters["sprites"] = count;
    state.counters["us_per_sprite"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);  // shown as seconds per sprite
}

// {sprites, rotated}
BENCHMARK_CAPTURE(BM_DrawSprites, software_offscreen, Target::Headless)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_DrawSprites, software_offscreen_upright, Target::Headless)
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawSprites, software_window, Target::WindowSoftware)
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawSprites, window_renderer, Target::WindowHardware)
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

}  // namespace
