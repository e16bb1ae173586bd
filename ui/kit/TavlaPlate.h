#pragma once

#include "MKBackgroundElement.h"
#include "MKNineSlice.h"

class MKAssetArchive;

// A panel behind a group of controls, with an optional title. It lives only
// in the background layer: the panel and title are drawn there, nothing on
// screen, and the controls shown on it are its siblings placed over it. It
// never takes the mouse, so whatever lies beneath it gets the clicks.
class TavlaPlate : public juce::Component, public MKBackgroundElement
{
public:
    TavlaPlate();
    ~TavlaPlate() override;

    // Cuts the panel picture "scale9_panel.png" into its pieces. Without it
    // the plate paints only its title.
    void setup (MKAssetArchive& archive);

    // The panel over the plate's own rectangle in the background (the
    // element's image is never drawn for a plate).
    void drawImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin) override;
    // The title, the element's label in its text style.
    void drawLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin) override;

    MKNineSlice pieces;
    bool showPanel = true;
    bool showTitle = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaPlate)
};
