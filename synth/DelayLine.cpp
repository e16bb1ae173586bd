/*
 * Owns the zero-filled delay buffer and clamps length changes.
 */
#include "synth/DelayLine.h"

DelayLine::DelayLine()
    : buffer (new float[capacity]())
{
}

DelayLine::~DelayLine()
{
    delete[] buffer;
}

void DelayLine::changeLength (int newLength)
{
    if (newLength < 1)
        newLength = 1;
    else if (newLength > capacity)
        newLength = capacity;

    // A clamped length equal to the current one leaves the refill as it is. For example, 0 asked
    // while the length is 1 is clamped to 1.
    if (newLength != length)
    {
        length = newLength;
        refillRemaining = newLength;
    }
}
