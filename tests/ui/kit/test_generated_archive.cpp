// The archive the build generates, checked against the table of names that
// the generator also reads: every entry there, in order, each picture at its
// size and drawn, each typeface the Overpass face it names; the pictures'
// states told apart, knob fronts showing their turn, nine-slice sources that
// stretch cleanly; and the contact sheet beside it.

#include "tools/assetgen/AssetNameTable.h"

#include "ui/kit/MKAssetArchive.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace
{
using Entry = assetnames::Entry;

// Opens the built archive the way the editor resolves it, with the name table loaded once for the
// whole suite.
class GeneratedArchive : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The table is read once for every test in the suite. An empty result is reported in SetUp
        // together with the reader's error text.
        std::string error;
        table = new std::vector<Entry> (assetnames::read (TOVIMBRA_ASSET_NAMES_PATH, error));
        tableError = new std::string (error);
    }

    static void TearDownTestSuite()
    {
        // The pointers are reset after deletion so nothing dangles between suites.
        delete table;
        delete tableError;
        table = nullptr;
        tableError = nullptr;
    }

    void SetUp() override
    {
        // A missing or unreadable table stops each test here. Without this check, the loops below
        // would run over nothing and pass.
        ASSERT_FALSE (table->empty()) << *tableError;
        // Open it the way the editor does, from the build's product folder.
        const char* old = std::getenv ("TOVIMBRA_APPDATA_ROOT");
        // The previous value, and whether there was one, are kept so that TearDown restores an
        // unset variable as unset and not as an empty string.
        previousRoot = old != nullptr ? old : "";
        hadRoot = old != nullptr;
        ::setenv ("TOVIMBRA_APPDATA_ROOT", TOVIMBRA_BUILD_APPDATA_ROOT_PATH, 1);
        // Resolution goes through the overridden root, so the build must have placed the archive
        // below its appdata root.
        archive.open (resolveAppDataPath ("Tovimbra", "appdata/Assets.tva"));
        ASSERT_TRUE (archive.isOpen()) << "no archive at " << TOVIMBRA_ASSET_ARCHIVE_PATH;
    }

    void TearDown() override
    {
        if (hadRoot)
            ::setenv ("TOVIMBRA_APPDATA_ROOT", previousRoot.c_str(), 1);
        else
            ::unsetenv ("TOVIMBRA_APPDATA_ROOT");
    }

    // A shortcut for the tests below; images are not cached, so each call reads and decodes again.
    juce::Image image (const std::string& name) { return loadImage (archive, name.c_str()); }

    // Static and held on the heap, so one table serves every test in the suite; the suite hooks
    // create and free it.
    static std::vector<Entry>* table;
    static std::string* tableError;
    juce::ScopedJuceInitialiser_GUI juce;
    MKAssetArchive archive;
    std::string previousRoot;
    bool hadRoot = false;
};

std::vector<Entry>* GeneratedArchive::table = nullptr;
std::string* GeneratedArchive::tableError = nullptr;

// Mean absolute difference per channel of two pictures of one size (0..255).
double meanDifference (const juce::Image& a, const juce::Image& b)
{
    // Works on the premultiplied ARGB from getPixelARGB, so a fully transparent pixel counts as
    // zero whatever its colour. b is indexed with a's bounds, so the two images must be the same
    // size. For example, one channel off by 8 in every pixel gives 8 / 4 = 2.0.
    double sum = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
            sum += std::abs (p.getAlpha() - q.getAlpha()) + std::abs (p.getRed() - q.getRed())
                   + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
        }
    return sum / (4.0 * a.getWidth() * a.getHeight());
}

bool samePixel (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    // Compared in premultiplied form, so at alpha 0 every colour matches; a tolerance of 0 asks
    // for an exact match.
    const auto p = a.getPixelARGB(), q = b.getPixelARGB();
    return std::abs (p.getAlpha() - q.getAlpha()) <= tolerance && std::abs (p.getRed() - q.getRed()) <= tolerance
           && std::abs (p.getGreen() - q.getGreen()) <= tolerance && std::abs (p.getBlue() - q.getBlue()) <= tolerance;
}

