// What the renderer asks of the display before it chooses how to draw (private to the platform
// layer; kept apart because the X11 headers define names that clash with ours).
#pragma once

struct SDL_Window;

// Whether the window's display may lead to graphics hardware. An X server reaches a GPU only
// through DRI or NVIDIA's GLX extension; without them (a virtual frame buffer, a remote display)
// GL would rasterise on the CPU, after a costly load. Other displays answer yes.
bool DisplayReachesGpu(SDL_Window* window);
