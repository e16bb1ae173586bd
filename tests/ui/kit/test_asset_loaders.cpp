// loadImage and loadFont on good and damaged entries. Debian's JUCE crashes on
// damaged PNG data and on bytes that are not a font, so every damaged case
// here would end the test process if it reached JUCE's decoders.

#include "AssetTestFiles.h"

#include "ui/kit/MKAssetArchive.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

using namespace assettest;

namespace
{
// 3 x 2 RGBA with four alphas, so that colour order and premultiplication show.
juce::Colour samplePixel (int x, int y)
{
    // Over the 3 x 2 grid, (x + y) runs 0..3, so each alpha appears exactly once: (0,0) gets 255,
    // (1,0) 128, (2,0) 64 and (2,1) 0. Red steps 40, 110, 180 across and green 200, 110 down, so
    // neighbouring pixels never share a channel value.
    const juce::uint8 alphas[] = { 255, 128, 64, 0 };
    return juce::Colour ((juce::uint8) (40 + 70 * x), (juce::uint8) (200 - 90 * y), (juce::uint8) 150, alphas[(x + y) % 4]);
}

Bytes samplePng() { return makeRgbaPng (3, 2, samplePixel); }

// Every pixel is the same opaque teal, so only the size matters; the width and height limit cases
// use it.
Bytes flatPng (int width, int height) { return makeRgbaPng (width, height, [] (int, int) { return juce::Colours::teal; }); }

Bytes jpegBytes()
{
    // An 8 x 8 black picture written by JUCE's own JPEG writer, so the loader meets real JPEG
    // bytes and not a PNG.
    juce::Image image (juce::Image::RGB, 8, 8, true);
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat().writeImageToStream (image, out);
    return bytesOf (out.getMemoryBlock());
}

Bytes withByteFlipped (Bytes bytes, std::size_t position)
{
    // at() throws std::out_of_range for a position past the end, so a case naming a bad offset
    // fails instead of writing outside the buffer.
    bytes.at (position) ^= 0x5a;
    return bytes;
}

Bytes cut (Bytes bytes, std::size_t length)
{
    // Only shrinking is used here; resize keeps the first length bytes.
    bytes.resize (length);
    return bytes;
}

// Rows of a header-announced size, but data for fewer rows.
Bytes shortDataPng()
{
    // Each row is filter byte 0 followed by 64 pixels of four bytes, all 0x80. Only 8 of the 64
    // rows the header announces are supplied.
    Bytes rows;
    for (int y = 0; y < 8; ++y)
    {
        rows.push_back (0);
        rows.insert (rows.end(), 64 * 4, 0x80);
    }
    return makePng (64, 64, 8, 6, rows);
}

// Four pixels of a 2-bit palette image: red, green, blue, white.
Bytes palettePng()
{
    const Bytes palette { 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255 };
    // The single row is filter byte 0, then 0x1b. At two bits a pixel, most significant first,
    // that byte packs palette indices 0, 1, 2, 3 into the three-byte palette entries.
    return makePng (4, 1, 2, 3, { 0, 0x1b }, palette);
}

// Grey with alpha, 16 bits a channel: one pixel of grey 0x8000 at full alpha.
Bytes greyAlpha16Png() { return makePng (1, 1, 16, 4, { 0, 0x80, 0x00, 0xff, 0xff }); }

// One parameterised image case: the bytes stored as the entry, and the size loadImage must return
// for them.
struct ImageCase
{
    const char* what;
    // The bytes are produced when the test runs, not when the table is built, so each run gets its
    // own fresh buffer.
    std::function<Bytes()> bytes;
    int width, height;   // 0 x 0: a null image
};

// A width of 0 marks the cases that must give a null image; the rest must decode at the stated
// size. The 4096 and 4097 rows pin the size limit from both sides. Dropping the last 12 bytes
// removes only PNG's data-less end chunk, and the picture still decodes. Byte 18 falls in the
// header chunk's width field, after the 8-byte signature and the chunk's 4-byte length and 4-byte
// type.
const ImageCase imageCases[] = {
    { "valid RGBA", [] { return samplePng(); }, 3, 2 },
    { "palette", [] { return palettePng(); }, 4, 1 },
    { "grey and alpha 16 bit", [] { return greyAlpha16Png(); }, 1, 1 },
    { "widest allowed", [] { return flatPng (4096, 1); }, 4096, 1 },
    { "wider than allowed", [] { return flatPng (4097, 1); }, 0, 0 },
    { "taller than allowed", [] { return flatPng (1, 4097); }, 0, 0 },
    { "signature then garbage", [] {
          // A correct PNG signature followed by 200 bytes of a fixed arithmetic sequence instead
          // of chunks.
          Bytes b { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
          for (int i = 0; i < 200; ++i)
              b.push_back ((std::uint8_t) (i * 37 + 11));
          return b; }, 0, 0 },
    { "signature only", [] { return cut (samplePng(), 8); }, 0, 0 },
    { "truncated in the middle", [] { auto b = samplePng(); return cut (b, b.size() / 2); }, 0, 0 },
    { "missing only its end chunk", [] { auto b = samplePng(); return cut (b, b.size() - 12); }, 3, 2 },
    { "damaged header chunk", [] { return withByteFlipped (samplePng(), 18); }, 0, 0 },
    { "damaged data chunk", [] { return withByteFlipped (samplePng(), 45); }, 0, 0 },
    { "header announcing a huge image", [] { return makePng (100000, 100000, 8, 6, { 0, 1, 2, 3, 4 }); }, 0, 0 },
    { "header announcing the largest image, little data", [] { return makePng (4096, 4096, 8, 6, { 0, 1, 2, 3, 4 }); }, 0, 0 },
    { "header announcing zero width", [] { return makePng (0, 4, 8, 6, { 0 }); }, 0, 0 },
    { "fewer rows than announced", [] { return shortDataPng(); }, 0, 0 },
    { "JPEG", [] { return jpegBytes(); }, 0, 0 },
    { "GIF", [] { return Bytes { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, ';' }; }, 0, 0 },
    { "text", [] { return bytesOf ("not a picture"); }, 0, 0 },
};

// An empty fixture; the parameter alone drives each run.
class ImageEntries : public testing::TestWithParam<ImageCase>
{
};

std::string caseName (const char* what)
{
    // gtest accepts only letters, digits and underscores in parameter names, so punctuation is
    // dropped and spaces become underscores. For example, "header announcing the largest image,
    // little data" becomes header_announcing_the_largest_image_little_data. Two descriptions that
    // reduce to the same name would make the instantiation fail.
    return juce::String (what).retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
        .replaceCharacter (' ', '_').toStdString();
}
} // namespace

TEST_P (ImageEntries, DecodeOrGiveANullImage)
{
    const auto& c = GetParam();
    TempFolder folder;
    // Each case stores its bytes as the only entry of a fresh archive in a temporary folder, so
    // nothing carries over between cases.
    MKAssetArchive archive (folder.write ("Assets.tva", archiveOf ({ { "picture.png", c.bytes() } })));

    const juce::Image image = loadImage (archive, "picture.png");
    if (c.width == 0)
    {
        EXPECT_FALSE (image.isValid());
    }
    else
    {
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), c.width);
        EXPECT_EQ (image.getHeight(), c.height);
        // Whatever the source colour type, palette and 16-bit grey included, the loader hands back
        // ARGB.
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    }
    // Decoded or not, the encoded bytes leave the cache.
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);
}

