/*
 * Renders each voice into a fresh Signal: the function sizes the buffer, sets up oscillators and
 * filters as locals, and has Signal::Add call a lambda for every sample. The lambda multiplies a
 * waveform or filtered noise by a shape from Envelope. Bubble, Clink, Bell, Thud and NoiseBurst
 * then go through Faded, while Tone and Buzz rely on their Window factor for the ending.
 */
#include "Voices.h"

#include <array>
#include <utility>

#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"

namespace Voices {

namespace {

// A voice's buffer may stop while it still rings faintly; fading its last quarter keeps the
// cut from clicking.
Signal Faded(Signal s) {
    s.FadeEdges(0.0, s.Duration() * 0.25);
    return s;
}

}  // namespace

Signal Bubble(int rate, double hz, double tau, double rise) {
    // All lengths follow tau: 0.05 gives a 0.3 s buffer, a glide length of 0.2 s and a closing
    // fade over the last 0.075 s.
    Signal s(rate, tau * 6.0);
    Oscillator osc(rate);
    const double length = tau * 4.0;
    s.Add([&](double t) {
        return osc.Sine(Envelope::Glide(t, length, hz, hz * rise)) *
               Envelope::AttackDecay(t, 0.0015, tau);
    });
    return Faded(std::move(s));
}

Signal Clink(int rate, double hz, double brightness, Rng& rng) {
    // Ratios of a small irregular solid: nothing lines up as a harmonic series, hence "glassy".
    constexpr std::array<double, 4> kRatio{1.0, 2.32, 3.74, 5.41};
    constexpr std::array<double, 4> kGain{1.0, 0.55, 0.32, 0.18};
    constexpr std::array<double, 4> kTau{0.055, 0.034, 0.021, 0.013};
    Signal s(rate, 0.25);
    // The four starting phases are drawn left to right, then one noise value per sample, so a
    // clink moves the caller's rng on by a fixed amount for a given rate. Changing the number of
    // draws alters every later sound that shares the generator.
    std::array<Oscillator, 4> partials{Oscillator(rate, rng.Unit()), Oscillator(rate, rng.Unit()),
                                       Oscillator(rate, rng.Unit()), Oscillator(rate, rng.Unit())};
    Biquad tick(rate, Biquad::Type::HighPass, 4000.0);
    s.Add([&](double t) {
        double v = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            // Brightness scales only the upper partials; at 0 the fundamental and the noise tick
            // remain.
            const double gain = k == 0 ? kGain[k] : kGain[k] * brightness;
            v +=
                gain * partials[k].Sine(hz * kRatio[k]) * Envelope::AttackDecay(t, 0.0004, kTau[k]);
        }
        return v + 0.6 * tick.Process(rng.Noise()) * Envelope::Decay(t, 0.0015);
    });
    return Faded(std::move(s));
}

Signal Bell(int rate, double hz, double seconds, double tau) {
    constexpr std::array<double, 4> kRatio{1.0, 2.0, 2.76, 5.40};
    constexpr std::array<double, 4> kGain{1.0, 0.22, 0.18, 0.07};
    constexpr std::array<double, 4> kTauScale{1.0, 0.55, 0.35, 0.15};
    Signal s(rate, seconds);
    std::array<Oscillator, 4> partials{Oscillator(rate), Oscillator(rate), Oscillator(rate),
                                       Oscillator(rate)};
    s.Add([&](double t) {
        double v = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            v += kGain[k] * partials[k].Sine(hz * kRatio[k]) *
                 Envelope::AttackDecay(t, 0.002, tau * kTauScale[k]);
        }
        return v * Envelope::Window(t, seconds, 0.0, 0.05);
    });
    return Faded(std::move(s));
}

Signal Thud(int rate, double fromHz, double toHz, double tau, double seconds) {
    Signal s(rate, seconds);
    Oscillator osc(rate);
    s.Add([&](double t) {
        return osc.Sine(Envelope::Glide(t, tau * 2.0, fromHz, toHz)) *
               Envelope::AttackDecay(t, 0.001, tau);
    });
    return Faded(std::move(s));
}

Signal NoiseBurst(int rate, double seconds, double attack, double tau, Biquad::Type type, double hz,
                  double q, Rng& rng) {
    Signal s(rate, seconds);
    Biquad filter(rate, type, hz, q);
    s.Add([&](double t) {
        // The envelope is applied after the filter, so the filter runs on full-level noise and
        // only its output is shaped.
        return filter.Process(rng.Noise()) * Envelope::AttackDecay(t, attack, tau);
    });
    return Faded(std::move(s));
}

Signal Tone(int rate, double hz, double seconds, double brightness) {
    Signal s(rate, seconds);
    // Two oscillators are needed because each call steps the phase; sharing one would advance it
    // twice per sample and double the pitch.
    Oscillator sine(rate), square(rate);
    Biquad soften(rate, Biquad::Type::LowPass, 3500.0);
    s.Add([&](double t) {
        const double v = (1.0 - brightness) * sine.Sine(hz) +
                         brightness * 0.6 * soften.Process(square.Square(hz));
        return v * Envelope::Window(t, seconds, 0.004, 0.02);
    });
    return s;
}

Signal Buzz(int rate, double hz, double seconds) {
    Signal s(rate, seconds);
    Oscillator saw(rate), square(rate, 0.3);
    Biquad lowPass(rate, Biquad::Type::LowPass, 1700.0, 0.9);
    s.Add([&](double t) {
        // The small detune makes the two waves drift against each other: at 200 Hz the square runs
        // at 202.4 Hz, so the fundamentals beat 2.4 times a second.
        const double v = 0.5 * saw.Saw(hz) + 0.5 * square.Square(hz * 1.012);
        return lowPass.Process(static_cast<float>(v)) * Envelope::Window(t, seconds, 0.006, 0.03);
    });
    return s;
}

}  // namespace Voices
