// A slow, smooth random value in [-1, 1]: a new target `hz` times a second, eased between
// targets. Gives motors their wobble and streams their unevenness without any zipper noise.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "Rng.h"

class Drift {
public:
    Drift(int rate, double hz, std::uint64_t seed)
        : rng_(seed), step_(hz / rate), from_(rng_.Noise()), to_(rng_.Noise()) {}

    float Next() {
        pos_ += step_;
        if (pos_ >= 1.0) {
            pos_ -= 1.0;
            from_ = to_;
            to_ = rng_.Noise();
        }
        const double ease = 0.5 - 0.5 * std::cos(std::numbers::pi * pos_);
        return static_cast<float>(from_ + (to_ - from_) * ease);
    }

private:
    Rng rng_;
    double step_;
    double pos_ = 0.0;
    double from_;
    double to_;
};
