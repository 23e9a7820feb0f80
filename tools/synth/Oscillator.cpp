/*
 * Turns a phase counted in cycles into sine, saw, square and FM samples. Every waveform call
 * yields one sample and steps the phase once through Advance, which returns the value from before
 * the step, so a voice must call it once per output sample.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Polynomial correction around a discontinuity; t is the phase, dt the phase step.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        // At t = 0 this gives -1, so a saw lands on 0, midway through its jump from 1 to -1.
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

double Oscillator::Advance(double hz) {
    const double current = phase_;
    phase_ += hz / rate_;
    phase_ -= std::floor(phase_);
    return current;
}

float Oscillator::Sine(double hz) {
    return static_cast<float>(std::sin(kTwoPi * Advance(hz)));
}

float Oscillator::Saw(double hz) {
    const double dt = hz / rate_;
    const double t = Advance(hz);
    return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
}

float Oscillator::Square(double hz) {
    const double dt = hz / rate_;
    const double t = Advance(hz);
    double value = t < 0.5 ? 1.0 : -1.0;
    value += PolyBlep(t, dt);
    // The falling edge lies half a cycle on; shifting it to 0 reuses the same correction,
    // subtracted because the step goes down.
    double shifted = t + 0.5;
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    return static_cast<float>(value);
}

float Oscillator::Fm(double hz, double ratio, double index) {
    const double mod = std::sin(kTwoPi * modPhase_);
    modPhase_ += hz * ratio / rate_;
    modPhase_ -= std::floor(modPhase_);
    return static_cast<float>(std::sin(kTwoPi * Advance(hz) + index * mod));
}
