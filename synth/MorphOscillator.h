#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A sine that morphs towards a square and can play its whole cycle in the
// first fraction (width) of each period.
struct MorphOscillator
{
    double phase = 0.0;          // cycles, kept in [0, 1)
    double sampleRate = 44100.0; // Hz
    float morph = 1.0f;          // 0 sine .. 1 square
    float width = 1.0f;          // fraction of the period holding one full cycle, (0, 1]

    void init (double rate);

    // frequency in Hz, offset in cycles; returns the next sample.
    float next (double frequency, double offset) { return shape (std::sin (advance (frequency, offset))); }

    // The two halves of next, so that a caller can take the sines of many
    // oscillators at once: advance moves the phase and returns the argument
    // (radians, single precision) of the sine; shape blends that sine
    // towards the square.
    float advance (double frequency, double offset)
    {
        phase = wrapUnit (phase + samplePeriod() * frequency);
        return argumentAt (wrapUnit (offset + phase));
    }

    // advance with no phase offset: the phase is already within one cycle.
    float advance (double frequency)
    {
        phase = wrapUnit (phase + samplePeriod() * frequency);
        return argumentAt (phase);
    }

    float argumentAt (double p) const { return argumentAt (p, width); }
    float shape (float s) const { return shape (s, morph); }

    // The same for a width or a morph given apart from an oscillator.
    static float argumentAt (double p, float width)
    {
        float x = (float) (width == 1.0f ? p : p / (double) width);
        x = std::min (0.9999f, x);
        return (float) (twoPi * (double) x);
    }

    static float shape (float s, float morph)
    {
        const float q = s > 0.0f ? 1.0f : -1.0f;
        return s + morph * (q - s);
    }

    // Brings p into [0, 1) with the same result as subtracting or adding one
    // cycle until it lies there (each such subtraction is exact, and the last
    // addition rounds once, as p - floor (p) does), but in bounded time and
    // without branches that depend on the phase.
    static double wrapUnit (double p)
    {
        if (std::fabs (p) < 4503599627370496.0) // 2^52: the truncation is exact
        {
            double below = (double) (int64_t) p;
            below -= below > p ? 1.0 : 0.0;
            return p - below;
        }
        return p - std::floor (p); // huge or not a number
    }

    static constexpr double twoPi = 6.283185307179586;

private:
    // 1 / sampleRate, recomputed only when the rate changes.
    double samplePeriod()
    {
        if (sampleRate != periodRate)
        {
            periodRate = sampleRate;
            period = 1.0 / sampleRate;
        }
        return period;
    }

    double periodRate = 0.0;
    double period = 0.0;
};
