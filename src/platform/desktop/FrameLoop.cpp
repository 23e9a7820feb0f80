#include "platform/FrameLoop.h"

#include <thread>

// By value, as the page's loop keeps them for the browser to call.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void FrameLoop::Run(Frame frame, WaitEvent waitEvent, Hidden /*hidden*/) {
    // A desktop window is never "hidden" in the page's sense: a minimised game goes on as it is.
    while (const std::optional<Pause> pause = frame(false)) {
        std::this_thread::sleep_until(pause->until);
        if (pause->idleWaitMs > 0) waitEvent(pause->idleWaitMs);
    }
}
