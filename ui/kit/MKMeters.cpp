/*
 * Paints each LED by comparing the level with that LED's own dB threshold; in image mode a lit LED
 * uses the image of its colour and an unlit one uses offImage, otherwise fallback colours fill the
 * squares.
 */
#include "MKMeters.h"

#include <cmath>

MKMeters::MKMeters()
{
    setInterceptsMouseClicks (false, false);
}

MKMeters::~MKMeters() = default;

// With 10 LEDs: LED 0 is -100 dB, LED 5 -25.75 (green), LED 8 -6.09 (yellow), LED 9 -0.39 (red).
float MKMeters::threshold (int led, int count)
{
    return 105.0f * std::sqrt ((float) led / (float) count) - 100.0f;
}

MKMeters::LedType MKMeters::colourType (float thresholdDb)
{
    if (thresholdDb > -3.0f)
        return red;
    if (thresholdDb > -13.0f)
        return yellow;
    return green;
}

bool MKMeters::isLit (int led) const
{
    // The 2 dB margin means a level of -23 lights LED 5 of 10 (threshold -25.75), but -24 does
    // not.
    return level - 2.0f > threshold (led, ledCount) && level > -99.9f;
}

juce::Rectangle<float> MKMeters::getLedSquare (int led) const
{
    const float s = ledSize;
    const float length = (float) (horizontal ? getWidth() : getHeight());
    // One LED has no spacing to divide out: it stands at the first place.
    const float step = ledCount > 1 ? (length - s) / (float) (ledCount - 1) : 0.0f;
    if (horizontal)
        return { (float) led * step, 0.0f, s, s };
    // Vertical meters count from the bottom: 100 pixels high with 10 LEDs of 10 pixels gives a
    // step of 10, putting LED 0 at y 90 and LED 9 at y 0.
    return { 0.0f, (float) getHeight() - (float) led * step - s, s, s };
}

void MKMeters::paint (juce::Graphics& g)
{
    if (ledCount < 1)
        return;

    const bool imageMode = ledImages[green].isValid();
    for (int i = 0; i < ledCount; ++i)
    {
        const auto square = getLedSquare (i);
        const bool lit = isLit (i);
        const auto type = colourType (threshold (i, ledCount));
        if (imageMode)
        {
            const auto& face = lit ? ledImages[type] : offImage;
            // A missing image leaves that LED undrawn.
            if (face.isValid())
                g.drawImage (face, square, juce::RectanglePlacement::stretchToFit);
        }
        else
        {
            g.setColour (juce::Colour (ledColours[lit ? type : unlit]));
            g.fillRect (square);
        }
    }
}

void MKMeters::resized() {}

void MKMeters::drawLed (juce::Graphics& g, juce::Rectangle<float> square, int type)
{
    if (type < green || type > unlit)
        return;
    g.setColour (juce::Colour (ledColours[type]));
    g.fillRect (square);
}
