#pragma once

#include "MKBackgroundElement.h"

class MKAssetArchive;

// The two caption styles of the editor's controls, from the archive's
// Overpass faces (the default font without the archive). Heights and offsets
// are background pixels, twice the on-screen size: regular captions show 12
// pixels high, semibold ones 15.

// "fonts/overpass-regular.ttf" at 24, colour 0xff4a4a4a.
MKTextStyle regularLabelStyle (MKAssetArchive& archive, juce::Point<float> offset, int kind);
// "fonts/overpass-semibold.ttf" at 30, colour 0xff4a4a4a.
MKTextStyle semiboldLabelStyle (MKAssetArchive& archive, juce::Point<float> offset, int kind);
