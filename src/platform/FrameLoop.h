// How the program's frame loop runs on this machine: a loop of its own on the desktop, the
// browser's own frames in a page (a page may not block, so the loop gives the browser back its
// turn after every frame). Exposes no machine type.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace FrameLoop {

using Clock = std::chrono::steady_clock;

// What a frame asks before the next: wait until `until`, then (when idleWaitMs > 0) for an event
// or idleWaitMs milliseconds, whichever comes first.
struct Pause {
    Clock::time_point until;
    int idleWaitMs = 0;
};

// One frame. `resumed` tells that the program stood still in between (a hidden page), so that
// time is no game time. No answer ends the loop.
using Frame = std::function<std::optional<Pause>(bool resumed)>;
// Waits up to the milliseconds given for an event (the renderer's queue).
using WaitEvent = std::function<void(int)>;
// Called at once when the page is hidden (a phone's home button, another tab): the program may
// be killed from here on without another frame.
using Hidden = std::function<void()>;

// Runs frames until one gives no answer. On the desktop it returns then; in a page it returns
// never and the browser calls the frames.
void Run(Frame frame, WaitEvent waitEvent, Hidden hidden);

}  // namespace FrameLoop
