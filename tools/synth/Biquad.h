// Second-order filter with the usual audio-cookbook responses. Coefficients may be reset every
// sample for sweeps; the state is kept, so a moving cutoff stays smooth.
#pragma once

class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };

    Biquad(int rate, Type type, double hz, double q = 0.7071);

    void Set(double hz, double q);
    void Set(double hz) { Set(hz, q_); }
    float Process(float x);

private:
    int rate_;
    Type type_;
    double q_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
