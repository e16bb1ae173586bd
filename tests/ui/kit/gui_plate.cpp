// Nine-slice frames and plates: where the pieces come from, where they are
// painted, and plates that draw only into the background and never take a click.
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "TestAssets.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/MKBackground.h"
#include "ui/kit/TavlaPlate.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// Pairs each of the eight border rectangles with its name so that a failed check says which piece
// was wrong. The centre is a point, so it is not in the list.
std::vector<std::pair<std::string, Rect>> named (const MKNineSlice::Rectangles& r)
{
    return { { "topLeft", r.topLeft },       { "topEdge", r.topEdge },       { "topRight", r.topRight },
             { "leftEdge", r.leftEdge },     { "rightEdge", r.rightEdge },   { "bottomLeft", r.bottomLeft },
             { "bottomEdge", r.bottomEdge }, { "bottomRight", r.bottomRight } };
}

// Colours of a test source: each piece of a 60 x 45 source cut in thirds has its own.
constexpr juce::uint32 centreInk = 0xff102030, topLeftInk = 0xffff0000, topEdgeInk = 0xff00ff00,
                       topRightInk = 0xff0000ff, leftEdgeInk = 0xffffff00, rightEdgeInk = 0xffff00ff,
                       bottomLeftInk = 0xff00ffff, bottomEdgeInk = 0xff804000, bottomRightInk = 0xff408000;

// Fills the whole 60 x 45 image with centreInk and then paints each of the eight pieces from
// thirds in its own ink. Every pixel outside those pieces keeps centreInk, including the centre
// point (30, 22).
juce::Image pieceSource()
{
    juce::Image image (juce::Image::ARGB, 60, 45, true);
    image.clear (image.getBounds(), juce::Colour (centreInk));
    const auto r = MKNineSlice::thirds (60, 45);
    const std::pair<Rect, juce::uint32> fills[] = {
        { r.topLeft, topLeftInk },       { r.topEdge, topEdgeInk },       { r.topRight, topRightInk },
        { r.leftEdge, leftEdgeInk },     { r.rightEdge, rightEdgeInk },   { r.bottomLeft, bottomLeftInk },
        { r.bottomEdge, bottomEdgeInk }, { r.bottomRight, bottomRightInk },
    };
    for (const auto& [area, ink] : fills)
        image.clear (area, juce::Colour (ink));
    return image;
}

// Packs the pixel as 0xAARRGGBB so it can be compared with the ink constants. A pixel that was
// never painted reads as 0.
juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

