/*
 * Computes the bilinear two-pole coefficients, runs one filter step, and gives process a cutoff
 * clamped to 60..15000 Hz and under the Nyquist cap.
 */
#include "synth/ResonantLowpass.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.141592653589793;
} // namespace

void BilinearLowpass::updateCoefficients()
{
    // c is the cotangent of pi·fc/fs; at fc = fs/4 the tangent is 1, so c = 1.
    c = 1.0 / std::tan (pi * cutoff / sampleRate);
    a0 = 1.0 / (1.0 + damping * c + c * c);
    a1 = 2.0 * a0;
    a2 = a0;
    b1 = 2.0 * (1.0 - c * c) * a0;
    b2 = (1.0 - damping * c + c * c) * a0;
}

double BilinearLowpass::filter (float x)
{
    const double y = a0 * x + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = (float) y;
    return y;
}

float ResonantLowpass::process (float x, float cutoffHz)
{
    float fc = std::max (minimumCutoff, std::min (maximumCutoff, cutoffHz));
    fc = std::min (fc, (float) nyquistCap (sampleRate));
    cutoff = fc;
    updateCoefficients();
    return (float) filter (x);
}
