// Stepping a world at the headless rate, by frames or by seconds of game time.
#pragma once

#include <cmath>

#include "engine/World.h"

namespace Frames {

constexpr float kFrame = 1.f / 60.f;

// The whole number of frames nearest to `seconds`.
inline int In(float seconds) {
    return static_cast<int>(std::lround(seconds / kFrame));
}

inline void Step(World& world, int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

}  // namespace Frames
