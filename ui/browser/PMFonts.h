#pragma once

#include "ui/browser/PMCompiledData.h"

#include <juce_graphics/juce_graphics.h>

// The browser's two compiled-in typefaces: Overpass SemiBold for the lists,
// Overpass Regular for the save-as name field and the delete dialogue.
struct PMFonts
{
    enum Id { overpassSemiBold, overpassRegular };

    static const PMCompiledData::Entry* data (Id id);

    // A new typeface made from the compiled-in data; each widget makes its own.
    static juce::Typeface::Ptr createTypeface (Id id);

    // A font of a new typeface of that kind, 14 high (the default font if the
    // data were missing).
    static juce::Font createFont (Id id);
};
