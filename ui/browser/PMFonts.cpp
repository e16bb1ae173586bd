/*
 * Maps each font Id to its compiled-in entry by name, builds a new typeface from those bytes, and
 * wraps it in a 14-high font, or gives the default 14-high font when the entry is missing.
 */
#include "ui/browser/PMFonts.h"

const PMCompiledData::Entry* PMFonts::data (Id id)
{
    return PMCompiledData::find (id == overpassSemiBold ? "OverpassSemiBold" : "OverpassRegular");
}

juce::Typeface::Ptr PMFonts::createTypeface (Id id)
{
    const auto* entry = data (id);
    if (entry == nullptr)
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (entry->data, entry->size);
}

juce::Font PMFonts::createFont (Id id)
{
    auto typeface = createTypeface (id);
    if (typeface == nullptr)
        return juce::Font (14.0f);
    return juce::Font (typeface).withHeight (14.0f);
}
