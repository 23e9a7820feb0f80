// Amplitude and pitch shapes as plain functions of time in seconds; zero before t = 0.
#pragma once

namespace Envelope {

// exp(-t / tau): the natural ring-out of anything struck.
double Decay(double t, double tau);
// Linear rise over `attack`, then exponential decay.
double AttackDecay(double t, double attack, double tau);
// Held for `length` (attack, decay to sustain), then released over `release`.
double Adsr(double t, double length, double attack, double decay, double sustain, double release);
// 1 inside [0, length], with raised-cosine ramps at both ends.
double Window(double t, double length, double fadeIn, double fadeOut);
// Exponential glide from `from` to `to` over `length`, then holds `to`.
double Glide(double t, double length, double from, double to);

}  // namespace Envelope
