#pragma once

#include <juce_graphics/juce_graphics.h>

// The round handle the XY pad and the envelope editor draw when the archive
// has no handle picture: a light face with a dark ring at rest, the accent
// while it is being dragged. Drawn on screen, in on-screen units.
void drawPlainHandle (juce::Graphics& g, juce::Point<float> centre, float radius, bool active,
                      juce::Colour ring);
