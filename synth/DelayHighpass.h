#pragma once

#include "synth/ResonantLowpass.h"

// High-pass of inverted polarity in the delay path: the bilinear low-pass's
// output minus its input. The owner clamps and writes the cutoff (Hz) before
// each step.
struct DelayHighpass : BilinearLowpass
{
    float process (float x)
    {
        updateCoefficients();
        const float y = (float) filter (x);
        return y - x;
    }
};
