#pragma once

#include "ui/browser/PMCompiledData.h"

#include <juce_graphics/juce_graphics.h>

// The browser's 32 compiled-in pictures, each stored at twice the size it is
// shown at. Decoded through JUCE's image cache, keyed by the data's address:
// every widget showing a picture shares one decoded copy.
struct PMImages
{
    enum Id
    {
        saveAsNormal, saveAsPressed,
        saveNormal, savePressed, saveDisabled,
        loadNormal, loadPressed,
        exportNormal, exportPressed,
        formSaveNormal, formSavePressed, formSaveDisabled,
        overwriteNormal, overwritePressed,
        cancelNormal, cancelPressed,
        deleteNormal, deletePressed,
        trashNormal, trashPressed,
        nameCaption, bankHeader, presetHeader,
        frameTopLeft, frameTop, frameTopRight, frameRight,
        frameBottomRight, frameBottom, frameBottomLeft, frameLeft,
        frameCentre,
        numImages
    };

    static const char* name (Id id);

    // The PNG data compiled in under the picture's name, or null.
    static const PMCompiledData::Entry* data (Id id);

    // The decoded picture (a null image only if the data were missing).
    static juce::Image get (Id id);
};
