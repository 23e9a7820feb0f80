#include "platform/FrameLoop.h"

#include <thread>
#include <utility>

void FrameLoop::Run(Frame frame, WaitEvent waitEvent, Hidden /*hidden*/) {
    // A desktop window is never "hidden" in the page's sense: a minimised game goes on as it is.
    while (const std::optional<Pause> pause = frame(false)) {
        std::this_thread::sleep_until(pause->until);
        if (pause->idleWaitMs > 0) waitEvent(pause->idleWaitMs);
    }
}
