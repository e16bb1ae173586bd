#include "synth/MorphOscillator.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;

} // namespace

void MorphOscillator::init (double rate)
{
    phase = 0.0;
    sampleRate = rate;
    morph = 1.0f;
    width = 1.0f;
}

float MorphOscillator::next (double frequency, double offset)
{
    phase = phase + (1.0 / sampleRate) * frequency;
    while (phase >= 1.0)
        phase = phase - 1.0;

    double p = offset + phase;
    while (p >= 1.0)
        p = p - 1.0;
    while (p < 0.0)
        p = p + 1.0;

    float x = (float) (p / (double) width);
    x = std::min (0.9999f, x);
    const float s = std::sin ((float) (twoPi * (double) x));
    const float q = s > 0.0f ? 1.0f : -1.0f;
    return s + morph * (q - s);
}