TEST (NineSlice, ThirdsOfASixtyByFortyFiveSource)
{
    // For thirds (60, 45) the corners are 60 / 3 = 20 by 45 / 3 = 15. The edge strips are 2 pixels
    // across near the centre: the top and bottom strips start at x 29, the left strip at y 20 and
    // the right strip at y 21. The centre point is (60 / 2, 45 / 2) = (30, 22).
    const auto r = MKNineSlice::thirds (60, 45);
    const std::pair<Rect, Rect> cases[] = {
        { r.topLeft, { 0, 0, 20, 15 } },     { r.topEdge, { 29, 0, 2, 15 } },      { r.topRight, { 40, 0, 20, 15 } },
        { r.leftEdge, { 0, 20, 20, 2 } },    { r.rightEdge, { 40, 21, 20, 2 } },   { r.bottomLeft, { 0, 30, 20, 15 } },
        { r.bottomEdge, { 29, 30, 2, 15 } }, { r.bottomRight, { 40, 30, 20, 15 } },
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ (actual, expected);
    EXPECT_EQ (r.centre, juce::Point<int> (30, 22));

    MKNineSlice slice;
    auto source = pieceSource();
    source.setPixelAt (30, 22, juce::Colour (0xff123456));
    slice.slice (source);
    // The centre colour comes from the single pixel at the centre point, so recolouring just (30,
    // 22) changes it.
    EXPECT_EQ (slice.centreColour, 0xff123456u);
    EXPECT_EQ (slice.cornerWidth, 20.0f);
    EXPECT_EQ (slice.cornerHeight, 15.0f);
    // Each piece is cut whole from its rectangle.
    EXPECT_EQ (slice.topEdge.getBounds(), Rect (0, 0, 2, 15));
    EXPECT_EQ (slice.leftEdge.getBounds(), Rect (0, 0, 20, 2));
    EXPECT_EQ (argbAt (slice.leftEdge, 5, 1), leftEdgeInk);
    EXPECT_EQ (argbAt (slice.bottomRight, 19, 14), bottomRightInk);
}

TEST (NineSlice, HalvesOfAPopupFrame)
{
    // For halves (32, 30) the corners are 16 x 15. The top and bottom strips start at x 15, the
    // left strip at y 13 and the right strip at y 14, and the centre point is (16, 15).
    const auto r = MKNineSlice::halves (32, 30);   // a = 16, b = 15
    const std::pair<Rect, Rect> cases[] = {
        { r.topLeft, { 0, 0, 16, 15 } },     { r.topEdge, { 15, 0, 2, 15 } },      { r.topRight, { 16, 0, 16, 15 } },
        { r.leftEdge, { 0, 13, 16, 2 } },    { r.rightEdge, { 16, 14, 16, 2 } },   { r.bottomLeft, { 0, 15, 16, 15 } },
        { r.bottomEdge, { 15, 15, 2, 15 } }, { r.bottomRight, { 16, 15, 16, 15 } },
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ (actual, expected);
    EXPECT_EQ (r.centre, juce::Point<int> (16, 15));
}

TEST (NineSlice, TinySourcesStayWithinTheSource)
{
    // Every source from 1 x 1 to 4 x 4, cut both ways, must give pieces that are empty or lie
    // inside the source, and a centre point inside it.
    for (int w = 1; w <= 4; ++w)
        for (int h = 1; h <= 4; ++h)
            for (const auto& rectangles : { MKNineSlice::thirds (w, h), MKNineSlice::halves (w, h) })
            {
                const Rect source (0, 0, w, h);
                for (const auto& [name, piece] : named (rectangles))
                    EXPECT_TRUE (piece.isEmpty() || source.contains (piece)) << w << "x" << h << " " << name << " " << piece.toString();
                EXPECT_TRUE (source.contains (rectangles.centre));
            }

    // Cut and painted, a tiny source gives empty (null) pieces and paints
    // nothing outside the area.
    for (int w = 1; w <= 3; ++w)
        for (int h = 1; h <= 3; ++h)
        {
            juce::Image source (juce::Image::ARGB, w, h, true);
            source.clear (source.getBounds(), juce::Colours::red);
            MKNineSlice slice;
            slice.slice (source);
            // The corner width is the integer w / 3, so it is 0 for widths 1 and 2 and 1 for width
            // 3.
            EXPECT_EQ (slice.cornerWidth, (float) (w / 3));
            for (const auto* piece : { &slice.topLeft, &slice.topEdge, &slice.topRight, &slice.leftEdge,
                                       &slice.rightEdge, &slice.bottomLeft, &slice.bottomEdge, &slice.bottomRight })
                EXPECT_TRUE (! piece->isValid() || source.getBounds().contains (piece->getBounds()));

            juce::Image target (juce::Image::ARGB, 40, 40, true);
            {
                juce::Graphics g (target);
                slice.paint (g, { 10, 10, 20, 20 }, slice.cornerWidth);
            }
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_TRUE (Rect (10, 10, 20, 20).contains (x, y) || argbAt (target, x, y) == 0u)
                        << w << "x" << h << " at " << x << "," << y;
        }

    MKNineSlice none;
    // Slicing a null image leaves every piece invalid and the centre colour and corner width at
    // zero.
    none.slice ({});
    EXPECT_FALSE (none.topLeft.isValid());
    EXPECT_EQ (none.centreColour, 0u);
    EXPECT_EQ (none.cornerWidth, 0.0f);
}

TEST (NineSlice, PiecesArePaintedIntoTheirRectangles)
{
    MKNineSlice slice;
    slice.slice (pieceSource());
    juce::Image target (juce::Image::ARGB, 200, 120, true);
    {
        juce::Graphics g (target);
        // One corner size of 20 is used for both axes, so the 20 x 15 source corners paint as 20 x
        // 20. In the area (10, 8, 150, 90), the corners cover x 10..29 and 140..159 and y 8..27
        // and 78..97. The edges fill between them, and the centre covers x 30..139, y 28..77.
        slice.paint (g, { 10, 8, 150, 90 }, slice.cornerWidth);   // corners 20 x 20
    }

    struct Probe { int x, y; juce::uint32 ink; const char* where; };
    const Probe probes[] = {
        { 10, 8, topLeftInk, "top-left corner" },           { 29, 27, topLeftInk, "top-left corner, far end" },
        { 30, 8, topEdgeInk, "top edge start" },            { 139, 27, topEdgeInk, "top edge end" },
        { 140, 8, topRightInk, "top-right corner" },        { 159, 27, topRightInk, "top-right corner, far end" },
        { 150, 28, rightEdgeInk, "right edge" },            { 150, 77, rightEdgeInk, "right edge end" },
        { 159, 97, bottomRightInk, "bottom-right corner" }, { 140, 78, bottomRightInk, "bottom-right corner start" },
        { 85, 90, bottomEdgeInk, "bottom edge" },           { 10, 97, bottomLeftInk, "bottom-left corner" },
        { 20, 50, leftEdgeInk, "left edge" },               { 30, 28, centreInk, "centre start" },
        { 139, 77, centreInk, "centre end" },               { 9, 50, 0u, "left of it" },
        { 160, 50, 0u, "right of it" },                     { 85, 7, 0u, "above it" },
        { 85, 98, 0u, "below it" },
    };
    for (const auto& p : probes)
        EXPECT_EQ (argbAt (target, p.x, p.y), p.ink) << p.where;
}

TEST (NineSlice, AnAreaSmallerThanTwoCornersDrawsNoMirroredStrips)
{
    MKNineSlice slice;
    slice.slice (pieceSource());
    juce::Image target (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (target);
        // With an area 30 wide and corners of 20, the space between two corners is 30 - 2 * 20 =
        // -10, so nothing may be drawn there.
        slice.paint (g, { 50, 50, 30, 30 }, 20.0f);   // edges and centre would be 10 units negative
    }
    // Only the corners, overlapping; no edge strip or centre, and nothing outside.
    std::set<juce::uint32> inks;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
        {
            if (Rect (50, 50, 30, 30).contains (x, y))
                inks.insert (argbAt (target, x, y));
            else
                ASSERT_EQ (argbAt (target, x, y), 0u) << x << "," << y;
        }
    for (auto ink : { topEdgeInk, leftEdgeInk, rightEdgeInk, bottomEdgeInk, centreInk })
        EXPECT_EQ (inks.count (ink), 0u) << std::hex << ink;
    // The bottom-left ink still shows inside the 30 x 30 area.
    EXPECT_EQ (inks.count (bottomLeftInk), 1u);
}

// A page offset from the background's root holds a titled plate.
struct PlateScene
{
    juce::Component root, page;
    TavlaPlate plate;

    // The plate sits at page (100, 50) plus (30, 20), so at (130, 70, 100, 80) in the root. The
    // background rectangle in the comment is that doubled, matching probes as far as (459, 299) in
    // a 300 x 200 render.
    PlateScene()
    {
        root.setSize (300, 200);
        root.addAndMakeVisible (page);
        page.setBounds (100, 50, 180, 140);
        page.addAndMakeVisible (plate);
        plate.setBounds (30, 20, 100, 80);   // background rectangle (260, 140, 200, 160)
        plate.setImageAndLabel ({}, "TITLE", MKTextStyle (0xffffffff, 24.0f, juce::Font(), 4));
    }

    // Uses a fresh MKBackground on each call. The result is a deep copy because the background,
    // and the image it owns, are destroyed on return.
    juce::Image render (juce::uint32 fill = 0xff000000)
    {
        MKBackground background;
        background.fillColour = fill;
        background.render (root, 300, 200);
        return background.getImage().createCopy();
    }

    // White pixels (the title's, no piece is white) in the background.
    static bool isTitleInk (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; }
    // Counts near-white pixels over the whole image, so a title drawn anywhere at all is counted.
    static int titlePixels (const juce::Image& image)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += isTitleInk (image.getPixelAt (x, y));
        return count;
    }
};

TEST (Plate, PaintsItsPanelAndTitleAtItsOwnPlaceInTheBackground)
{
    PlateScene scene;
    scene.plate.pieces.slice (pieceSource());
    const auto image = scene.render();

    // Corners 20 background pixels: the panel covers (260, 140, 200, 160).
    EXPECT_EQ (argbAt (image, 260, 140), topLeftInk);
    EXPECT_EQ (argbAt (image, 279, 159), topLeftInk);
    EXPECT_EQ (argbAt (image, 360, 140), topEdgeInk);
    EXPECT_EQ (argbAt (image, 459, 299), bottomRightInk);
    EXPECT_EQ (argbAt (image, 360, 220), centreInk);
    EXPECT_EQ (argbAt (image, 259, 140), 0xff000000u);
    EXPECT_EQ (argbAt (image, 460, 220), 0xff000000u);
    EXPECT_EQ (argbAt (image, 360, 300), 0xff000000u);

    // The title stands above the plate's left end (kind 4): in the rows just above y 140.
    int above = 0;
    // Covers the 29 rows just above the panel's top at y 140 and the left half of its width, x
    // 260..359.
    for (int y = 140 - 29; y < 140; ++y)
        for (int x = 260; x < 360; ++x)
            above += PlateScene::isTitleInk (image.getPixelAt (x, y));
    EXPECT_GT (above, 20);
    // The title pixels above the panel equal all title pixels in the image, so none are drawn
    // anywhere else.
    EXPECT_EQ (above, PlateScene::titlePixels (image));
}

TEST (Plate, FlagsSuppressPanelOrTitle)
{
    PlateScene scene;
    scene.plate.pieces.slice (pieceSource());

    scene.plate.showTitle = false;
    auto image = scene.render();
    EXPECT_EQ (PlateScene::titlePixels (image), 0);
    // With the title off, the panel is still painted: the centre ink is at its middle.
    EXPECT_EQ (argbAt (image, 360, 220), centreInk);

    scene.plate.showTitle = true;
    scene.plate.showPanel = false;
    image = scene.render();
    EXPECT_GT (PlateScene::titlePixels (image), 20);
    // With the panel off, the panel's area, sampled every third pixel, keeps the black fill, while
    // the title is still drawn.
    for (int y = 140; y < 300; y += 3)
        for (int x = 260; x < 460; x += 3)
            ASSERT_EQ (argbAt (image, x, y), 0xff000000u) << x << "," << y;
}

TEST (Plate, WithoutItsPictureOnlyTheTitleIsDrawn)
{
    MKAssetArchive closed;   // no file: every image is null
    PlateScene scene;
    // The archive has no file, so setup gets no picture and leaves every piece empty and every
    // size and colour at zero.
    scene.plate.setup (closed);
    EXPECT_FALSE (scene.plate.pieces.topLeft.isValid());
    EXPECT_EQ (scene.plate.pieces.cornerWidth, 0.0f);
    EXPECT_EQ (scene.plate.pieces.centreColour, 0u);

    const auto image = scene.render();
    EXPECT_GT (PlateScene::titlePixels (image), 20);
    for (int y = 140; y < 300; y += 3)
        for (int x = 260; x < 460; x += 3)
            ASSERT_EQ (argbAt (image, x, y), 0xff000000u) << x << "," << y;
}

TEST (Plate, GeneratedPanelIsCutInThirds)
{
    // The panel picture must exist in the generated archive before the cut is checked against its
    // size.
    const auto panel = loadImage (testassets::generatedArchive(), "scale9_panel.png");
    ASSERT_TRUE (panel.isValid());
    TavlaPlate plate;
    plate.setup (testassets::generatedArchive());
    // Thirds use integer division, so a panel whose width is not a multiple of 3 still gets a
    // whole-pixel corner.
    EXPECT_EQ (plate.pieces.cornerWidth, (float) (panel.getWidth() / 3));
    EXPECT_EQ (plate.pieces.cornerHeight, (float) (panel.getHeight() / 3));
    EXPECT_EQ (plate.pieces.centreColour, panel.getPixelAt (panel.getWidth() / 2, panel.getHeight() / 2).getARGB());
    EXPECT_EQ (plate.pieces.topLeft.getWidth(), panel.getWidth() / 3);

    // On screen the plate paints nothing itself.
    plate.setSize (80, 60);
    // The plate is checked in a snapshot of itself alone, and every sampled pixel must be fully
    // transparent.
    const auto onScreen = gui::snapshot (plate);
    for (int y = 0; y < 60; y += 4)
        for (int x = 0; x < 80; x += 4)
            ASSERT_EQ (onScreen.getPixelAt (x, y).getAlpha(), 0);
}

TEST (Plate, ClicksGoThroughToWhatLiesBeneath)
{
    kittest::CatcherRoot root (200, 120);
    auto& beneath = root.beneath;

    // Both plates take clicks through, whether or not they have a panel.
    TavlaPlate withPanel, captionOnly;   // the caption-only plate never runs setup
    withPanel.setup (testassets::generatedArchive());
    kittest::PressCatcher onPlate;        // even a child of a plate lets clicks through
    for (auto* plate : { &withPanel, &captionOnly })
        root.addAndMakeVisible (*plate);
    withPanel.setBounds (0, 0, 100, 120);
    captionOnly.setBounds (100, 0, 100, 120);
    withPanel.addAndMakeVisible (onPlate);
    onPlate.setBounds (10, 10, 50, 50);

    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);
    // All three points fall on a plate or its child, yet each press must reach the catcher
    // beneath.
    mouse.click ({ 20, 20 }, &root);    // over the plate's child
    mouse.click ({ 80, 100 }, &root);   // over the panel
    mouse.click ({ 150, 60 }, &root);   // over the caption-only plate
    // All three presses arrive beneath, and none reaches the plate's own child.
    EXPECT_EQ (beneath.presses, 3);
    EXPECT_EQ (onPlate.presses, 0);
}
}
