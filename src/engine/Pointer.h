// The one pointer that mouse and touch become, and what a press hands to its hooks.
#pragma once

#include "engine/Math.h"

struct PointerEvent {
    Vec2 screen;  // window pixels, y down
    Vec3 world;   // under the pointer, z = camera z + 10
    bool pressed = false;
};

// The pointer's state this frame, as the input system read it.
class Pointer {
public:
    static Vec2 ScreenPosition() { return s_screen; }
    static Vec3 WorldPosition();
    static bool Held() { return s_held; }
    static bool PressedThisFrame() { return s_down; }
    static bool ReleasedThisFrame() { return s_up; }

    // Written by the input system (and the automation driver through it).
    static void Set(Vec2 screen, bool held, bool down, bool up) {
        s_screen = screen;
        s_held = held;
        s_down = down;
        s_up = up;
    }

private:
    static inline Vec2 s_screen{};
    static inline bool s_held = false, s_down = false, s_up = false;
};
