// A mono sample buffer in floating point (full scale = 1) at a fixed rate. Effects are built by
// filling it sample by sample and by mixing shorter signals into it at a time offset.
#pragma once

#include <cstddef>
#include <vector>

class Signal {
public:
    Signal(int rate, double seconds);

    int Rate() const { return rate_; }
    std::size_t Size() const { return samples_.size(); }
    double Duration() const { return static_cast<double>(samples_.size()) / rate_; }
    double Time(std::size_t i) const { return static_cast<double>(i) / rate_; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    const std::vector<float>& Samples() const { return samples_; }

    // Adds f(t) to every sample, in time order (so f may hold filter state).
    template <class F>
    Signal& Add(F&& f) {
        for (std::size_t i = 0; i < samples_.size(); ++i) samples_[i] += f(Time(i));
        return *this;
    }

    // Mixes `other` in starting at `at` seconds. Without wrap, what runs past the end is
    // dropped; with wrap it continues at the start, which is what makes a loop seamless.
    void Mix(const Signal& other, double at, float gain = 1.0f, bool wrap = false);
    void Scale(float gain);
    float Peak() const;
    double Rms() const;
    // Scales so the loudest sample reaches `peak`.
    void Normalize(float peak);
    // Short fades so no file starts or ends on a step (an audible click).
    void FadeEdges(double fadeIn, double fadeOut);
    // Gentle tanh saturation; `drive` > 1 squeezes peaks and thickens the sound.
    void Saturate(float drive);

private:
    int rate_;
    std::vector<float> samples_;
};
