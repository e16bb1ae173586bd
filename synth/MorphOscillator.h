#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A sine that morphs towards a square and can play its whole cycle in the
// first fraction (width) of each period. The voice lanes keep each voice's
// phases and take these steps for many voices at once.
struct MorphOscillator
{
    // The argument (radians, single precision) of the sine at phase p
    // (cycles, in [0, 1)) for a width in (0, 1]: past the width the cycle
    // holds at its end.
    static float argumentAt (double p, float width)
    {
        float x = (float) (width == 1.0f ? p : p / (double) width);
        x = std::min (0.9999f, x);
        return (float) (twoPi * (double) x);
    }

    // The sine s blended towards the square by morph (0 sine .. 1 square).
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
};
