#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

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

    // Coefficients for the stored cutoff, damping and rate. They are the same
    // numbers whenever those three are, so they are only recomputed (with its
    // tangent) when one of them has changed.
    void updateCoefficients()
    {
        if (cutoff == coefficientCutoff && damping == coefficientDamping && sampleRate == coefficientRate)
            return;
        coefficientCutoff = cutoff;
        coefficientDamping = damping;
        coefficientRate = sampleRate;
        c = 1.0 / std::tan (pi * cutoff / sampleRate);
        a0 = 1.0 / (1.0 + damping * c + c * c);
        a1 = 2.0 * a0;
        a2 = a0;
        b1 = 2.0 * (1.0 - c * c) * a0;
        b2 = (1.0 - damping * c + c * c) * a0;
    }

    // One step of the difference equation; returns y in double precision.
    double filter (float x)
    {
        const double y = a0 * x + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = (float) y;
        return y;
    }

    static constexpr double pi = 3.141592653589793;

private:
    double coefficientCutoff = std::numeric_limits<double>::quiet_NaN();
    double coefficientDamping = std::numeric_limits<double>::quiet_NaN();
    double coefficientRate = std::numeric_limits<double>::quiet_NaN();
};

struct ResonantLowpass : BilinearLowpass
{
    static constexpr float minimumCutoff = 60.0f;    // Hz
    static constexpr float maximumCutoff = 15000.0f; // Hz

    // cutoffHz clamped to 60..15000 Hz, and kept below the rate's Nyquist
    // frequency (see nyquistCap).
    float process (float x, float cutoffHz)
    {
        setCutoff (cutoffHz);
        return (float) filter (x);
    }

    // The first half of process: the clamped cutoff and its coefficients.
    void setCutoff (float cutoffHz)
    {
        float fc = std::max (minimumCutoff, std::min (maximumCutoff, cutoffHz));
        if (sampleRate < minimumFullRangeRate)
            fc = std::min (fc, (float) nyquistCap (sampleRate));
        cutoff = fc;
        updateCoefficients();
    }

    // Highest cutoff that keeps a filter stable at a rate, in Hz. At rates of
    // 44100 Hz and more it lies above every clamp (15000 and 20000 Hz), so it
    // only acts at lower rates (host rates below 22050 Hz).
    static double nyquistCap (double rate) { return nyquistFraction * rate; }
    static constexpr double nyquistFraction = 0.46;
    static constexpr double minimumFullRangeRate = 44100.0;
};
