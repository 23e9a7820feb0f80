// The world camera: orthographic, 10 world units high, centred at the origin, looking from
// z = -10. Its viewport is a normalised rectangle of the window (letterboxed to 16:9).
#pragma once

#include "engine/Math.h"

class Camera {
public:
    static constexpr float kWorldHeight = 10.f;
    static constexpr float kAspect = 16.f / 9.f;
    static constexpr float kZ = -10.f;

    // The window (or headless surface) size in pixels.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth() { return s_screenW; }
    static int ScreenHeight() { return s_screenH; }

    // Normalised viewport (x, y, width, height), y measured from the bottom as in the engine.
    static Rect Viewport() { return s_viewport; }
    static void SetViewport(Rect viewport) { s_viewport = viewport; }
    // The viewport in window pixels, y from the top.
    static Rect ViewportPixels();

    // World units visible: 10 high, width from the viewport's aspect.
    static float WorldHeight() { return kWorldHeight; }
    static float WorldWidth();
    static float PixelsPerUnit();

    // x and y under a window pixel; z = camera z + depth.
    static Vec3 ScreenToWorld(Vec2 screen, float depth = 10.f);
    static Vec2 WorldToScreen(Vec3 world);

    // The 16:9 letterbox for a screen: bars above and below a narrower screen, left and right of
    // a wider one; exactly 16:9 keeps (0, 0, 1, 1).
    static Rect Letterbox(int screenWidth, int screenHeight, Rect current = {0, 0, 1, 1});

private:
    static inline int s_screenW = 1920, s_screenH = 1080;
    static inline Rect s_viewport{0, 0, 1, 1};
};
