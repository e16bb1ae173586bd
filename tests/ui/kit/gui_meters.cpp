// Level meters: the LED scale read back from pictures of the bars, the fall of
// the shown level, the faces drawn with and without images, and meters that
// let every click through.
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "TestAssets.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaMeters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
juce::Image solid (juce::uint32 argb, int side = 8)
{
    juce::Image image (juce::Image::ARGB, side, side, false);
    image.clear (image.getBounds(), juce::Colour (argb));
    return image;
}

// Faces for image mode, one plain colour each, so a picture tells which was drawn.
constexpr juce::uint32 greenFace = 0xff0000c0, yellowFace = 0xffc000c0, redFace = 0xff00c0c0, offFace = 0xff604020;

// The vertical bar of the editor: 5 x 135, 30 LEDs of 4 pixels.
struct Bar : MKMeters
{
    Bar()
    {
        ledCount = 30;
        ledSize = 4.0f;
        horizontal = false;
        setSize (5, 135);
    }
    void useFaces()
    {
        ledImages[green] = solid (greenFace);
        ledImages[yellow] = solid (yellowFace);
        ledImages[red] = solid (redFace);
        offImage = solid (offFace);
    }
};

// What each LED shows in a picture of the meter: the colour at its centre.
std::vector<juce::uint32> ledsInPicture (MKMeters& meter)
{
    const auto picture = gui::snapshot (meter);
    std::vector<juce::uint32> colours;
    for (int i = 0; i < meter.ledCount; ++i)
    {
        const auto centre = meter.getLedSquare (i).getCentre();
        colours.push_back (picture.getPixelAt ((int) centre.x, (int) centre.y).getARGB());
    }
    return colours;
}

int litInPicture (MKMeters& meter)
{
    int lit = 0;
    for (auto colour : ledsInPicture (meter))
        lit += colour != MKMeters::ledColours[MKMeters::unlit];
    return lit;
}

TEST (LevelMeter, ScaleOfThirtyLeds)
{
    struct Band { int first, last; MKMeters::LedType type; };
    for (const auto& band : { Band { 0, 20, MKMeters::green }, Band { 21, 25, MKMeters::yellow }, Band { 26, 29, MKMeters::red } })
        for (int i = band.first; i <= band.last; ++i)
            EXPECT_EQ (MKMeters::colourType (MKMeters::threshold (i, 30)), band.type) << "LED " << i;

    EXPECT_EQ (MKMeters::threshold (0, 30), -100.0f);
    EXPECT_NEAR (MKMeters::threshold (26, 30), -2.2503f, 1e-4f);
    EXPECT_NEAR (MKMeters::threshold (29, 30), 3.2352f, 1e-4f);
}

TEST (LevelMeter, LitLedsReadFromThePicture)
{
    Bar bar;
    struct Case { float level; int lit; };
    const Case cases[] = {
        { -100.0f, 0 }, { -98.0f, 0 },  { -97.9f, 1 },  { -3.0f, 25 }, { -0.26f, 26 },
        { -0.24f, 27 }, { 5.0f, 29 },   { 5.3f, 30 },   { -99.95f, 0 },
    };
    for (const auto& c : cases)
    {
        bar.level = c.level;
        const auto leds = ledsInPicture (bar);
        EXPECT_EQ (litInPicture (bar), c.lit) << "level " << c.level;
        // Lit LEDs are the lowest ones, each in the colour of its band.
        for (int i = 0; i < 30; ++i)
        {
            const auto expected = i < c.lit ? MKMeters::ledColours[MKMeters::colourType (MKMeters::threshold (i, 30))]
                                            : MKMeters::ledColours[MKMeters::unlit];
            EXPECT_EQ (leds[(size_t) i], expected) << "level " << c.level << " LED " << i;
        }
    }
}

TEST (LevelMeter, VerticalBarRunsFromTheBottomUp)
{
    Bar bar;
    EXPECT_EQ (bar.getLedSquare (0), juce::Rectangle<float> (0, 131, 4, 4));
    EXPECT_FLOAT_EQ (bar.getLedSquare (29).getY(), 0.0f);
    EXPECT_FLOAT_EQ (bar.getLedSquare (1).getY(), 131.0f - 131.0f / 29.0f);

    bar.level = -97.9f;   // LED 0 only
    const auto picture = gui::snapshot (bar);
    EXPECT_EQ (picture.getPixelAt (1, 132).getARGB(), MKMeters::ledColours[MKMeters::green]);
    EXPECT_EQ (picture.getPixelAt (3, 134).getARGB(), MKMeters::ledColours[MKMeters::green]);
    EXPECT_EQ (picture.getPixelAt (1, 1).getARGB(), MKMeters::ledColours[MKMeters::unlit]);
    EXPECT_EQ (picture.getPixelAt (4, 133).getAlpha(), 0);   // the bar is 5 wide, the LED 4
}

