#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstddef>

class MKAssetArchive;

// The decoded image of an archive entry, or a null image. The encoded bytes
// are released from the archive's cache right away, so every call reads the
// file again; the caller keeps the decoded image.
juce::Image loadImage (MKAssetArchive& archive, const char* name);
juce::Image loadImage (MKAssetArchive& archive, const juce::String& name);

// A font on the typeface of an archive entry, or the default font. The bytes
// stay cached until the archive closes; callers set the height themselves.
juce::Font loadFont (MKAssetArchive& archive, const char* name);
juce::Font loadFont (MKAssetArchive& archive, const juce::String& name);

// The archive holds PNG images only. Debian's JUCE crashes on damaged PNG
// data (its libpng error handler returns into a dead frame), so entries are
// decoded here with libpng's simplified API, which reports errors by its
// result. Anything that is not a complete, undamaged PNG of at most
// maxImageSide pixels a side gives a null image.
constexpr int maxImageSide = 4096;
juce::Image decodeArchivePng (const void* data, std::size_t size);

// True when FreeType opens the bytes as a scalable face with glyphs and a
// character map, which JUCE's typeface code takes for granted.
bool isUsableFontData (const void* data, std::size_t size);
