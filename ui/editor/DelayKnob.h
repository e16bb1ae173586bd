#pragma once

#include "ui/kit/TavlaKnob.h"

class MKAssetArchive;

// The delay tempo knob: a knob that prints the tempo it stands for, 60 to
// 240 beats per minute, in its middle. It therefore shows no value tooltip.
class DelayKnob : public TavlaKnob
{
public:
    static constexpr float slowestBpm = 60.0f, fastestBpm = 240.0f;

    DelayKnob() = default;
    ~DelayKnob() override;

    // The number's face: Overpass SemiBold 14 pixels high, in the caption grey.
    void loadValueFont (MKAssetArchive& archive);

    void paint (juce::Graphics& g) override;

    // The tempo printed for a normalised value, rounded to a whole number.
    static int bpmFor (float normalisedValue);

    juce::Font valueFont;
    juce::Colour valueColour { 0x00000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayKnob)
};