TEST (LevelMeter, HorizontalBarRunsLeftToRight)
{
    MKMeters meter;
    meter.ledCount = 10;
    meter.ledSize = 6.0f;
    meter.setSize (96, 6);   // step 10
    meter.level = 10.0f;     // all lit
    EXPECT_EQ (meter.getLedSquare (3), juce::Rectangle<float> (30, 0, 6, 6));
    const auto picture = gui::snapshot (meter);
    EXPECT_EQ (picture.getPixelAt (2, 3).getARGB(), MKMeters::ledColours[MKMeters::green]);
    EXPECT_EQ (picture.getPixelAt (93, 3).getARGB(), MKMeters::ledColours[MKMeters::red]);
    EXPECT_EQ (picture.getPixelAt (7, 3).getAlpha(), 0);   // between LEDs 0 and 1
}

TEST (LevelMeter, OneOrNoLedPaintsSafely)
{
    MKMeters meter;
    meter.ledSize = 4.0f;
    meter.level = 0.0f;
    for (const bool horizontal : { true, false })
    {
        meter.horizontal = horizontal;
        meter.setSize (horizontal ? 20 : 4, horizontal ? 4 : 20);

        meter.ledCount = 1;   // one LED at the first place, lit (threshold -100)
        const auto square = meter.getLedSquare (0);
        EXPECT_TRUE (std::isfinite (square.getX()) && std::isfinite (square.getY()));
        EXPECT_EQ (square, horizontal ? juce::Rectangle<float> (0, 0, 4, 4) : juce::Rectangle<float> (0, 16, 4, 4));
        const auto one = gui::snapshot (meter);
        int coloured = 0;
        for (int y = 0; y < one.getHeight(); ++y)
            for (int x = 0; x < one.getWidth(); ++x)
                coloured += one.getPixelAt (x, y).getAlpha() > 0;
        EXPECT_EQ (coloured, 16);
        const auto centre = square.getCentre().toInt();
        EXPECT_EQ (one.getPixelAt (centre.x, centre.y).getARGB(), MKMeters::ledColours[MKMeters::green]);

        for (int count : { 0, -3 })
        {
            meter.ledCount = count;
            const auto none = gui::snapshot (meter);
            for (int y = 0; y < none.getHeight(); ++y)
                for (int x = 0; x < none.getWidth(); ++x)
                    ASSERT_EQ (none.getPixelAt (x, y).getAlpha(), 0);
        }
    }

    MKMeters fresh;   // before the owner sets anything
    fresh.setSize (10, 10);
    EXPECT_EQ (fresh.ledCount, 0);
    EXPECT_EQ (fresh.level, -100.0f);
    EXPECT_EQ (gui::snapshot (fresh).getPixelAt (5, 5).getAlpha(), 0);
}

TEST (LevelMeter, FacesDrawnFromImages)
{
    Bar bar;
    bar.useFaces();
    bar.level = 2.0f;   // LEDs 0..27 lit: 0..20 green, 21..25 yellow, 26..27 red; 28, 29 off
    auto leds = ledsInPicture (bar);
    for (int i = 0; i < 30; ++i)
    {
        const auto expected = i <= 20 ? greenFace : i <= 25 ? yellowFace : i <= 27 ? redFace : offFace;
        EXPECT_EQ (leds[(size_t) i], expected) << "LED " << i;
    }

    // A missing yellow face leaves those LEDs undrawn; a missing off face the unlit ones.
    bar.ledImages[MKMeters::yellow] = {};
    bar.offImage = {};
    leds = ledsInPicture (bar);
    EXPECT_EQ (leds[20], greenFace);
    EXPECT_EQ (leds[23], 0u);
    EXPECT_EQ (leds[26], redFace);
    EXPECT_EQ (leds[29], 0u);

    // Without the green face the bar falls back to coloured squares.
    bar.ledImages[MKMeters::green] = {};
    leds = ledsInPicture (bar);
    EXPECT_EQ (leds[0], MKMeters::ledColours[MKMeters::green]);
    EXPECT_EQ (leds[23], MKMeters::ledColours[MKMeters::yellow]);
    EXPECT_EQ (leds[29], MKMeters::ledColours[MKMeters::unlit]);
}

