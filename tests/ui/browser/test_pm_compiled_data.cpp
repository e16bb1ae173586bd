// The browser's compiled-in data: 32 PNG pictures of fixed pixel sizes and
// colour types, and the two Overpass typefaces.
#include "ui/browser/PMFonts.h"
#include "ui/browser/PMImages.h"
#include "ui/kit/MKAssetLoaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{
// These are the PNG header's colour-type codes: 6 is truecolour with alpha, 4 is greyscale with
// alpha and 3 is indexed.
enum ColourType { rgba = 6, greyAlpha = 4, palette = 3 };

// One row per picture: its id, the name PMImages::name must return, and the width, height, colour
// type and bit depth its PNG header must declare.
struct Expected
{
    PMImages::Id id;
    const char* name;
    int width, height;
    int colourType;
    int bitDepth;
};

// The static_assert in the first test ties this table's length to PMImages::numImages, so a
// picture added without a row fails to compile.
const Expected table[] = {
    { PMImages::saveAsNormal,     "saveAsNormal",     144, 48, rgba, 8 },
    { PMImages::saveAsPressed,    "saveAsPressed",    144, 48, rgba, 8 },
    { PMImages::saveNormal,       "saveNormal",       106, 48, rgba, 8 },
    { PMImages::savePressed,      "savePressed",      106, 48, rgba, 8 },
    { PMImages::saveDisabled,     "saveDisabled",     106, 48, rgba, 8 },
    { PMImages::loadNormal,       "loadNormal",       120, 48, rgba, 8 },
    { PMImages::loadPressed,      "loadPressed",      120, 48, rgba, 8 },
    { PMImages::exportNormal,     "exportNormal",     136, 48, rgba, 8 },
    { PMImages::exportPressed,    "exportPressed",    136, 48, rgba, 8 },
    { PMImages::formSaveNormal,   "formSaveNormal",   112, 48, rgba, 8 },
    { PMImages::formSavePressed,  "formSavePressed",  112, 48, rgba, 8 },
    { PMImages::formSaveDisabled, "formSaveDisabled", 112, 48, rgba, 8 },
    { PMImages::overwriteNormal,  "overwriteNormal",  112, 48, rgba, 8 },
    { PMImages::overwritePressed, "overwritePressed", 112, 48, rgba, 8 },
    { PMImages::cancelNormal,     "cancelNormal",      96, 48, rgba, 8 },
    { PMImages::cancelPressed,    "cancelPressed",     96, 48, rgba, 8 },
    { PMImages::deleteNormal,     "deleteNormal",      96, 48, rgba, 8 },
    { PMImages::deletePressed,    "deletePressed",     96, 48, rgba, 8 },
    { PMImages::trashNormal,      "trashNormal",       36, 36, rgba, 8 },
    { PMImages::trashPressed,     "trashPressed",      36, 36, rgba, 8 },
    { PMImages::nameCaption,      "nameCaption",      106, 14, rgba, 8 },
    { PMImages::bankHeader,       "bankHeader",        82, 14, rgba, 8 },
    { PMImages::presetHeader,     "presetHeader",      60, 14, rgba, 8 },
    { PMImages::frameTopLeft,     "frameTopLeft",      32, 32, rgba, 8 },
    { PMImages::frameTop,         "frameTop",          32, 32, rgba, 8 },
    { PMImages::frameTopRight,    "frameTopRight",     32, 32, rgba, 8 },
    { PMImages::frameRight,       "frameRight",        32, 32, greyAlpha, 8 },
    { PMImages::frameBottomRight, "frameBottomRight",  32, 32, greyAlpha, 8 },
    { PMImages::frameBottom,      "frameBottom",       32, 32, greyAlpha, 8 },
    { PMImages::frameBottomLeft,  "frameBottomLeft",   32, 32, greyAlpha, 8 },
    { PMImages::frameLeft,        "frameLeft",         32, 32, greyAlpha, 8 },
    { PMImages::frameCentre,      "frameCentre",       32, 32, palette, 1 },
};

// Reads four bytes as one unsigned integer, most significant first, the byte order PNG uses; bytes
// 00 00 00 90 give 144.
std::uint32_t bigEndian (const unsigned char* p)
{
    return (std::uint32_t) p[0] << 24 | (std::uint32_t) p[1] << 16 | (std::uint32_t) p[2] << 8 | p[3];
}

