/*
 * Converts between window pixels, y down, and world units, y up, through one static viewport. Each
 * conversion works from ViewportPixels, so a new screen size or viewport counts from the next
 * call. Letterbox stores nothing; its result takes effect through SetViewport.
 */
#include "engine/Camera.h"

void Camera::SetScreenSize(int width, int height) {
    s_screenW = width > 0 ? width : 1;
    s_screenH = height > 0 ? height : 1;
}

Rect Camera::ViewportPixels() {
    const float w = s_viewport.w * s_screenW, h = s_viewport.h * s_screenH;
    const float x = s_viewport.x * s_screenW;
    // The top edge lies y + h above the bottom, hence the flip.
    const float yTop = (1.f - s_viewport.y - s_viewport.h) * s_screenH;
    return {x, yTop, w, h};
}

float Camera::WorldWidth() {
    const Rect px = ViewportPixels();
    return px.h > 0 ? kWorldHeight * px.w / px.h : kWorldHeight * kAspect;
}

float Camera::PixelsPerUnit() {
    const Rect px = ViewportPixels();
    return px.h / kWorldHeight;
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) {
    const Rect px = ViewportPixels();
    const float ppu = PixelsPerUnit();
    if (ppu <= 0) return {0, 0, kZ + depth};
    const float cx = px.x + px.w / 2, cy = px.y + px.h / 2;
    // At 1920x1080 with a full viewport ppu is 108, so pixel (1068, 432) gives x = 1, y = 1.
    return {(screen.x - cx) / ppu, (cy - screen.y) / ppu, kZ + depth};
}

Vec2 Camera::WorldToScreen(Vec3 world) {
    const Rect px = ViewportPixels();
    const float ppu = PixelsPerUnit();
    const float cx = px.x + px.w / 2, cy = px.y + px.h / 2;
    return {cx + world.x * ppu, cy - world.y * ppu};
}

Rect Camera::Letterbox(int screenWidth, int screenHeight, Rect current) {
    const double a = (static_cast<double>(screenWidth) / screenHeight) / (16.0 / 9.0);
    Rect r = current;
    if (a < 1) {
        // A 1024x768 screen has a = 0.75: height 0.75, y 0.125.
        r.h = static_cast<float>(a);
        r.y = static_cast<float>((1 - a) / 2);
    } else {
        r.w = static_cast<float>(1 / a);
        r.x = static_cast<float>((1 - 1 / a) / 2);
    }
    return r;
}
