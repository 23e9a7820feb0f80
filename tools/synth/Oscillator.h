// Phase-accumulating oscillator: the frequency may change every sample (sweeps, vibrato)
// without the clicks that evaluating sin(2*pi*f*t) with a moving f would give.
#pragma once

class Oscillator {
public:
    explicit Oscillator(int rate, double phase = 0.0) : rate_(rate), phase_(phase) {}

    float Sine(double hz);
    // Band-limited (polyBLEP) so bright buzzes do not alias into hiss at 22 kHz.
    float Saw(double hz);
    float Square(double hz);
    // Frequency-modulated sine: modulator at ratio * hz, depth in radians.
    float Fm(double hz, double ratio, double index);

private:
    double Advance(double hz);

    int rate_;
    double phase_;  // cycles, in [0, 1)
    double modPhase_ = 0.0;
};
