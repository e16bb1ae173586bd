/*
 * Turns an image Id into its entry name, the name into compiled-in PNG data, and the data into a
 * picture decoded through JUCE's image cache.
 */
#include "ui/browser/PMImages.h"

const char* PMImages::name (Id id)
{
    // An Id indexes this array directly, so the names must stay in the same order as the enum, one
    // per member before numImages.
    static const char* const names[numImages] = {
        "saveAsNormal", "saveAsPressed",
        "saveNormal", "savePressed", "saveDisabled",
        "loadNormal", "loadPressed",
        "exportNormal", "exportPressed",
        "formSaveNormal", "formSavePressed", "formSaveDisabled",
        "overwriteNormal", "overwritePressed",
        "cancelNormal", "cancelPressed",
        "deleteNormal", "deletePressed",
        "trashNormal", "trashPressed",
        "nameCaption", "bankHeader", "presetHeader",
        "frameTopLeft", "frameTop", "frameTopRight", "frameRight",
        "frameBottomRight", "frameBottom", "frameBottomLeft", "frameLeft",
        "frameCentre",
    };
    // Ids outside the enum's range, numImages included, never read the array.
    return id >= 0 && id < numImages ? names[id] : "";
}

const PMCompiledData::Entry* PMImages::data (Id id)
{
    return PMCompiledData::find (name (id));
}

juce::Image PMImages::get (Id id)
{
    const auto* entry = data (id);
    if (entry == nullptr)
        return {};
    return juce::ImageCache::getFromMemory (entry->data, (int) entry->size);
}