// Each run is named after its description through caseName.
INSTANTIATE_TEST_SUITE_P (Loaders, ImageEntries, testing::ValuesIn (imageCases),
                          [] (const testing::TestParamInfo<ImageCase>& info) { return caseName (info.param.what); });

TEST (LoadImage, PixelsArePremultipliedInJuceOrder)
{
    const auto png = samplePng();
    // The bytes are decoded directly, without an archive, to inspect the stored pixel layout.
    const juce::Image image = decodeArchivePng (png.data(), png.size());
    ASSERT_TRUE (image.isValid());

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            // Colour::getPixelARGB premultiplies. For (1,0), with alpha 128, red 110 becomes about
            // 55; the tolerance of 1 allows for rounding in that step.
            const juce::PixelARGB expected = samplePixel (x, y).getPixelARGB();   // premultiplied
            // Reading the raw memory as PixelARGB relies on the ARGB format the loader produces,
            // which DecodeOrGiveANullImage checks.
            const auto* actual = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));
            EXPECT_EQ (actual->getAlpha(), expected.getAlpha()) << x << "," << y;
            EXPECT_NEAR (actual->getRed(), expected.getRed(), 1) << x << "," << y;
            EXPECT_NEAR (actual->getGreen(), expected.getGreen(), 1) << x << "," << y;
            EXPECT_NEAR (actual->getBlue(), expected.getBlue(), 1) << x << "," << y;
        }
}

