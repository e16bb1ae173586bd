/*
 * Draws the delay knob as its base knob, then prints over it the tempo its normalised value maps
 * to, linearly from 60 to 240 beats per minute.
 */
#include "DelayKnob.h"

#include "ui/kit/MKAssetLoaders.h"

DelayKnob::~DelayKnob() = default;

void DelayKnob::loadValueFont (MKAssetArchive& archive)
{
    valueFont = loadFont (archive, "fonts/overpass-semibold.ttf").withHeight (14.0f);
    valueColour = juce::Colour (0xff4a4a4a);
}

int DelayKnob::bpmFor (float normalisedValue)
{
    // The range is 180 beats wide. For example, 0.5 gives 0.5 × 180 + 60 = 150, and 0.25 gives
    // 105.
    return juce::roundToInt (normalisedValue * (fastestBpm - slowestBpm) + slowestBpm);
}

void DelayKnob::paint (juce::Graphics& g)
{
    TavlaKnob::paint (g);
    // A value a host left as not-a-number is drawn as 0, as the knob does.
    const float shown = std::isnan (getValue()) ? 0.0f : getValue();
    g.setFont (valueFont);
    g.setColour (valueColour);
    g.drawText (juce::String (bpmFor (shown)), getLocalBounds(), juce::Justification::centred, true);
}
