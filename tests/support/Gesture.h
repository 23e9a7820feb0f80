// One gesture a player makes: a tap on an object, a drag from one object onto another, or a
// wait of `seconds`. Played on a window and its headless twin alike.
#pragma once

#include <string>
#include <utility>

struct Gesture {
    enum class Kind { Tap, Drag, Wait } kind;
    std::string from, to;
    float seconds = 0;
};
inline Gesture Tap(std::string name) {
    return {Gesture::Kind::Tap, std::move(name), {}, 0};
}
inline Gesture Drag(std::string from, std::string to) {
    return {Gesture::Kind::Drag, std::move(from), std::move(to), 0};
}
inline Gesture Wait(float seconds) {
    return {Gesture::Kind::Wait, {}, {}, seconds};
}
