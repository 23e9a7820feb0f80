#include "Music.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Biquad.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Rng.h"
#include "Voices.h"

namespace Music {

namespace {

using Type = Biquad::Type;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kBeat = 60.0 / 80.0;  // 80 beats a minute: unhurried
constexpr int kBeats = 32;             // eight bars of four
constexpr double kSwing = 2.0 / 3.0;   // the off-beat of a swung pair of eighths

double Hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Chord {
    int bass;                    // MIDI note of the root in the bass register
    int third;                   // 3 minor, 4 major: the walking line's second step
    std::array<int, 4> voicing;  // rootless voicing around middle C: the bass has the root
    int beats;
};

// Cmaj9 Am9 Dm9 G13, then a ii-V turnaround twice as fast, ending on G13 to lead back home.
const std::array<Chord, 12> kChords{{
    {36, 4, {52, 55, 59, 62}, 4},
    {45, 3, {55, 59, 60, 64}, 4},
    {38, 3, {53, 57, 60, 64}, 4},
    {43, 4, {53, 59, 64, 69}, 4},
    {40, 3, {55, 59, 62, 64}, 2},
    {45, 4, {55, 61, 64, 66}, 2},
    {38, 3, {53, 57, 60, 64}, 2},
    {43, 4, {53, 59, 64, 69}, 2},
    {36, 4, {52, 55, 59, 62}, 2},
    {45, 4, {55, 61, 64, 66}, 2},
    {38, 3, {53, 57, 60, 64}, 2},
    {43, 4, {53, 59, 64, 69}, 2},
}};

struct Note {
    int midi;
    double beat;
    double beats;
};

const std::vector<Note> kTune{
    {67, 1.0, 0.667},    {69, 1.667, 0.333},  {71, 2.0, 1.0},      {74, 3.0, 1.0},
    {76, 4.667, 1.0},    {74, 5.667, 0.333},  {72, 6.0, 1.5},      {69, 8.667, 0.333},
    {72, 9.0, 0.667},    {76, 9.667, 1.333},  {74, 11.0, 1.0},     {71, 12.0, 2.0},
    {69, 14.667, 0.333}, {71, 15.0, 0.667},   {79, 16.0, 1.0},     {76, 17.0, 0.667},
    {74, 17.667, 0.333}, {73, 18.0, 1.5},     {76, 19.667, 0.333}, {77, 20.0, 1.5},
    {76, 21.667, 0.333}, {74, 22.0, 1.0},     {71, 23.0, 1.0},     {72, 24.0, 1.5},
    {76, 25.667, 0.333}, {79, 26.0, 1.0},     {76, 27.0, 0.667},   {73, 27.667, 0.333},
    {74, 28.0, 1.0},     {77, 29.0, 0.667},   {76, 29.667, 0.333}, {74, 30.0, 1.0},
    {71, 31.0, 0.667},   {67, 31.667, 0.333},
};

// A tine piano: FM with a bright attack that mellows, a slightly detuned second voice for
// warmth, and a short metallic bark from the tine.
Signal EPiano(double hz, double held, float velocity) {
    Signal s(kRate, held + 0.5);
    Oscillator body(kRate), chorus(kRate, 0.25), tine(kRate);
    s.Add([&](double t) {
        const double index = velocity * (1.5 * Envelope::Decay(t, 0.2) + 0.3);
        const double v = body.Fm(hz, 1.0, index) + 0.5 * chorus.Fm(hz * 1.004, 1.0, index * 0.7) +
                         0.1 * velocity * tine.Sine(hz * 7.0) * Envelope::Decay(t, 0.04);
        return velocity * v * Envelope::Adsr(t, held, 0.003, 0.9, 0.35, 0.3);
    });
    return s;
}

Signal UprightBass(double hz, double held, float velocity) {
    Signal s(kRate, held + 0.15);
    Oscillator fundamental(kRate), second(kRate), third(kRate);
    s.Add([&](double t) {
        const double v = fundamental.Sine(hz) + 0.45 * second.Sine(2.0 * hz) +
                         0.12 * third.Sine(3.0 * hz) * Envelope::Decay(t, 0.08);
        return velocity * v * Envelope::Adsr(t, held, 0.006, 0.35, 0.5, 0.08);
    });
    return s;
}

// Vibraphone: a pure bar tone with the fourfold partial of a tuned bar and the motor's
// tremolo.
Signal Vibes(double hz, double held) {
    Signal s(kRate, held + 0.9);
    Oscillator bar(kRate), partial(kRate);
    s.Add([&](double t) {
        const double v = bar.Sine(hz) + 0.25 * partial.Sine(4.0 * hz) * Envelope::Decay(t, 0.12);
        const double tremolo = 1.0 + 0.25 * std::sin(kTwoPi * 5.0 * t);
        const double ring = Envelope::AttackDecay(t, 0.002, 1.1);
        const double damp = t < held ? 1.0 : Envelope::Decay(t - held, 0.25);
        return v * tremolo * ring * damp;
    });
    return s;
}

// Runs a filter over a looped track twice: the first pass only settles the filter's state,
// so the start of the second pass continues the end without a seam.
void LoopFilter(Signal& s, Biquad& filter) {
    for (std::size_t i = 0; i < s.Size(); ++i) filter.Process(s[i]);
    for (std::size_t i = 0; i < s.Size(); ++i) s[i] = filter.Process(s[i]);
}

void Comping(Signal& out, Rng& rng) {
    Signal keys(kRate, out.Duration());
    double beat = 0.0;
    for (const Chord& chord : kChords) {
        struct Hit {
            double at, beats;
            float velocity;
        };
        std::vector<Hit> hits{{0.0, 1.5, 0.9f}};
        if (chord.beats == 4) hits.push_back({2.0 + kSwing, 1.1, 0.7f});
        for (const Hit& hit : hits) {
            for (std::size_t k = 0; k < chord.voicing.size(); ++k) {
                // Rolled a little from the bottom, as a hand lands on the keys.
                const double at = (beat + hit.at) * kBeat + 0.012 * static_cast<double>(k);
                const auto velocity = hit.velocity * static_cast<float>(rng.Range(0.85, 1.0));
                keys.Mix(EPiano(Hz(chord.voicing[k]), hit.beats * kBeat, velocity), at, 1.0f, true);
            }
        }
        beat += chord.beats;
    }
    Biquad warm(kRate, Type::LowPass, 3200.0, 0.7);
    LoopFilter(keys, warm);
    // 4.5 Hz fits 108 whole cycles in the 24 s loop, so the tremolo meets itself at the seam.
    for (std::size_t i = 0; i < keys.Size(); ++i) {
        keys[i] *= static_cast<float>(1.0 + 0.12 * std::sin(kTwoPi * 4.5 * keys.Time(i)));
    }
    out.Mix(keys, 0.0, 0.22f);
}

void WalkingBass(Signal& out, Rng& rng) {
    double beat = 0.0;
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        const Chord& chord = kChords[c];
        const int next = kChords[(c + 1) % kChords.size()].bass;
        // Lead into the next root from a half step below (from above when below is taken).
        const int approach = next - 1 == chord.bass ? next + 1 : next - 1;
        std::vector<int> line{chord.bass};
        if (chord.beats == 4) {
            line.push_back(chord.bass + chord.third);
            line.push_back(chord.bass + 7);
        }
        line.push_back(approach);
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto velocity = static_cast<float>(k == 0 ? 1.0 : rng.Range(0.75, 0.9));
            out.Mix(UprightBass(Hz(line[k]), 0.85 * kBeat, velocity),
                    (beat + static_cast<double>(k)) * kBeat, 0.26f, true);
        }
        beat += chord.beats;
    }
}