TEST (LoadImage, PaletteAndGreyConvert)
{
    const auto palette = palettePng();
    const juce::Image p = decodeArchivePng (palette.data(), palette.size());
    ASSERT_TRUE (p.isValid());
    // getPixelAt unpremultiplies, but every palette colour is opaque, so exact equality holds.
    EXPECT_EQ (p.getPixelAt (0, 0), juce::Colour (0xffff0000));
    EXPECT_EQ (p.getPixelAt (1, 0), juce::Colour (0xff00ff00));
    EXPECT_EQ (p.getPixelAt (2, 0), juce::Colour (0xff0000ff));
    EXPECT_EQ (p.getPixelAt (3, 0), juce::Colour (0xffffffff));

    const auto grey = greyAlpha16Png();
    const juce::Image g = decodeArchivePng (grey.data(), grey.size());
    ASSERT_TRUE (g.isValid());
    // Only relations are checked: grey means three equal channels, and the exact level is left
    // open.
    const auto c = g.getPixelAt (0, 0);
    EXPECT_EQ (c.getAlpha(), 255);
    EXPECT_EQ (c.getRed(), c.getGreen());
    EXPECT_EQ (c.getRed(), c.getBlue());
    EXPECT_GT (c.getRed(), 100);   // mid grey, whatever gamma libpng assumes for 16 bits
    EXPECT_LT (c.getRed(), 200);
}

TEST (LoadImage, EveryCallReadsTheFileAgain)
{
    TempFolder folder;
    MKAssetArchive archive (folder.write ("Assets.tva", archiveOf ({ { "picture.png", samplePng() } })));
    // Both the const char* and the juce::String forms are called. Two reads and an empty cache
    // show that images are decoded from the file each time and never kept.
    EXPECT_TRUE (loadImage (archive, "picture.png").isValid());
    EXPECT_TRUE (loadImage (archive, juce::String ("picture.png")).isValid());
    EXPECT_EQ (archive.getNumFileReads(), 2);
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);
}

TEST (LoadImage, MissingNameEmptyEntryOrClosedArchiveGiveNull)
{
    TempFolder folder;
    // An entry with no bytes exists but must not decode. A missing name, and a default-constructed
    // archive that was never opened, must give null as well.
    MKAssetArchive archive (folder.write ("Assets.tva", archiveOf ({ { "empty.png", {} } })));
    EXPECT_FALSE (loadImage (archive, "empty.png").isValid());
    EXPECT_FALSE (loadImage (archive, "missing.png").isValid());

    MKAssetArchive closed;
    EXPECT_FALSE (loadImage (closed, "picture.png").isValid());
}

namespace
{
juce::File overpassRegular()
{
    // The font comes from the npm package in the source tree, so these tests need its dependencies
    // installed.
    return juce::File (TOVIMBRA_SOURCE_DIR_PATH).getChildFile ("node_modules/@expo-google-fonts/overpass/400Regular/Overpass_400Regular.ttf");
}

Bytes overpassBytes()
{
    juce::MemoryBlock block;
    overpassRegular().loadFileAsData (block);
    return bytesOf (block);
}

// Draws a line of text with the font, as every caption will.
void drawWith (const juce::Font& font)
{
    // The drawing carries no expectation of its own. The test passes if rendering with the loaded
    // typeface completes, which matters most for damaged font data.
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    juce::Graphics g (image);
    // withHeight leaves the loaded font unchanged and draws at a caption-like 14 pixels.
    g.setFont (font.withHeight (14.0f));
    g.drawText ("Tovimbra 1/4. -12 dB", image.getBounds(), juce::Justification::centred, true);
}

struct FontCase
{
    const char* what;
    std::function<Bytes()> bytes;
    bool overpass;   // false: the default font
};

// Only the complete Overpass file may load as that face. Every other case, the file's first 1024
// bytes included, must fall back to the default font. The tag cases begin with a font file's
// leading tag and then break, so passing needs more than a look at the first four bytes.
const FontCase fontCases[] = {
    { "Overpass", [] { return overpassBytes(); }, true },
    { "garbage", [] { return bytesOf (std::string (5000, 'x')); }, false },
    { "a PNG", [] { return samplePng(); }, false },
    { "TrueType tag then garbage", [] { return Bytes { 0, 1, 0, 0, 0, 9, 0, 0x80, 0, 3, 0, 0x10, 'h', 'e', 'a', 'd', 1, 2, 3, 4 }; }, false },
    { "OpenType tag then garbage", [] { auto b = bytesOf ("OTTO"); b.resize (300, 0xff); return b; }, false },
    { "collection tag then garbage", [] { auto b = bytesOf ("ttcf"); b.resize (300, 0x7f); return b; }, false },
    { "first kilobyte of Overpass", [] { return cut (overpassBytes(), 1024); }, false },
};

class FontEntries : public testing::TestWithParam<FontCase>
{
protected:
    // Fonts and drawing need JUCE's GUI state, which is set up for each test and torn down after
    // it.
    juce::ScopedJuceInitialiser_GUI juce;
};
} // namespace

