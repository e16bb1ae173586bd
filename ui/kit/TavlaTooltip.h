#pragma once

#include "MKNineSlice.h"
#include "MKTooltip.h"

class MKAssetArchive;

// The editor's value tooltip: a nine-slice box from "scale9_tooltip_box.png",
// painted unscaled (always 36 pixels high, 5 wider than asked), a small arrow
// under its middle and Overpass text at 14 pixels. Without the box image it
// draws the plain rounded box of MKTooltip instead.
class TavlaTooltip : public MKTooltip
{
public:
    static constexpr int boxHeight = 36;   // pixels
    static constexpr int extraWidth = 5;   // pixels added to the asked width
    static constexpr std::uint32_t inkColour = 0xff4a4a4a;

    explicit TavlaTooltip (MKAssetArchive& archive);
    ~TavlaTooltip() override;

    void drawBackground (juce::Graphics& g) override;
    void drawText (juce::Graphics& g) override;
    // The height asked for is not used: the box is always 36 pixels high.
    void showFor (juce::Component* target, int width, int height, int placement, float gap,
                  juce::Point<float> offset, int justification) override;

    MKNineSlice pieces;
    bool drawArrow = false;   // from the first showFor on
    juce::Image arrowImage;
    juce::Font textFont;      // also MKTooltip::font, so callers measure text in the font it is drawn in

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaTooltip)
};
