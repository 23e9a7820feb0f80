/*
 * Turns a cutoff and a Q into second-order coefficients, then filters one sample per call. The
 * constructor and every sweep step go through Set, which leaves the four history values alone, so
 * the output carries on through a change.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Biquad::Biquad(int rate, Type type, double hz, double q) : rate_(rate), type_(type), q_(q) {
    Set(hz, q);
}

void Biquad::Set(double hz, double q) {
    q_ = q;
    // Keep the cutoff inside (0, Nyquist): a sweep that overshoots must not blow the filter up.
    hz = std::clamp(hz, 10.0, 0.45 * rate_);
    const double w0 = 2.0 * std::numbers::pi * hz / rate_;
    const double cosw = std::cos(w0);
    // q divides here, so it must be above zero.
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
        case Type::LowPass:
            b0 = (1.0 - cosw) / 2.0;
            b1 = 1.0 - cosw;
            b2 = b0;
            break;
        case Type::HighPass:
            b0 = (1.0 + cosw) / 2.0;
            b1 = -(1.0 + cosw);
            b2 = b0;
            break;
        case Type::BandPass:  // constant 0 dB peak gain
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing everything by a0 once here spares Process a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Shift the older value first, or x1_ would be lost.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}
