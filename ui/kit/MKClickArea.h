#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a release counts as a click of the push and switch buttons: on the
// control, its right and bottom edges included (a release exactly on the far
// edge still clicks).
inline bool isReleaseOnControl (const juce::Component& control, juce::Point<float> position)
{
    return position.x >= 0.0f && position.y >= 0.0f
        && position.x <= (float) control.getWidth() && position.y <= (float) control.getHeight();
}
