#pragma once

// Truncates toward zero into an int, for sample counts computed in float:
// NaN and anything below `lowest` give `lowest`, values past the int range
// the largest float below 2^31, so no value is undefined behaviour.
inline int saturatingTruncate (float x, int lowest)
{
    if (! (x >= (float) lowest))
        return lowest;
    if (x >= 2147483520.0f)
        return 2147483520;
    return (int) x;
}
