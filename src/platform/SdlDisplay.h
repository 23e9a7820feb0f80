// What the renderer asks of the display before it chooses how to draw (private to the platform
// layer; kept apart because the X11 headers define names that clash with ours).
#pragma once

#include <memory>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

// Whether the window's display may lead to graphics hardware. An X server reaches a GPU only
// through DRI or NVIDIA's GLX extension; without them (a virtual frame buffer, a remote display)
// GL would rasterise on the CPU, after a costly load. Other displays answer yes.
bool DisplayReachesGpu(SDL_Window* window);

// A window's pixels kept in a surface of their own and shown through the display's shared memory
// without waiting for the display to take them. SDL's own window surface waits for a round trip
// to the X server after every present: a wait, and a wake of the frame's thread, in every frame.
// Here the pixels shown are copied into the shared memory as the frame is shown, so the server
// never reads a frame being drawn, and a late one takes the newer pixels, which the next present
// shows again.
class DisplayFramebuffer {
public:
    // Null where the display has no shared memory to give (another display, a remote X server).
    static std::unique_ptr<DisplayFramebuffer> Create(SDL_Window* window);
    virtual ~DisplayFramebuffer() = default;
    // The frame the renderer draws into, the window's size in pixels.
    virtual SDL_Surface* Surface() = 0;
    // Shows `count` rectangles of the surface (cut to it).
    virtual void Present(const SDL_Rect* rects, int count) = 0;
};
