// Building blocks that several effects share: each returns a short signal that an effect mixes
// in at some time offset.
#pragma once

#include "Biquad.h"
#include "Signal.h"

class Rng;

namespace Voices {

// An air bubble in liquid: a sine whose pitch rises as the bubble shrinks, ringing out fast.
Signal Bubble(int rate, double hz, double tau, double rise);
// Ice or glass knocking: inharmonic partials with a hard, very short attack.
Signal Clink(int rate, double hz, double brightness, Rng& rng);
// A struck metal bar; `tau` is how long the fundamental rings.
Signal Bell(int rate, double hz, double seconds, double tau);
// A low body blow: a sine falling in pitch.
Signal Thud(int rate, double fromHz, double toHz, double tau, double seconds);
// Noise through one filter, with an attack-decay shape.
Signal NoiseBurst(int rate, double seconds, double attack, double tau, Biquad::Type type, double hz,
                  double q, Rng& rng);
// An electronic tone; brightness 0 is a pure sine, 1 a softened square.
Signal Tone(int rate, double hz, double seconds, double brightness);
// A harsh electronic buzz (two detuned waves through a low-pass).
Signal Buzz(int rate, double hz, double seconds);

}  // namespace Voices
