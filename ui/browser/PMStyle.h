#pragma once

#include "ui/browser/PMSimpleButton.h"

#include <juce_graphics/juce_graphics.h>

// The look of the preset bar, filled by the editor. A plain value: its font and
// images are reference counted, so copies are cheap.
struct PMStyle
{
    PMStyle (const juce::Font& font, float fontHeight, const juce::Image& backgroundImage,
             juce::Colour textColour, juce::Colour invalidTextColour,
             const juce::Image& previousNormalImage, const juce::Image& previousPressedImage,
             const juce::Image& previousDisabledImage,
             const juce::Image& nextNormalImage, const juce::Image& nextPressedImage,
             const juce::Image& nextDisabledImage,
             PMSize buttonSize);

    juce::Font font;                 // the preset name's
    float fontHeight;                // the height the bar gives `font`
    juce::Image backgroundImage;     // stretched over the bar when not null
    juce::Colour textColour;         // the name of a valid preset
    juce::Colour invalidTextColour;  // the name of one that is not
    juce::Image previousNormalImage, previousPressedImage, previousDisabledImage;
    juce::Image nextNormalImage, nextPressedImage, nextDisabledImage;
    PMSize buttonSize;               // display size of the arrow faces
    bool useImages = true;           // the bar shows its arrows only when true
};
