#pragma once

#include <cmath>

// Normalised parameter values (0..1) at the two edges of a control: made by
// the mouse, and drawn.
struct MKNormalised
{
    // A value from the mouse brought into 0..1. A NaN (a host can write one
    // into a parameter, and the mouse adds to what the parameter holds)
    // becomes 0 rather than reach the host again.
    static float fromMouse (float normalisedValue) noexcept
    {
        return normalisedValue >= 0.0f ? (normalisedValue <= 1.0f ? normalisedValue : 1.0f) : 0.0f;
    }

    // A value as a control draws it: as it comes, out of 0..1 too, but one
    // that is not a finite number is drawn at 0, never handed to the
    // rasteriser, whose conversion to whole pixels it would break.
    static float forDrawing (float normalisedValue) noexcept
    {
        return std::isfinite (normalisedValue) ? normalisedValue : 0.0f;
    }
};
