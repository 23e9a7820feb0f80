// A small seeded generator, so every build writes byte-identical sounds on every machine
// (std::uniform_real_distribution is allowed to differ between standard libraries).
#pragma once

#include <cstdint>

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    // splitmix64: cheap, well mixed, and any seed (even 1, 2, 3) gives an unrelated stream.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // White noise sample in [-1, 1).
    float Noise() { return static_cast<float>(2.0 * Unit() - 1.0); }

private:
    std::uint64_t state_;
};
