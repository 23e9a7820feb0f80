#include "platform/FrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// A frame that follows at once (a playing game) waits for the display's next refresh; a calmer
// screen asks for a timer. A still screen wakes at least this often, since the browser's events
// are only read when a frame runs: it bounds how late a tap is seen.
constexpr int kMaxIdleWakeMs = 50;
constexpr int kFullFrameMs = 17;
// A screen where only ambient motion lives (a swaying sign, rising steam) is drawn at 10 frames
// a second in a page (30 on the desktop): the WebAssembly draws without the desktop's vector
// instructions and the browser composites the page for every frame it shows, so each ambient
// frame costs several times the desktop's.
constexpr int kAmbientFrameMs = 100;

// The loop's parts, alive for the page's life (the browser calls the frames after main ended).
struct Loop {
    FrameLoop::Frame frame;
    FrameLoop::Hidden hidden;
    bool paused = false;
    bool resumed = false;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void RunFrame(void*) {
    Loop& loop = TheLoop();
    if (loop.paused) return;
    const std::optional<FrameLoop::Pause> pause = loop.frame(std::exchange(loop.resumed, false));
    if (!pause) {
        emscripten_cancel_main_loop();
        return;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(pause->until -
                                                                            FrameLoop::Clock::now())
                          .count() +
                      std::min(pause->idleWaitMs, kMaxIdleWakeMs);
    int ms = static_cast<int>(std::max<long long>(0, wait));
    if (ms > kFullFrameMs && ms < kAmbientFrameMs) ms = kAmbientFrameMs;
    if (ms <= kFullFrameMs)
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    else
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, ms);
}

}  // namespace

// Told by the page's script (its visibilitychange event).
extern "C" EMSCRIPTEN_KEEPALIVE void daybrew_page_hidden() {
    Loop& loop = TheLoop();
    if (loop.paused) return;
    loop.paused = true;
    if (loop.hidden) loop.hidden();
}

extern "C" EMSCRIPTEN_KEEPALIVE void daybrew_page_shown() {
    Loop& loop = TheLoop();
    if (!loop.paused) return;
    loop.paused = false;
    loop.resumed = true;
}

void FrameLoop::Run(Frame frame, WaitEvent /*waitEvent*/, Hidden hidden) {
    Loop& loop = TheLoop();
    loop.frame = std::move(frame);
    loop.hidden = std::move(hidden);
    // Never returns: main's frame (and the program object in it) stays as it is while the
    // browser calls RunFrame.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 1);
}
