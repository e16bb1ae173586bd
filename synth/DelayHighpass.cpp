/*
 * Refreshes the low-pass coefficients each step, then returns the low-pass output minus the input.
 */
#include "synth/DelayHighpass.h"

float DelayHighpass::process (float x)
{
    updateCoefficients();
    const float y = (float) filter (x);
    return y - x;
}
