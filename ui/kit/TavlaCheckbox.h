#pragma once

#include "MKCheckbox.h"

class MKAssetArchive;

// The framework's checkbox: its pictures from the archive, its caption in the
// background layer, placed as a 32 by 32 box whose pictures (shown at half
// size) centre on (x + 8, y + 8).
class TavlaCheckbox : public MKCheckbox
{
public:
    TavlaCheckbox() = default;

    // Called once. labelKind 1: caption right of the box, 2 below, 3 left.
    void setup (int index, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                juce::String caption, int labelKind);

    // The label offset is fixed at the first call, moved 16 background
    // pixels towards zero per axis, and put back at every later call.
    void placeAt (int x, int y);

    // An offset moved 16 background pixels towards zero per axis, as the
    // first placing moves the caption's.
    static juce::Point<float> placedLabelOffset (juce::Point<float> offset);

    juce::Point<float> firstLabelOffset;
    juce::Point<float> adjustedLabelOffset;
    bool labelOffsetAdjusted = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaCheckbox)
};
