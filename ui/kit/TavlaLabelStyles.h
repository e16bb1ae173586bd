#pragma once

#include "MKBackgroundElement.h"

class MKAssetArchive;

// The two caption styles of the editor and its widgets, built from the
// archive's Overpass faces. Heights and offsets are in background pixels,
// twice the on-screen size: regular captions show 12 pixels high, semibold 15.
MKTextStyle regularLabelStyle (MKAssetArchive& archive, juce::Point<float> offset, int kind);
MKTextStyle semiboldLabelStyle (MKAssetArchive& archive, juce::Point<float> offset, int kind);