bool endsWith (const std::string& s, const std::string& tail)
{
    // The size is checked first so that the start index of the compare cannot wrap below zero.
    return s.size() >= tail.size() && s.compare (s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

TEST_F (GeneratedArchive, HoldsExactlyTheTableInOrder)
{
    // The counts must match before entries are compared by index.
    ASSERT_EQ (archive.getNumEntries(), (int) table->size());
    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        MKAssetEntry entry;
        ASSERT_TRUE (archive.getEntry (i, entry));
        EXPECT_EQ (std::string (entry.name), (*table)[(std::size_t) i].name) << "entry " << i;
    }
}

TEST_F (GeneratedArchive, EveryImageDecodesAtItsSizeAndShowsSomething)
{
    for (const auto& entry : *table)
    {
        if (entry.kind != Entry::Kind::image)
            continue;
        // Entries of other kinds are skipped, and each image is checked against the table's width
        // and height.
        const juce::Image picture = image (entry.name);
        ASSERT_TRUE (picture.isValid()) << entry.name;
        EXPECT_EQ (picture.getWidth(), entry.width) << entry.name;
        EXPECT_EQ (picture.getHeight(), entry.height) << entry.name;

        // Not blank: some pixel is visible, and not all pixels are alike.
        bool visible = false, varied = false;
        const juce::Colour first = picture.getPixelAt (0, 0);
        // The outer loop stops once both flags are set; the inner loop still finishes its row.
        for (int y = 0; y < picture.getHeight() && ! (visible && varied); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
            {
                const juce::Colour c = picture.getPixelAt (x, y);
                visible = visible || c.getAlpha() > 0;
                varied = varied || ! samePixel (c, first, 0);
            }
        EXPECT_TRUE (visible && varied) << entry.name << " is blank";
    }
    // No encoded bytes remain cached, even after every picture has been decoded.
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);
}

TEST_F (GeneratedArchive, EveryFontIsTheOverpassFaceItNames)
{
    for (const auto& entry : *table)
    {
        if (entry.kind != Entry::Kind::font)
            continue;
        // Each font must carry the family and style the table names, and must have real glyph
        // widths: eight letters at 14 pixels must measure over 20.
        const juce::Font font = loadFont (archive, entry.name.c_str());
        EXPECT_EQ (font.getTypefaceName(), juce::String (entry.family)) << entry.name;
        EXPECT_EQ (font.getTypefaceStyle(), juce::String (entry.style)) << entry.name;
        EXPECT_GT (font.withHeight (14.0f).getStringWidthFloat ("Tovimbra"), 20.0f) << entry.name;
    }
}

TEST_F (GeneratedArchive, StatesOfAControlLookDifferent)
{
    // Pictures named base + "_" + state, for the states of one control.
    const char* states[] = { "_on.png", "_off.png", "_mousedown.png", "_active.png", "_default.png", "_disabled.png" };
    // Groups are keyed by the name with its state suffix removed, so x_on.png and x_off.png share
    // the base x.
    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& entry : *table)
        for (const char* state : states)
            if (entry.kind == Entry::Kind::image && endsWith (entry.name, state))
                groups[entry.name.substr (0, entry.name.size() - std::strlen (state))].push_back (entry.name);

    // At least 20 bases must turn up, so a grouping that matches nothing cannot pass.
    EXPECT_GE (groups.size(), 20u);
    for (const auto& [base, names] : groups)
    {
        // "led_off.png" is one of the meter's colours, not a state.
        if (names.size() < 2)
            continue;
        // Every pair in a group, i before j, must differ by more than 2.0 on average per channel.
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_GT (meanDifference (image (names[i]), image (names[j])), 2.0) << names[i] << " and " << names[j] << " look alike";
    }
}

