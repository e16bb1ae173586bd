#pragma once

#include "MKBackgroundElement.h"

#include <cstdint>

// One bar of LEDs showing a level in dB on a square-root scale: LED i of n
// has the threshold 105 (i / n)^0.5 - 100 dB and is lit while the level is
// more than 2 dB above it (and above -99.9 dB). The top LEDs are yellow
// (threshold above -13 dB) and red (above -3 dB). It draws the LED images
// when the green one is there, plain coloured squares otherwise. It is
// decorative: clicks go to whatever lies beneath it.
class MKMeters : public juce::Component, public MKBackgroundElement
{
public:
    enum LedType { green = 0, yellow = 1, red = 2, unlit = 3 };

    // Fallback colours by LED type (ARGB).
    static constexpr std::uint32_t ledColours[4] = { 0xff55dd55, 0xffaaee55, 0xffff5555, 0xff202020 };

    MKMeters();
    ~MKMeters() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Fills the square in the fallback colour of the type (paint fills its
    // squares itself, without calling this).
    virtual void drawLed (juce::Graphics& g, juce::Rectangle<float> square, int type);

    // The LED scale: threshold in dB, single precision, and the colour type a threshold gives.
    static float threshold (int led, int count);
    static LedType colourType (float thresholdDb);
    bool isLit (int led) const;
    // The LED's square in the meter: the first at the left (horizontal) or
    // bottom (vertical) end, the last flush with the other end. A single
    // LED sits at the first place.
    juce::Rectangle<float> getLedSquare (int led) const;

    juce::Image ledImages[3];          // lit green, yellow, red
    juce::Image offImage;              // unlit
    float ledSize = 0.0f;              // pixels, the side of a square LED; the owner sets it
    bool horizontal = true;            // left to right, else bottom to top
    int ledCount = 0;                  // the owner sets it; none are drawn until then
    float level = -100.0f;             // dB shown

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKMeters)
};
