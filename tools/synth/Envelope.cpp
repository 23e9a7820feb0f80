/*
 * Stateless shapes of time, so a caller delays one by passing t minus its start. The half-cosine
 * Ramp rounds the ends of Window and the release of Adsr.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Envelope {

namespace {

double Ramp(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

}  // namespace

double Decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    // An attack of zero never reaches this division, since t is not negative here.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
    if (t < 0.0) return 0.0;
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        return sustain + (1.0 - sustain) * std::exp(-(at - attack) / decay);
    };
    if (t < length) return held(t);
    const double after = t - length;
    if (after >= release) return 0.0;
    // Release starts from the level reached at length, so a note cut off mid-attack does not jump.
    return held(length) * (1.0 - Ramp(after / release));
}

double Window(double t, double length, double fadeIn, double fadeOut) {
    if (t < 0.0 || t > length) return 0.0;
    double gain = 1.0;
    if (fadeIn > 0.0 && t < fadeIn) gain *= Ramp(t / fadeIn);
    if (fadeOut > 0.0 && t > length - fadeOut) gain *= Ramp((length - t) / fadeOut);
    return gain;
}

double Glide(double t, double length, double from, double to) {
    const double x = std::clamp(t / length, 0.0, 1.0);
    // Equal times give equal ratios: halfway from 400 to 1600 is 800. Both ends must be above
    // zero.
    return from * std::pow(to / from, x);
}

}  // namespace Envelope
