/*
 * Fills a circle of the given radius around the centre and strokes a ring just inside its edge.
 */
#include "MKPlainHandle.h"

void drawPlainHandle (juce::Graphics& g, juce::Point<float> centre, float radius, bool active, juce::Colour ring)
{
    const auto circle = juce::Rectangle<float> (2 * radius, 2 * radius).withCentre (centre);
    g.setColour (active ? juce::Colour (0xffe0703a) : juce::Colour (0xfffcfdfe));
    g.fillEllipse (circle);
    g.setColour (active ? juce::Colours::white : ring);
    g.drawEllipse (circle.reduced (1.0f), 1.5f);
}
