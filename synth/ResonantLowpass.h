#pragma once

// Two-pole low-pass from the bilinear transform, with damping as the
// resonance control (a smaller damping gives a higher peak; sqrt 2 none).
// The voice's high cut uses it directly; the delay path's high-pass builds on
// the same record.
struct BilinearLowpass
{
    double cutoff = 1000.0;       // Hz, the value the last step used
    double damping = 1.0;
    double sampleRate = 44100.0;  // Hz
    double a0 = 0.0, a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
    double c = 0.0;
    double x1 = 0.0, x2 = 0.0;    // input history
    double y1 = 0.0, y2 = 0.0;    // output history

    void clearHistory() { x1 = x2 = y1 = y2 = 0.0; }
    // Coefficients for the stored cutoff, damping and rate.
    void updateCoefficients();
    // One step of the difference equation; returns y in double precision.
    double filter (float x);
};

struct ResonantLowpass : BilinearLowpass
{
    static constexpr float minimumCutoff = 60.0f;    // Hz
    static constexpr float maximumCutoff = 15000.0f; // Hz

    // cutoff in Hz, clamped to 60..15000 (and kept below the rate's Nyquist
    // frequency, see nyquistCap).
    float process (float x, float cutoffHz);

    // Highest cutoff that keeps the filter stable at a rate, in Hz; it lies
    // above 15000 Hz at every rate of 44100 Hz and more, so it only acts at
    // rates below.
    static double nyquistCap (double rate) { return 0.46 * rate; }
};
