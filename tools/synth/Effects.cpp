/*
 * Builds each sound as a Signal at kRate, layering ready-made voices with Mix and per-sample
 * formulas with Add, and returns it through Finish. Filters, oscillators and drifts are declared
 * outside the lambdas because they carry state from one sample to the next, so the formulas rely
 * on running once per sample in time order. Noise and random choices come from an Rng with a fixed
 * seed in each effect that needs one. Layers within an effect share that generator, so adding or
 * removing a draw changes everything random that follows it.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "Drift.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"
#include "Voices.h"

namespace Effects {

namespace {

using Envelope::AttackDecay;
using Envelope::Decay;
using Envelope::Glide;
using Envelope::Window;
using Type = Biquad::Type;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Every effect ends the same way: no step at either end, and a loudness set per effect so
// the quiet interface sounds sit under the station sounds.
Signal Finish(Signal s, float peak) {
    // The fade-out is a fifth of the sound, capped at 20 ms: an 80 ms click gets 16 ms, and
    // anything of 100 ms or longer gets the full 20.
    s.FadeEdges(0.0005, std::min(0.02, s.Duration() * 0.2));
    // Normalising comes last, so gains inside an effect only balance its layers against each other
    // and peak alone decides the loudness.
    s.Normalize(peak);
    return s;
}

// Many bubbles at random moments: the sound of liquid landing on liquid.
void Bubbles(Signal& s, Rng& rng, double from, double to, double perSecond, double loHz,
             double hiHz, float gain) {
    // The step is at the bottom of the loop because it is random. perSecond must be above zero or
    // the loop would not advance properly.
    for (double at = from; at < to;) {
        const double hz = rng.Range(loHz, hiHz);
        s.Mix(Voices::Bubble(s.Rate(), hz, rng.Range(0.008, 0.025), rng.Range(1.4, 2.4)), at,
              gain * static_cast<float>(rng.Range(0.4, 1.0)));
        // The factor is centred on 1, so perSecond holds on average: at 20 a second the gaps run
        // from 15 to 85 ms around a middle of 50. A bubble begun just before `to` rings on past
        // it, so callers stop short of the end.
        at += rng.Range(0.3, 1.7) / perSecond;
    }
}

// Liquid running: band-limited noise whose level wanders like a real stream.
void Stream(Signal& s, Rng& rng, double from, double length, double hz, float gain,
            std::uint64_t seed) {
    Biquad band(s.Rate(), Type::BandPass, hz, 0.8);
    // The drift has its own seed, so its wander is independent of the noise draws.
    Drift drift(s.Rate(), 9.0, seed);
    s.Add([&](double t) {
        // Only the gain is windowed. The filter and the drift keep running outside the window, so
        // the band is already settled when a late stream fades in.
        const double env = Window(t - from, length, 0.08, 0.3);
        // With the drift in [-1, 1], the level moves between 0.3 and 1.0 and the stream never cuts
        // out inside its window.
        return gain * band.Process(rng.Noise()) * env * (0.65 + 0.35 * drift.Next());
    });
}

}  // namespace

// The layers die in turn, noise at 1.5 ms, tick at 4 ms and body at 10 ms, so the click goes from
// sharp to dull. At 80 ms even the body is down to exp(-8), about 0.0003.
Signal Click1() {
    Signal s(kRate, 0.08);
    Rng rng(1);
    Biquad snap(kRate, Type::HighPass, 2500.0);
    Oscillator tick(kRate), body(kRate);
    s.Add([&](double t) {
        return 0.8 * snap.Process(rng.Noise()) * Decay(t, 0.0015) +
               0.5 * tick.Sine(3400.0) * Decay(t, 0.004) +
               0.35 * body.Sine(Glide(t, 0.02, 1100.0, 700.0)) * Decay(t, 0.01);
    });
    return Finish(s, 0.7f);
}

Signal Open() {
    Signal s(kRate, 0.7);
    Rng rng(2);
    s.Mix(Voices::Thud(kRate, 110.0, 60.0, 0.05, 0.3), 0.0, 0.9f);
    s.Mix(Voices::NoiseBurst(kRate, 0.15, 0.001, 0.02, Type::LowPass, 700.0, 0.9, rng), 0.0, 0.6f);
    // Air drawn past the opening seal, falling in pitch as the gap widens.
    Biquad air(kRate, Type::BandPass, 1800.0, 1.2);
    // The envelope starts 15 ms in and peaks at 45 ms, leaving the thud to be heard first. The
    // pitch sweep itself runs from time zero.
    s.Add([&](double t) {
        air.Set(Glide(t, 0.35, 1800.0, 500.0));
        return 0.5 * air.Process(rng.Noise()) * AttackDecay(t - 0.015, 0.03, 0.12);
    });
    // Two bottles knocking after the door has moved, the second higher and fainter.
    s.Mix(Voices::Clink(kRate, 2100.0, 0.5, rng), 0.11, 0.12f);
    s.Mix(Voices::Clink(kRate, 2500.0, 0.5, rng), 0.17, 0.08f);
    return Finish(s, 0.75f);
}

Signal Mixer() {
    const double length = 3.95;
    Signal s(kRate, length);
    Rng rng(3);
    Oscillator motor(kRate), whine(kRate);
    Drift wobble(kRate, 7.0, 31);
    Biquad body(kRate, Type::LowPass, 2400.0, 0.9);
    Biquad grind(kRate, Type::BandPass, 1300.0, 0.7);
    double chunk = 0.0;  // level of the ice chunk being crushed right now
    // Per-sample factor for a 40 ms decay: after 0.04 * 44100 = 1764 samples the level has fallen
    // to 1/e.
    const double chunkFall = std::exp(-1.0 / (0.04 * kRate));
    s.Add([&](double t) {
        const double spinUp = 1.0 - std::exp(-t / 0.2);
        const double spinDown = t > length - 0.6 ? Decay(t - (length - 0.6), 0.2) : 1.0;
        // One speed value drives both pitch and loudness, so they rise and fall together.
        // Spin-down begins at 3.35 s and reaches exp(-3), about 0.05, at the end.
        const double speed = spinUp * spinDown;
        // The motor goes from 35 Hz at rest to about 230 Hz at full speed, and the wobble shrinks
        // with the speed.
        const double hz = 35.0 + 195.0 * speed * (1.0 + 0.03 * wobble.Next());
        // Ice gets crushed early on; later the blades run through a smooth drink.
        if (rng.Unit() < 28.0 * Decay(t, 1.8) / kRate) chunk = rng.Range(0.5, 1.0);
        // A new chunk replaces the level instead of adding to it, so close hits cannot push it
        // above 1.
        chunk *= chunkFall;
        const double motorTone = body.Process(motor.Saw(hz));
        const double blades = whine.Sine(hz * 9.3);
        // The 0.25 keeps some grinding noise going between chunks.
        const double crush = grind.Process(rng.Noise()) * (0.25 + chunk);
        return speed * (0.5 * motorTone + 0.12 * blades + 0.7 * crush);
    });
    return Finish(s, 0.7f);
}

Signal IceFall() {
    Signal s(kRate, 0.95);
    Rng rng(4);
    float gain = 1.0f;
    // The gaps widen from about 50 ms to 150 ms as the tumble runs out. Jitter of up to 15 ms is
    // smaller than any gap, so the hits stay in order.
    for (double at : {0.0, 0.05, 0.11, 0.16, 0.24, 0.33, 0.45, 0.6}) {
        at += rng.Range(0.0, 0.015);
        const float hit = gain * static_cast<float>(rng.Range(0.6, 1.0));
        s.Mix(Voices::Clink(kRate, rng.Range(1700.0, 3600.0), rng.Range(0.4, 1.0), rng), at, hit);
        // The dull knock of cube on cube under the ring.
        s.Mix(Voices::Thud(kRate, 700.0, 350.0, 0.008, 0.04), at, 0.25f * hit);
        // After seven steps the last cube lands at 0.8^7, about 0.21 of the first one's gain.
        gain *= 0.8f;
    }
    return Finish(s, 0.8f);
}

Signal Syrup() {
    Signal s(kRate, 0.65);
    Rng rng(5);
    Oscillator buzz(kRate);
    // A resonant low-pass closing fast on a buzzy source is what makes a push sound wet.
    Biquad squelch(kRate, Type::LowPass, 1600.0, 7.0);
    // The envelope is silent from 0.38 s (0.3 held plus 0.08 release), so the two bubbles below
    // fall on its tail and just after it, as the dollop landing.
    s.Add([&](double t) {
        squelch.Set(Glide(t, 0.28, 1600.0, 260.0));
        const double source = 0.5 * buzz.Saw(95.0 + 30.0 * Decay(t, 0.1)) + 0.5 * rng.Noise();
        return 0.5 * squelch.Process(static_cast<float>(source)) *
               Envelope::Adsr(t, 0.3, 0.01, 0.15, 0.6, 0.08);
    });
    s.Mix(Voices::Thud(kRate, 160.0, 80.0, 0.03, 0.15), 0.0, 0.5f);
    s.Mix(Voices::Bubble(kRate, 520.0, 0.03, 1.8), 0.34, 0.35f);
    s.Mix(Voices::Bubble(kRate, 700.0, 0.02, 1.6), 0.41, 0.2f);
    return Finish(s, 0.75f);
}

Signal CoffeeMachine() {
    const double length = 3.9;
    Signal s(kRate, length);
    Rng rng(6);
    // Espresso machines use a vibration pump: a solenoid driven at mains frequency.
    Oscillator pump(kRate), harmonic(kRate);
    Biquad hum(kRate, Type::LowPass, 500.0, 1.0);
    Biquad rattle(kRate, Type::BandPass, 2500.0, 1.5);
    Drift flutter(kRate, 3.0, 61);
    s.Add([&](double t) {
        const double env = Window(t, length, 0.12, 0.35);
        const double drive = 0.6 * pump.Square(50.0) + 0.5 * harmonic.Sine(100.0);
        const double buzz = hum.Process(static_cast<float>(drive));
        // The rattle noise is opened and closed 50 times a second, matching the pump's rate.
        const double shake =
            rattle.Process(rng.Noise()) * (0.5 + 0.5 * std::sin(kTwoPi * 50.0 * t));
        return env * (0.3 * buzz + 0.1 * shake) * (1.0 + 0.1 * flutter.Next());
    });
    // The pump starts alone, the stream joins at 0.6 s and the gurgle at 0.7 s. Both finish before
    // the pump's window closes at 3.9 s.
    Bubbles(s, rng, 0.7, length - 0.4, 20.0, 280.0, 900.0, 0.45f);
    Stream(s, rng, 0.6, length - 0.9, 900.0, 0.4f, 62);
    return Finish(s, 0.6f);
}

Signal Beep() {
    Signal s(kRate, 0.17);
    s.Mix(Voices::Tone(kRate, 1760.0, 0.15, 0.15), 0.0);
    return Finish(s, 0.45f);
}

Signal Soda() {
    const double length = 2.5;
    Signal s(kRate, length);
    Rng rng(7);
    Biquad crackle(kRate, Type::BandPass, 6500.0, 1.0);
    Biquad hiss(kRate, Type::HighPass, 5000.0);
    s.Add([&](double t) {
        // Bubbles bursting at the surface: sparse random impulses, fading as the fizz settles.
        const double perSecond = 1800.0 * Decay(t, 1.6) + 250.0;
        // Dividing a rate per second by kRate gives the chance per sample: 2050 a second at the
        // start is about one sample in 22. Impulses take either sign, so they do not push the
        // signal to one side.
        const double impulse = rng.Unit() < perSecond / kRate ? rng.Range(-4.0, 4.0) : 0.0;
        const double env = Window(t, length, 0.05, 0.6);
        return env *
               (crackle.Process(static_cast<float>(impulse)) + 0.05 * hiss.Process(rng.Noise()));
    });
    Stream(s, rng, 0.0, length, 1100.0, 0.12f, 71);
    return Finish(s, 0.7f);
}

Signal Pour() {
    const double length = 2.2;
    Signal s(kRate, length);
    Rng rng(8);
    Stream(s, rng, 0.0, length, 650.0, 0.5f, 81);
    // The last bubble starts before 1.85 s, just ahead of the stream's fade-out at 1.9 s.
    Bubbles(s, rng, 0.05, length - 0.35, 30.0, 500.0, 1300.0, 0.35f);
    return Finish(s, 0.65f);
}

Signal Steam() {
    const double length = 3.5;
    Signal s(kRate, length);
    Rng rng(9);
    Biquad edge(kRate, Type::HighPass, 2500.0);
    Biquad band(kRate, Type::BandPass, 6000.0, 0.5);
    Biquad milk(kRate, Type::LowPass, 250.0);
    Drift breathe(kRate, 4.0, 91);
    s.Add([&](double t) {
        // The valve opening lets out a harder burst before the jet settles.
        const double burst = 1.0 + 0.8 * AttackDecay(t, 0.01, 0.08);
        const double env = Window(t, length, 0.05, 0.5);
        // The band is wide at Q 0.5, so the high-pass in front of it strips the low noise it would
        // let through.
        const double jet = band.Process(edge.Process(rng.Noise()));
        // The low rumble uses its own noise draw and stays outside the burst and the breathing,
        // which shape the jet alone.
        return env *
               (burst * jet * (0.85 + 0.15 * breathe.Next()) + 0.3 * milk.Process(rng.Noise()));
    });
    return Finish(s, 0.55f);
}

Signal Powder() {
    Signal s(kRate, 0.8);
    Rng rng(10);
    Biquad grains(kRate, Type::BandPass, 4500.0, 1.2);
    Biquad dust(kRate, Type::HighPass, 3000.0);
    s.Add([&](double t) {
        // Three flicks of the spoon, each a short cloud of grains.
        double shake = 0.0;
        // Each window lasts 0.13 s and they start 0.2 s apart, so they never overlap and shake
        // stays within 0 to 1.
        for (double at : {0.0, 0.2, 0.4}) shake += Window(t - at, 0.13, 0.02, 0.08);
        // At full shake the chance is 3500 / 44100, about one sample in 13. Between flicks it is
        // zero and only the filter's ringing is left.
        const double impulse = rng.Unit() < 3500.0 * shake / kRate ? rng.Range(-3.0, 3.0) : 0.0;
        return grains.Process(static_cast<float>(impulse)) +
               0.12 * shake * dust.Process(rng.Noise());
    });
    return Finish(s, 0.6f);
}

Signal Move() {
    const double length = 0.45;
    Signal s(kRate, length);
    Rng rng(11);
    Biquad low(kRate, Type::BandPass, 400.0, 1.2);
    Biquad high(kRate, Type::BandPass, 800.0, 1.5);
    s.Add([&](double t) {
        // Pitch and level swell together and fall away, like air pushed past the ear.
        const double x = std::clamp(t / length, 0.0, 1.0);
        // The power of 0.7 pulls the peak forward: sin tops out where x^0.7 is 0.5, at x of about
        // 0.37, or 0.17 s in.
        const double swell = std::sin(std::numbers::pi * std::pow(x, 0.7));
        // The band climbs from 400 Hz to 2000 Hz at the peak of the swell and returns.
        const double hz = 400.0 * std::pow(5.0, swell);
        low.Set(hz);
        high.Set(hz * 2.0);
        // Both bands filter the same noise sample, so they move as one sound; two draws would give
        // two separate hisses.
        const float n = rng.Noise();
        return swell * swell * (low.Process(n) + 0.5 * high.Process(n));
    });
    return Finish(s, 0.6f);
}

Signal Pop3() {
    Signal s(kRate, 0.14);
    Rng rng(12);
    Oscillator osc(kRate);
    Biquad click(kRate, Type::HighPass, 3000.0);
    s.Add([&](double t) {
        // The pitch rises for 30 ms while the level falls with an 18 ms time constant, so the rise
        // fills most of what is heard.
        return osc.Sine(Glide(t, 0.03, 350.0, 1100.0)) * AttackDecay(t, 0.001, 0.018) +
               0.3 * click.Process(rng.Noise()) * Decay(t, 0.001);
    });
    return Finish(s, 0.6f);
}

Signal Click2() {
    Signal s(kRate, 0.08);
    Rng rng(13);
    Oscillator low(kRate), high(kRate);
    Biquad click(kRate, Type::HighPass, 3000.0);
    s.Add([&](double t) {
        // The upper tone is not a whole multiple of the lower one and dies more than twice as
        // fast, which reads as struck wood instead of a note.
        return low.Sine(1100.0) * AttackDecay(t, 0.0005, 0.018) +
               0.5 * high.Sine(2900.0) * AttackDecay(t, 0.0005, 0.008) +
               0.3 * click.Process(rng.Noise()) * Decay(t, 0.001);
    });
    return Finish(s, 0.55f);
}

Signal Error() {
    Signal s(kRate, 0.42);
    s.Mix(Voices::Buzz(kRate, 196.0, 0.15), 0.0);
    // The second buzz has three quarters of the first one's frequency, a drop of a fourth.
    s.Mix(Voices::Buzz(kRate, 147.0, 0.2), 0.2);
    return Finish(s, 0.5f);
}

Signal Purchase() {
    Signal s(kRate, 0.8);
    // B5 then E6: the rising fourth everyone hears as "coin".
    s.Mix(Voices::Bell(kRate, 987.77, 0.12, 0.08), 0.0, 0.8f);
    s.Mix(Voices::Bell(kRate, 1318.51, 0.72, 0.22), 0.075);
    return Finish(s, 0.6f);
}

Signal Cmm() {
    Signal s(kRate, 0.08);
    Rng rng(16);
    Oscillator osc(kRate);
    Biquad soft(kRate, Type::LowPass, 2000.0);
    s.Add([&](double t) {
        // The pitch falls, where Pop3 rises, and the noise is low-passed, which keeps the tap
        // soft.
        return osc.Sine(Glide(t, 0.02, 820.0, 560.0)) * AttackDecay(t, 0.0008, 0.012) +
               0.3 * soft.Process(rng.Noise()) * Decay(t, 0.002);
    });
    return Finish(s, 0.5f);
}

Signal Add() {
    Signal s(kRate, 0.3);
    Rng rng(17);
    s.Mix(Voices::Bubble(kRate, 260.0, 0.05, 2.2), 0.0);
    s.Mix(Voices::Thud(kRate, 200.0, 90.0, 0.03, 0.2), 0.0, 0.6f);
    // The splash noise comes 10 ms after the bubble and thud, so the contact is heard first.
    s.Mix(Voices::NoiseBurst(kRate, 0.15, 0.002, 0.03, Type::BandPass, 2000.0, 1.0, rng), 0.01,
          0.3f);
    return Finish(s, 0.6f);
}

Signal Drink() {
    const double length = 1.2;
    Signal s(kRate, length);
    Rng rng(18);
    Stream(s, rng, 0.0, length, 480.0, 0.5f, 181);
    Bubbles(s, rng, 0.03, length - 0.25, 22.0, 200.0, 600.0, 0.45f);
    // A thick drink leaves the jug in glugs.
    for (std::size_t i = 0; i < s.Size(); ++i) {
        // Applied after mixing, so stream and bubbles pulse together, between 0.3 and 1.0 of their
        // level six times a second.
        s[i] *= static_cast<float>(0.65 + 0.35 * std::sin(kTwoPi * 6.0 * s.Time(i)));
    }
    return Finish(s, 0.65f);
}

Signal Whoop() {
    const double length = 0.55;
    Signal s(kRate, length);
    Rng rng(19);
    Oscillator tone(kRate), overtone(kRate);
    Biquad breath(kRate, Type::BandPass, 600.0, 8.0);
    s.Add([&](double t) {
        // Vibrato of 1.5 percent grows in over the first 0.2 s, so the whistle starts steady.
        const double vibrato = 1.0 + 0.015 * std::sin(kTwoPi * 7.0 * t) * std::min(1.0, t / 0.2);
        const double hz = Glide(t, 0.45, 520.0, 1700.0) * vibrato;
        // The narrow noise band follows the whistle, vibrato included, so the breath sounds at the
        // same pitch as the tone.
        breath.Set(hz);
        const double v =
            tone.Sine(hz) + 0.08 * overtone.Sine(2.0 * hz) + 0.6 * breath.Process(rng.Noise());
        // The window closes 20 ms before the signal ends, so the fade-out in Finish falls on
        // silence.
        return v * Window(t, length - 0.02, 0.02, 0.12);
    });
    return Finish(s, 0.5f);
}

Signal Stamp() {
    Signal s(kRate, 0.4);
    Rng rng(20);
    // Three layers start together: a low body, a dull slap and a very short bright tick for the
    // contact.
    s.Mix(Voices::Thud(kRate, 150.0, 55.0, 0.07, 0.4), 0.0);
    s.Mix(Voices::NoiseBurst(kRate, 0.15, 0.001, 0.02, Type::LowPass, 900.0, 0.8, rng), 0.0, 0.6f);
    s.Mix(Voices::NoiseBurst(kRate, 0.03, 0.0003, 0.003, Type::HighPass, 3000.0, 0.7, rng), 0.0,
          0.25f);
    return Finish(s, 0.8f);
}

Signal DingDong() {
    Signal s(kRate, 1.9);
    // E5 then C5, a falling major third: the shop-door chime.
    s.Mix(Voices::Bell(kRate, 659.26, 1.35, 0.5), 0.0);
    s.Mix(Voices::Bell(kRate, 523.25, 1.35, 0.55), 0.55);
    return Finish(s, 0.65f);
}

Signal TimeOver() {
    Signal s(kRate, 1.7);
    // Each pass is a high tone and a lower one 160 ms apart. The closing high tone comes 0.45 s
    // after the last pair begins, slightly ahead of the half-second beat.
    for (double at : {0.0, 0.5, 1.0}) {
        s.Mix(Voices::Tone(kRate, 1046.5, 0.11, 0.7), at);
        s.Mix(Voices::Tone(kRate, 784.0, 0.11, 0.7), at + 0.16);
    }
    s.Mix(Voices::Tone(kRate, 1046.5, 0.2, 0.7), 1.45);
    return Finish(s, 0.5f);
}

Signal Serve() {
    Signal s(kRate, 0.7);
    Rng rng(23);
    // The cup set down on the counter, then slid along the wood.
    s.Mix(Voices::Thud(kRate, 240.0, 140.0, 0.025, 0.15), 0.0, 0.7f);
    s.Mix(Voices::Clink(kRate, 1900.0, 0.3, rng), 0.0, 0.25f);
    Biquad wood(kRate, Type::BandPass, 700.0, 0.9);
    s.Add([&](double t) {
        // Glide clamps negative time, so the band waits at 650 Hz until the slide begins at 0.12
        // s. The noise is silent until then and loudest at 0.24 s.
        wood.Set(Glide(t - 0.12, 0.45, 650.0, 900.0));
        return 0.35 * wood.Process(rng.Noise()) * AttackDecay(t - 0.12, 0.12, 0.16);
    });
    return Finish(s, 0.55f);
}

Signal Sparkle() {
    Signal s(kRate, 1.1);
    // A quick run of high bells up a major chord: the twinkle of a perfect drink.
    const double notes[] = {1567.98, 1975.53, 2349.32, 3135.96};
    // The bells start 70 ms apart, so the run is over in 0.21 s and the rest is ringing.
    for (int i = 0; i < 4; ++i) s.Mix(Voices::Bell(kRate, notes[i], 0.7, 0.18), 0.07 * i, 0.6f);
    Rng rng(24);
    s.Mix(Voices::NoiseBurst(kRate, 0.5, 0.02, 0.15, Type::HighPass, 6000.0, 0.7, rng), 0.0, 0.12f);
    return Finish(s, 0.55f);
}

Signal Medal() {
    Signal s(kRate, 1.4);
    // G5, C6, E6 rung together after a short lead: a medal pinned on.
    s.Mix(Voices::Bell(kRate, 783.99, 0.9, 0.25), 0.0, 0.6f);
    s.Mix(Voices::Bell(kRate, 1046.5, 1.2, 0.35), 0.12, 0.7f);
    s.Mix(Voices::Bell(kRate, 1318.51, 1.2, 0.35), 0.12, 0.6f);
    return Finish(s, 0.6f);
}

Signal Fanfare() {
    Signal s(kRate, 2.6);
    // C E G, then the high C held over the chord: the café is complete.
    const double run[] = {523.25, 659.26, 783.99};
    // The run steps every 0.16 s, and the chord enters at 0.5 s, 20 ms later than the next step
    // would fall.
    for (int i = 0; i < 3; ++i) s.Mix(Voices::Tone(kRate, run[i], 0.16, 0.45), 0.16 * i, 0.7f);
    s.Mix(Voices::Tone(kRate, 1046.5, 1.4, 0.45), 0.5, 0.7f);
    s.Mix(Voices::Tone(kRate, 659.26, 1.4, 0.3), 0.5, 0.4f);
    s.Mix(Voices::Tone(kRate, 783.99, 1.4, 0.3), 0.5, 0.4f);
    // Four bells from 2093 Hz to 2873 Hz, in equal steps of frequency, sparkle over the start of
    // the held chord.
    for (int i = 0; i < 4; ++i)
        s.Mix(Voices::Bell(kRate, 2093.0 + 260.0 * i, 0.6, 0.15), 0.55 + 0.12 * i, 0.3f);
    // A long fade takes down the held chord. Finish adds its own 20 ms fade on top, then
    // normalises the result.
    s.FadeEdges(0.002, 0.4);
    return Finish(s, 0.6f);
}

Signal Busy() {
    Signal s(kRate, 0.22);
    // Two soft knocks on wood, low and quiet: "not yet", never an error.
    s.Mix(Voices::Thud(kRate, 320.0, 240.0, 0.025, 0.08), 0.0, 0.8f);
    s.Mix(Voices::Thud(kRate, 280.0, 200.0, 0.025, 0.08), 0.1, 0.6f);
    s.FadeEdges(0.001, 0.03);
    // The lowest peak of all the effects; the next is Beep at 0.45.
    return Finish(s, 0.3f);
}

}  // namespace Effects