TEST_P (FontEntries, LoadAsOverpassOrTheDefaultFont)
{
    const auto& c = GetParam();
    // Checked first, so that a missing dependency fails with a hint instead of showing up as a
    // wrong typeface.
    ASSERT_TRUE (overpassRegular().existsAsFile()) << "run `npm ci` in the source folder";

    TempFolder folder;
    MKAssetArchive archive (folder.write ("Assets.tva", archiveOf ({ { "fonts/font.ttf", c.bytes() } })));
    const juce::Font font = loadFont (archive, "fonts/font.ttf");

    if (c.overpass)
    {
        EXPECT_EQ (font.getTypefaceName(), "Overpass");
        EXPECT_EQ (font.getTypefaceStyle(), "Regular");
        // A font that loads keeps its bytes in the archive's cache as one block; rejected data
        // leaves the cache empty.
        EXPECT_EQ (archive.getNumCachedBlocks(), 1);
    }
    else
    {
        // Compared with a default-constructed Font's name instead of a fixed string, since the
        // default face differs between platforms.
        EXPECT_EQ (font.getTypefaceName(), juce::Font().getTypefaceName());
        EXPECT_EQ (archive.getNumCachedBlocks(), 0);
    }
    // Called for every case, so the fallback font must draw as well.
    drawWith (font);
}

INSTANTIATE_TEST_SUITE_P (Loaders, FontEntries, testing::ValuesIn (fontCases),
                          [] (const testing::TestParamInfo<FontCase>& info) { return caseName (info.param.what); });

TEST (LoadFont, DamagedGlyphDataStillDraws)
{
    juce::ScopedJuceInitialiser_GUI juce;
    auto bytes = overpassBytes();
    // The scribbled range below must lie inside the file.
    ASSERT_GT (bytes.size(), 60000u);
    // Scribble over a stretch of table data past the directory.
    for (std::size_t i = 20000; i < 60000; i += 7)
        bytes[i] ^= 0xa5;

    TempFolder folder;
    MKAssetArchive archive (folder.write ("Assets.tva", archiveOf ({ { "fonts/font.ttf", bytes } })));
    // No typeface is expected, only that loading and drawing finish.
    drawWith (loadFont (archive, "fonts/font.ttf"));
}

TEST (LoadFont, SecondCallUsesTheCachedBytes)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TempFolder folder;
    MKAssetArchive archive (folder.write ("Assets.tva", archiveOf ({ { "fonts/overpass-regular.ttf", overpassBytes() } })));

    const juce::Font first = loadFont (archive, "fonts/overpass-regular.ttf");
    const juce::Font second = loadFont (archive, juce::String ("fonts/overpass-regular.ttf"));
    EXPECT_EQ (first.getTypefaceName(), "Overpass");
    EXPECT_EQ (second.getTypefaceName(), "Overpass");
    // The second call, through the juce::String form, is served from the cached block. There is
    // one file read in all, and the block stays.
    EXPECT_EQ (archive.getNumFileReads(), 1);
    EXPECT_EQ (archive.getNumCachedBlocks(), 1);
}

TEST (LoadFont, MissingOrEmptyEntryGivesTheDefaultFont)
{
    juce::ScopedJuceInitialiser_GUI juce;
    TempFolder folder;
    MKAssetArchive archive (folder.write ("Assets.tva", archiveOf ({ { "fonts/empty.ttf", {} } })));
    // The default font's name, taken once to compare every fallback against.
    const auto defaultName = juce::Font().getTypefaceName();
    EXPECT_EQ (loadFont (archive, "fonts/empty.ttf").getTypefaceName(), defaultName);
    EXPECT_EQ (loadFont (archive, "fonts/missing.ttf").getTypefaceName(), defaultName);

    MKAssetArchive closed;
    // A default-constructed archive was never opened and has no entries.
    EXPECT_EQ (loadFont (closed, "fonts/overpass-regular.ttf").getTypefaceName(), defaultName);
}

TEST (FontCheck, RejectsWhatJuceCannotTake)
{
    const auto overpass = overpassBytes();
    EXPECT_TRUE (isUsableFontData (overpass.data(), overpass.size()));
    // Three inputs must be refused: a null pointer with a non-zero size, a zero size, and the
    // first 12 bytes of a real font.
    EXPECT_FALSE (isUsableFontData (nullptr, 100));
    EXPECT_FALSE (isUsableFontData (overpass.data(), 0));
    EXPECT_FALSE (isUsableFontData (overpass.data(), 12));
}
