/*
 * Holds a buffer whose length is fixed at construction and changes its samples in place. Mix
 * places another signal by sample index and does not resample, so both signals need the same rate.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

Signal::Signal(int rate, double seconds)
    : rate_(rate),
      samples_(static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * rate)), 0.0f) {}

void Signal::Mix(const Signal& other, double at, float gain, bool wrap) {
    if (samples_.empty()) return;
    const auto size = static_cast<long long>(samples_.size());
    long long start = std::llround(at * rate_);
    // The remainder of a negative start stays negative, hence the second step: with size 10, -3
    // becomes 7.
    if (wrap) start = ((start % size) + size) % size;
    for (std::size_t i = 0; i < other.Size(); ++i) {
        long long index = start + static_cast<long long>(i);
        if (wrap) {
            index %= size;
        } else if (index < 0 || index >= size) {
            continue;
        }
        samples_[static_cast<std::size_t>(index)] += gain * other[i];
    }
}

void Signal::Scale(float gain) {
    for (float& s : samples_) s *= gain;
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

double Signal::Rms() const {
    if (samples_.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples_.size()));
}

void Signal::Normalize(float peak) {
    const float current = Peak();
    // A silent signal has peak 0 and is left as it is, which avoids a division by zero.
    if (current > 0.0f) Scale(peak / current);
}

void Signal::FadeEdges(double fadeIn, double fadeOut) {
    const auto in = static_cast<std::size_t>(fadeIn * rate_);
    const auto out = static_cast<std::size_t>(fadeOut * rate_);
    const std::size_t n = samples_.size();
    for (std::size_t i = 0; i < in && i < n; ++i) {
        samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (std::size_t i = 0; i < out && i < n; ++i) {
        // Here i counts back from the end, so the very last sample is multiplied by 0.
        samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

void Signal::Saturate(float drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1; drive must not be 0.
    const float norm = std::tanh(drive);
    for (float& s : samples_) s = std::tanh(drive * s) / norm;
}