void Tune(Signal& out) {
    for (const Note& note : kTune) {
        out.Mix(Vibes(Hz(note.midi), note.beats * kBeat), note.beat * kBeat, 0.14f, true);
    }
}

void Brushes(Signal& out, Rng& rng) {
    // The brush circling on the snare: steady filtered noise that swells once a beat.
    Signal sweep(kRate, out.Duration());
    sweep.Add([&](double t) {
        const double phase = std::fmod(t / kBeat, 1.0);
        const double swell = 0.35 + 0.65 * std::pow(std::sin(std::numbers::pi * phase), 2.0);
        return swell * rng.Noise();
    });
    Biquad band(kRate, Type::BandPass, 3500.0, 0.6);
    LoopFilter(sweep, band);
    out.Mix(sweep, 0.0, 0.07f);

    for (int beat = 0; beat < kBeats; ++beat) {
        const double at = beat * kBeat;
        if (beat % 2 == 1) {
            // Backbeat slap on two and four.
            out.Mix(Voices::NoiseBurst(kRate, 0.3, 0.002, 0.07, Type::BandPass, 2500.0, 0.8, rng),
                    at, 0.14f, true);
        } else {
            // A feathered bass drum: felt more than heard.
            out.Mix(Voices::Thud(kRate, 80.0, 48.0, 0.12, 0.4), at, 0.12f, true);
        }
        if (beat % 4 == 3) {
            out.Mix(Voices::NoiseBurst(kRate, 0.15, 0.002, 0.03, Type::BandPass, 3000.0, 0.8, rng),
                    at + kSwing * kBeat, 0.06f, true);
        }
    }
}

}  // namespace

Signal CafeLoop() {
    Signal s(kRate, kBeats * kBeat);
    Rng rng(2024);
    Comping(s, rng);
    WalkingBass(s, rng);
    Tune(s);
    Brushes(s, rng);
    s.Saturate(1.2f);
    s.Normalize(0.7f);
    return s;
}

}  // namespace Music
