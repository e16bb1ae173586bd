#include "TavlaPlate.h"

#include "MKAssetLoaders.h"

TavlaPlate::TavlaPlate()
{
    // Decorative from the start, set up or not: a caption-only plate lies
    // over controls just as a panel does.
    setInterceptsMouseClicks (false, false);
}

TavlaPlate::~TavlaPlate() = default;

void TavlaPlate::setup (MKAssetArchive& archive)
{
    setInterceptsMouseClicks (false, false);
    pieces.slice (loadImage (archive, "scale9_panel.png"));
}

void TavlaPlate::drawImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    if (showPanel)
        pieces.paint (g, { origin.x, origin.y, bounds.getWidth(), bounds.getHeight() }, pieces.cornerWidth);
}

void TavlaPlate::drawLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    if (showTitle)
        MKBackgroundElement::drawLabel (g, bounds, origin);
}
