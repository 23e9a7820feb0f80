#include "platform/SdlDisplay.h"

// A page's WebGL may well be drawn in software (a browser without a GPU process of its own, a
// blocked driver): the window's surface keeps its pixels and the renderer sends only what changed
// on it, which costs little either way.
bool DisplayReachesGpu(SDL_Window* /*window*/) {
    return false;
}
