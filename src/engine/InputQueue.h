// Input as a queue of events: the window's event pump and the automation driver push, the input
// system drains it once per frame. Game time never comes from here.
#pragma once

#include <vector>

#include "engine/Math.h"

enum class Key { None, Left, Right, Up, Down, Enter, Escape, Space, Back };

struct InputEvent {
    // A wheel turns where the pointer is (the last pointer event's place).
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, Wheel };
    Kind kind = Kind::PointerMove;
    Vec2 screen{};  // window pixels, y down (pointer events)
    Key key = Key::None;
    // Notches turned: y away from the player (a list goes back towards its top), x to the right.
    Vec2 wheel{};
};

class InputQueue {
public:
    static void Push(const InputEvent& e) { s_events.push_back(e); }
    static std::vector<InputEvent> Drain() {
        std::vector<InputEvent> out;
        out.swap(s_events);
        return out;
    }
    static bool Empty() { return s_events.empty(); }

private:
    static inline std::vector<InputEvent> s_events;
};

// Keys pressed during the current frame (filled by the input system).
class Keyboard {
public:
    static bool PressedThisFrame(Key key) {
        for (Key k : s_pressed)
            if (k == key) return true;
        return false;
    }
    static void SetPressed(std::vector<Key> keys) { s_pressed = std::move(keys); }

private:
    static inline std::vector<Key> s_pressed;
};
