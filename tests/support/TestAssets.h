#pragma once

// The asset archive the build generates, for widget tests that draw with the
// real artwork (GUI suites get TOVIMBRA_ASSET_ARCHIVE_PATH from the build).

#include "ui/kit/MKAssetArchive.h"

#include <juce_core/juce_core.h>

namespace testassets
{
inline juce::File generatedArchiveFile()
{
    return juce::File (TOVIMBRA_ASSET_ARCHIVE_PATH);
}

// One archive per test binary, opened on first use.
inline MKAssetArchive& generatedArchive()
{
    static MKAssetArchive archive (generatedArchiveFile());
    return archive;
}

// Writes a picture for a person to look at into build/shots.
inline juce::File writeShot (const juce::Image& image, const juce::String& fileName)
{
    const juce::File folder (TOVIMBRA_TEST_SHOT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}
}
