#include "platform/SdlDisplay.h"

#include <emscripten.h>

#include <memory>

// A page's WebGL may well be drawn in software (a browser without a GPU process of its own, a
// blocked driver): the window's surface keeps its pixels and the renderer sends only what changed
// on it, which costs little either way. A page opened with ?webgl draws through WebGL all the
// same, so that way stays played too.
bool DisplayReachesGpu(SDL_Window* /*window*/) {
    return EM_ASM_INT({ return new URLSearchParams(location.search).has('webgl') ? 1 : 0; }) != 0;
}

// A page's canvas takes the window surface's pixels through SDL's own present, which does not wait.
std::unique_ptr<DisplayFramebuffer> DisplayFramebuffer::Create(SDL_Window* /*window*/) {
    return nullptr;
}