TEST (LevelMeter, DrawLedFillsTheFallbackColourOfItsType)
{
    MKMeters meter;
    juce::Image target (juce::Image::ARGB, 40, 10, true);
    {
        juce::Graphics g (target);
        for (int type = 0; type < 4; ++type)
            meter.drawLed (g, { (float) type * 10, 0, 8, 8 }, type);
        meter.drawLed (g, { 0, 8, 40, 2 }, 7);   // no such type: nothing
    }
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ (target.getPixelAt (type * 10 + 4, 4).getARGB(), MKMeters::ledColours[type]);
    EXPECT_EQ (target.getPixelAt (4, 9).getAlpha(), 0);
}

TEST (StereoMeters, SetupLaysOutTwoBarsOfThirty)
{
    TavlaMeters meters;
    meters.setup (testassets::generatedArchive());
    meters.setSize (13, 135);
    ASSERT_EQ (meters.getNumChildComponents(), 2);
    EXPECT_EQ (meters.getChildComponent (0), &meters.left);
    EXPECT_EQ (meters.getChildComponent (1), &meters.right);
    EXPECT_EQ (meters.left.getBounds(), juce::Rectangle<int> (0, 0, 5, 135));
    EXPECT_EQ (meters.right.getBounds(), juce::Rectangle<int> (7, 0, 5, 135));
    for (auto* bar : { &meters.left, &meters.right })
    {
        EXPECT_TRUE (bar->isVisible());
        EXPECT_EQ (bar->ledCount, 30);
        EXPECT_EQ (bar->ledSize, 4.0f);
        EXPECT_FALSE (bar->horizontal);
        EXPECT_EQ (bar->level, -100.0f);
        EXPECT_TRUE (bar->offImage.isValid());
        for (const auto& face : bar->ledImages)
            EXPECT_TRUE (face.isValid());
    }
    // The generated faces: an unlit and a lit LED differ in the picture.
    meters.setLevels (-50.0f, -100.0f);
    const auto picture = gui::snapshot (meters);
    EXPECT_NE (picture.getPixelAt (2, 133).getARGB(), picture.getPixelAt (9, 133).getARGB());
}

TEST (StereoMeters, LevelsRiseAtOnceAndFallOneDecibelPerCall)
{
    TavlaMeters meters;
    meters.left.level = -10.0f;
    for (int call = 1; call <= 95; ++call)
    {
        meters.setLevels (-100.0f, -100.0f);
        ASSERT_EQ (meters.left.level, call < 90 ? -10.0f - (float) call : -100.0f) << "call " << call;
        ASSERT_EQ (meters.right.level, -100.0f);
    }

    meters.setLevels (-20.0f, -50.0f);
    meters.setLevels (-3.0f, -50.5f);   // left jumps up; right: -51 after its fall, so -50.5
    EXPECT_EQ (meters.left.level, -3.0f);
    EXPECT_EQ (meters.right.level, -50.5f);
    meters.setLevels (-40.0f, -80.0f);
    EXPECT_EQ (meters.left.level, -4.0f);
    EXPECT_EQ (meters.right.level, -51.5f);

    // -3 dB: LEDs 0..24 lit, the red ones dark.
    meters.setup (testassets::generatedArchive());
    meters.left.ledImages[MKMeters::green] = {};   // colour mode, to read the picture exactly
    meters.left.setSize (5, 135);
    meters.left.level = -3.0f;
    EXPECT_EQ (litInPicture (meters.left), 25);
}

TEST (StereoMeters, BadLevelsNeitherStickNorPoison)
{
    TavlaMeters meters;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    meters.setLevels (nan, -inf);   // never greater: the levels only fall
    EXPECT_EQ (meters.left.level, -101.0f);
    EXPECT_EQ (meters.right.level, -101.0f);

    meters.setLevels (inf, -10.0f);   // full, then falling like any other level
    EXPECT_EQ (meters.left.level, TavlaMeters::highestShownDb);
    meters.setLevels (-100.0f, -100.0f);
    EXPECT_EQ (meters.left.level, TavlaMeters::highestShownDb - 1.0f);
    for (int call = 0; call < 300; ++call)
        meters.setLevels (-100.0f, -100.0f);
    EXPECT_EQ (meters.left.level, -100.0f);
}