// Checks each raw header field before decoding, so a mismatch names the field that differs.
TEST (PMCompiledData, EveryPictureHasItsPixelSizeAndColourType)
{
    static_assert (std::size (table) == PMImages::numImages);
    const unsigned char signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    for (const auto& row : table)
    {
        // Every failure below carries the row's name; an ASSERT failure ends the whole test, so
        // later rows go unchecked.
        SCOPED_TRACE (row.name);
        EXPECT_STREQ (PMImages::name (row.id), row.name);
        const auto* entry = PMImages::data (row.id);
        ASSERT_NE (entry, nullptr);
        // The minimum is 8 signature + 4 length + 4 type + 13 header data + 4 CRC = 33 bytes. A
        // shorter stream cannot hold the header, and the offsets read below would run past its
        // end.
        ASSERT_GT (entry->size, 33u);
        ASSERT_EQ (std::memcmp (entry->data, signature, 8), 0);
        // The header chunk must come first: bytes 8 to 11 hold its length and bytes 12 to 15 its
        // type.
        ASSERT_EQ (std::memcmp (entry->data + 12, "IHDR", 4), 0);
        // The header data starts at byte 16: width at 16, height at 20, bit depth at byte 24 and
        // colour type at 25.
        EXPECT_EQ (bigEndian (entry->data + 16), (std::uint32_t) row.width);
        EXPECT_EQ (bigEndian (entry->data + 20), (std::uint32_t) row.height);
        EXPECT_EQ (entry->data[24], row.bitDepth);
        EXPECT_EQ (entry->data[25], row.colourType);

        // The whole stream decodes (libpng checks every chunk and the pixel data).
        const auto decoded = decodeArchivePng (entry->data, entry->size);
        ASSERT_TRUE (decoded.isValid());
        EXPECT_EQ (decoded.getWidth(), row.width);
        EXPECT_EQ (decoded.getHeight(), row.height);
    }
}

// Set equality catches a missing or extra name, and the count check catches a duplicate, which the
// set would collapse into one.
TEST (PMCompiledData, HoldsThePicturesAndTheTwoTypefacesAndNothingElse)
{
    std::set<std::string> names;
    for (int i = 0; i < PMCompiledData::numEntries; ++i)
        names.insert (PMCompiledData::entries[i].name);
    std::set<std::string> expected { "OverpassSemiBold", "OverpassRegular" };
    for (const auto& row : table)
        expected.insert (row.name);
    EXPECT_EQ (names, expected);
    EXPECT_EQ (PMCompiledData::numEntries, (int) expected.size());
    // Looking up an unknown name gives null rather than some other entry.
    EXPECT_EQ (PMCompiledData::find ("noSuchPicture"), nullptr);
}

// Every pixel of the five grey-alpha edges and the centre must have equal red, green and blue;
// each centre pixel must also equal pixel (0, 0).
TEST (PMCompiledData, TheGreyPicturesAreGreyAndTheCentreIsOneFlatColour)
{
    for (const auto id : { PMImages::frameRight, PMImages::frameBottomRight, PMImages::frameBottom,
                           PMImages::frameBottomLeft, PMImages::frameLeft, PMImages::frameCentre })
    {
        SCOPED_TRACE (PMImages::name (id));
        const auto* entry = PMImages::data (id);
        const auto image = decodeArchivePng (entry->data, entry->size);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // The ASSERT stops at the first bad pixel and prints its coordinates.
                ASSERT_TRUE (c.getRed() == c.getGreen() && c.getGreen() == c.getBlue()) << x << "," << y;
                if (id == PMImages::frameCentre)
                {
                    ASSERT_EQ (c.getARGB(), image.getPixelAt (0, 0).getARGB());
                }
            }
    }
    // The centre is opaque: it is stretched under the lists.
    const auto* centre = PMImages::data (PMImages::frameCentre);
    // Since every centre pixel equals pixel (0, 0), one sample stands for the whole image.
    EXPECT_EQ (decodeArchivePng (centre->data, centre->size).getPixelAt (5, 5).getAlpha(), 255);
}

TEST (PMCompiledData, BothTypefacesLoadAsTheOverpassFaces)
{
    const struct { PMFonts::Id id; const char* style; } faces[] = {
        { PMFonts::overpassSemiBold, "SemiBold" },
        { PMFonts::overpassRegular, "Regular" },
    };
    for (const auto& face : faces)
    {
        SCOPED_TRACE (face.style);
        const auto* entry = PMFonts::data (face.id);
        ASSERT_NE (entry, nullptr);
        // The raw bytes are checked before a typeface is built from them.
        ASSERT_TRUE (isUsableFontData (entry->data, entry->size));
        const auto typeface = PMFonts::createTypeface (face.id);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "Overpass");
        EXPECT_EQ (typeface->getStyle(), face.style);

        // A real face: letters have outlines and advance.
        const auto font = PMFonts::createFont (face.id);
        EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
        // Six letters wider than 20 show that the glyphs advance.
        EXPECT_GT (font.getStringWidthFloat ("PRESET"), 20.0f);
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        // "A" must map to exactly one glyph, whose outline is then required to be non-empty.
        typeface->getGlyphPositions ("A", glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);
        juce::Path outline;
        EXPECT_TRUE (typeface->getOutlineForGlyph (glyphs[0], outline));
        EXPECT_FALSE (outline.isEmpty());
    }
}
} // namespace
