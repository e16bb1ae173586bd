#include "ui/kit/MKAssetArchive.h"

#include <png.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstring>

namespace
{
constexpr unsigned char pngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

// Deflate cannot expand data by more than 1032 : 1, so a PNG whose pixels
// need more bytes than that from the whole file is damaged; refusing it early
// keeps a small hostile entry from claiming a large image buffer.
constexpr std::uint64_t maxInflateRatio = 1032;

// The fewest bytes the decompressed pixel rows of this PNG can take, from its
// IHDR chunk (which libpng has already accepted: it always follows the
// signature). Each row starts with a filter byte.
std::uint64_t minimumRawBytes (const unsigned char* png)
{
    const std::uint64_t width = juce::ByteOrder::bigEndianInt (png + 16);
    const std::uint64_t height = juce::ByteOrder::bigEndianInt (png + 20);
    const unsigned bitDepth = png[24];
    const unsigned colourType = png[25];
    const unsigned channels = colourType == 2 ? 3u : colourType == 4 ? 2u : colourType == 6 ? 4u : 1u;
    const std::uint64_t rowBits = width * bitDepth * channels;
    return height * (1 + (rowBits + 7) / 8);
}

struct PngImageReader
{
    png_image image {};

    PngImageReader() { image.version = PNG_IMAGE_VERSION; }
    ~PngImageReader() { png_image_free (&image); }

    PngImageReader (const PngImageReader&) = delete;
    PngImageReader& operator= (const PngImageReader&) = delete;
};

// libpng gives straight alpha; JUCE's ARGB images hold premultiplied pixels.
void premultiply (juce::Image::BitmapData& pixels, int width, int height)
{
    for (int y = 0; y < height; ++y)
    {
        auto* p = pixels.getLinePointer (y);
        for (int x = 0; x < width; ++x, p += 4)
        {
            const unsigned a = p[3];
            if (a == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = (juce::uint8) ((p[c] * a + 127) / 255);
        }
    }
}

// One FreeType library for the checks, made on first use.
class FontChecker
{
public:
    FontChecker() { ok = FT_Init_FreeType (&library) == 0; }
    ~FontChecker()
    {
        if (ok)
            FT_Done_FreeType (library);
    }

    bool check (const void* data, std::size_t size) const
    {
        if (! ok || data == nullptr || size == 0 || size > (std::size_t) 0x7fffffff)
            return false;

        FT_Face face = nullptr;
        if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &face) != 0
            || face == nullptr)
            return false;

        // JUCE falls back to charmaps[0] without a Unicode map, divides by
        // ascender - descender, and reads glyph outlines.
        const bool usable = face->num_glyphs > 0
                            && face->num_charmaps > 0 && face->charmaps != nullptr
                            && (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0
                            && face->ascender - face->descender > 0;
        FT_Done_Face (face);
        return usable;
    }

    FontChecker (const FontChecker&) = delete;
    FontChecker& operator= (const FontChecker&) = delete;

private:
    FT_Library library = nullptr;
    bool ok = false;
};
} // namespace

juce::Image decodeArchivePng (const void* data, std::size_t size)
{
    if (data == nullptr || size < sizeof pngSignature || std::memcmp (data, pngSignature, sizeof pngSignature) != 0)
        return {};

    PngImageReader reader;
    if (png_image_begin_read_from_memory (&reader.image, data, size) == 0)
        return {};

    const std::uint64_t width = reader.image.width;
    const std::uint64_t height = reader.image.height;
    if (width == 0 || height == 0 || width > (std::uint64_t) maxImageSide || height > (std::uint64_t) maxImageSide
        || size < 33 || minimumRawBytes (static_cast<const unsigned char*> (data)) > (std::uint64_t) size * maxInflateRatio)
        return {};

    // BGRA in memory is JUCE's ARGB pixel layout on little-endian machines.
    reader.image.format = juce::ByteOrder::isBigEndian() ? PNG_FORMAT_ARGB : PNG_FORMAT_BGRA;

    juce::Image result (juce::Image::ARGB, (int) width, (int) height, true, juce::SoftwareImageType());
    {
        juce::Image::BitmapData pixels (result, juce::Image::BitmapData::readWrite);
        if (pixels.pixelStride != 4 || pixels.lineStride < (int) width * 4)
            return {};

        // The row stride is counted in components, one byte each here.
        if (png_image_finish_read (&reader.image, nullptr, pixels.data, (png_int_32) pixels.lineStride, nullptr) == 0)
            return {};

        premultiply (pixels, (int) width, (int) height);
    }
    return result;
}

bool isUsableFontData (const void* data, std::size_t size)
{
    static const FontChecker checker;
    return checker.check (data, size);
}

juce::Image loadImage (MKAssetArchive& archive, const char* name)
{
    int size = 0;
    const void* data = archive.getData (name, size);
    juce::Image image;
    if (data != nullptr)
        image = decodeArchivePng (data, (std::size_t) size);
    archive.releaseData (name);
    return image;
}

juce::Image loadImage (MKAssetArchive& archive, const juce::String& name)
{
    return loadImage (archive, name.toRawUTF8());
}

juce::Font loadFont (MKAssetArchive& archive, const char* name)
{
    int size = 0;
    const void* data = archive.getData (name, size);
    if (data == nullptr)
        return {};

    if (! isUsableFontData (data, (std::size_t) size))
    {
        archive.releaseData (name);   // nothing will ever use these bytes
        return {};
    }

    // JUCE copies the bytes into the typeface; the archive keeps its own copy
    // cached so that the next font of this name needs no file read.
    juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (data, (std::size_t) size);
    if (typeface == nullptr)
        return {};
    return juce::Font (typeface);
}

juce::Font loadFont (MKAssetArchive& archive, const juce::String& name)
{
    return loadFont (archive, name.toRawUTF8());
}