TEST_F (GeneratedArchive, KnobFrontsShowTheirTurn)
{
    for (const char* size : { "XS", "S", "M", "L" })
    {
        const auto name = std::string ("knob_") + size + "_front.png";
        const juce::Image front = image (name);
        ASSERT_TRUE (front.isValid()) << name;
        // The front must be square, so that the half turn about its centre maps the picture onto
        // the same frame.
        EXPECT_EQ (front.getWidth(), front.getHeight()) << name;

        // Turned half round, the pointer lands where there was none.
        juce::Image flipped (juce::Image::ARGB, front.getWidth(), front.getHeight(), true);
        {
            // The Graphics lives in its own block, so it is destroyed before flipped is compared.
            juce::Graphics g (flipped);
            g.drawImageTransformed (front, juce::AffineTransform::rotation (juce::MathConstants<float>::pi,
                                                                             front.getWidth() * 0.5f, front.getHeight() * 0.5f));
        }
        // A front that looked the same after a half turn would score near zero; the pointer must
        // push the difference above 3.0.
        EXPECT_GT (meanDifference (front, flipped), 3.0) << name;
    }
}

TEST_F (GeneratedArchive, NineSliceSourcesStretchCleanly)
{
    // Thirds (panels and the tooltip box): the edge strips the kit stretches
    // must look like the rows and columns they stand for, and the middle must
    // be the centre colour.
    for (const char* name : { "scale9_panel.png", "scale9_tooltip_box.png" })
    {
        const juce::Image src = image (name);
        ASSERT_TRUE (src.isValid()) << name;
        // a and b are the width and height; c and d are a third of each. For a 30 x 30 source, c =
        // d = 10, so rows 10 to 19 are checked against rows 13, 14 and 15.
        const int a = src.getWidth(), b = src.getHeight(), c = a / 3, d = b / 3;
        for (int y = d; y < 2 * d; ++y)
            for (int x = 0; x < a; ++x)
            {
                // Each column third has its own reference row near the middle: b / 2 - 2 on the
                // left, b / 2 - 1 on the right, and b / 2 in between.
                const int stripRow = x < c ? b / 2 - 2 : x >= 2 * c ? b / 2 - 1 : b / 2;
                EXPECT_TRUE (samePixel (src.getPixelAt (x, y), src.getPixelAt (x, stripRow))) << name << " row " << y << " column " << x;
            }
        // Every column of the middle third must match column a / 2 - 1 in every row, so stretching
        // across the middle repeats one column.
        for (int x = c; x < 2 * c; ++x)
            for (int y = 0; y < b; ++y)
                EXPECT_TRUE (samePixel (src.getPixelAt (x, y), src.getPixelAt (a / 2 - 1, y))) << name << " column " << x << " row " << y;
        EXPECT_EQ (src.getPixelAt (a / 2, b / 2).getAlpha(), 255) << name;
    }

    // Halves (the popup frame): the 2-pixel strips are even, the centre opaque.
    const juce::Image popup = image ("scale9_notepopup_box.png");
    ASSERT_TRUE (popup.isValid());
    // a and b are the half width and half height. Columns a - 1 and a must agree in every row, and
    // rows b - 2 and b in every column.
    const int a = popup.getWidth() / 2, b = popup.getHeight() / 2;
    for (int y = 0; y < popup.getHeight(); ++y)
        EXPECT_TRUE (samePixel (popup.getPixelAt (a - 1, y), popup.getPixelAt (a, y))) << "row " << y;
    for (int x = 0; x < popup.getWidth(); ++x)
        EXPECT_TRUE (samePixel (popup.getPixelAt (x, b - 2), popup.getPixelAt (x, b))) << "column " << x;
    EXPECT_EQ (popup.getPixelAt (a, b).getAlpha(), 255);
}

TEST (GeneratedContactSheet, IsMadeByTheBuild)
{
    // The sheet is decoded with the same PNG decoder as the archive's pictures; it only needs to
    // reach 1000 pixels in each direction.
    const juce::File sheet (TOVIMBRA_ASSET_CONTACT_SHEET_PATH);
    ASSERT_TRUE (sheet.existsAsFile()) << sheet.getFullPathName();
    juce::MemoryBlock bytes;
    ASSERT_TRUE (sheet.loadFileAsData (bytes));
    const juce::Image picture = decodeArchivePng (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (picture.isValid());
    EXPECT_GE (picture.getWidth(), 1000);
    EXPECT_GE (picture.getHeight(), 1000);
}