TEST (StereoMeters, ABarIsRepaintedWholeWhenItsLitLedsChange)
{
    TavlaMeters meters;
    meters.setup (testassets::generatedArchive());
    meters.setSize (13, 135);
    auto& left = kittest::RepaintCounter::installOn (meters.left);
    auto& right = kittest::RepaintCounter::installOn (meters.right);
    const int leftBefore = left.whole, rightBefore = right.whole;   // installing repaints once

    meters.setLevels (-100.0f, -100.0f);   // nothing lit before or after: nothing to paint
    EXPECT_EQ (left.whole, leftBefore);
    EXPECT_EQ (right.whole, rightBefore);
    meters.setLevels (-3.0f, -100.0f);      // the left bar lights up
    EXPECT_EQ (left.whole, leftBefore + 1);
    EXPECT_EQ (right.whole, rightBefore);
    meters.setLevels (-100.0f, -100.0f);    // falls 1 dB to -4: LED 25 (-4.15 dB) stays lit
    EXPECT_EQ (left.whole, leftBefore + 1);
    meters.setLevels (-100.0f, -100.0f);    // -5: it goes out
    EXPECT_EQ (left.whole, leftBefore + 2);
    for (int i = 0; i < 100; ++i)
        meters.setLevels (-200.0f, -200.0f);
    const int settled = left.whole;
    meters.setLevels (-200.0f, -200.0f);    // long dark: no more paints
    EXPECT_EQ (left.whole, settled);
}

TEST (StereoMeters, ClicksGoThroughToWhatLiesBeneath)
{
    kittest::CatcherRoot root (40, 150);
    auto& beneath = root.beneath;
    TavlaMeters meters;
    meters.setup (testassets::generatedArchive());
    root.addAndMakeVisible (meters);
    meters.setBounds (10, 5, 13, 135);
    meters.setLevels (0.0f, 0.0f);

    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);
    mouse.click ({ 2, 130 }, &meters.left);
    mouse.click ({ 2, 10 }, &meters.right);
    mouse.click ({ 6, 60 }, &meters);   // the gap between the bars
    EXPECT_EQ (beneath.presses, 3);
}

// With the archive's LED pictures: every lit LED shows the picture of its
// band (0-20 green, 21-25 yellow, 26-29 red), every unlit one the off picture.
TEST (StereoMeters, EachLedShowsThePictureOfItsBandOrTheOffPicture)
{
    auto& archive = testassets::generatedArchive();
    const char* names[] = { "led_green.png", "led_yellow.png", "led_red.png", "led_off.png" };
    enum { greenPicture, yellowPicture, redPicture, offPicture };
    juce::Image pictures[4];
    for (int k = 0; k < 4; ++k)
    {
        pictures[k] = loadImage (archive, names[k]);
        ASSERT_TRUE (pictures[k].isValid()) << names[k];
    }
    TavlaMeters meters;
    meters.setup (archive);
    meters.setSize (13, 135);
    meters.setLevels (6.0f, -100.0f);   // left: all thirty lit; right: none

    // Which picture, drawn into LED i's square (0, H - i * step - 4, 4, 4) with
    // H = 135 and step = (H - 4) / 29, comes closest to what the bar shows there.
    auto pictureAt = [&pictures] (const juce::Image& shot, int i)
    {
        const float step = (135.0f - 4.0f) / 29.0f;
        const juce::Rectangle<float> square (0.0f, 135.0f - (float) i * step - 4.0f, 4.0f, 4.0f);
        std::vector<int> distances;
        for (const auto& picture : pictures)
        {
            juce::Image reference (juce::Image::ARGB, shot.getWidth(), shot.getHeight(), true);
            juce::Graphics (reference).drawImage (picture, square);
            int distance = 0;   // over the pixels the square covers whole, which no neighbour touches
            for (int y = (int) std::ceil (square.getY()); y < (int) std::floor (square.getBottom()); ++y)
                for (int x = 0; x < 4; ++x)
                {
                    const auto a = shot.getPixelAt (x, y), b = reference.getPixelAt (x, y);
                    distance += std::abs (a.getAlpha() - b.getAlpha()) + std::abs (a.getRed() - b.getRed())
                              + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
                }
            distances.push_back (distance);
        }
        const auto nearest = std::min_element (distances.begin(), distances.end());
        EXPECT_EQ (*nearest, 0) << "LED " << i;
        EXPECT_EQ (std::count (distances.begin(), distances.end(), 0), 1) << "LED " << i << ": the pictures look alike";
        return (int) (nearest - distances.begin());
    };
    const auto left = gui::snapshot (meters.left), right = gui::snapshot (meters.right);
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_EQ (pictureAt (left, i), i <= 20 ? greenPicture : i <= 25 ? yellowPicture : redPicture) << "LED " << i;
        EXPECT_EQ (pictureAt (right, i), offPicture) << "LED " << i;
    }
}
}
