// Rotary knobs in real windows: the drag arithmetic, the drawn angle read
// from snapshots, the framework knob's sizes, images and background part,
// and the resizeable knob's size switching from its cache.
#include "ControlRecorder.h"
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "TestAssets.h"
#include "ui/kit/MKBackground.h"
#include "ui/kit/MKImageKnob.h"
#include "ui/kit/ResizeableTavlaKnob.h"
#include "ui/kit/TavlaKnob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
using controltest::ControlRecorder;
using Names = std::vector<std::string>;

constexpr float pi = juce::MathConstants<float>::pi;

// The centre of the pixels that pass the test, if any do.
std::optional<juce::Point<float>> centroid (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                // Each pixel counts at its centre, so a filled square spanning x 44 to 51 averages
                // to exactly 48.
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    // With no matching pixel the mean is undefined, so the caller gets an empty optional and can
    // assert on it before reading a point.
    if (n == 0)
        return std::nullopt;
    return juce::Point<float> ((float) (sx / n), (float) (sy / n));
}

// Counts a pixel as red only when it is nearly opaque, strongly red and low in green, so that
// blended edge pixels and a dark background are left out.
bool isRed (juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() < 60; }

// A front image at twice a 48-pixel knob's size: transparent, with a red
// pointer dot 18 on-screen pixels above the centre.
juce::Image pointerFront()
{
    juce::Image image (juce::Image::ARGB, 96, 96, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::red);
    // The 8-by-8 dot covers image pixels 44 to 52 across and 8 to 16 down, so its centre (48, 12)
    // lies 36 image pixels above the image centre (48, 48). Drawn at half scale into a 48-pixel
    // knob, that is 18 on-screen pixels above (24, 24).
    g.fillRect (44, 8, 8, 8);
    return image;
}

// Where a point at distance r above the centre lands at angle a (clockwise from up).
juce::Point<float> turned (juce::Point<float> centre, float r, float a)
{
    // With a measured clockwise from straight up and y growing downward, a = 0 gives (cx, cy - r)
    // and a = pi/2 gives (cx + r, cy).
    return { centre.x + r * std::sin (a), centre.y - r * std::cos (a) };
}

TEST (Knob, DragArithmetic)
{
    // Each case drags from the knob's centre by (dx, dy) in total, split into `steps` mouse moves,
    // starting from the value `start`.
    struct DragCase
    {
        const char* what;
        int height;
        bool alt;
        int dx, dy, steps;
        float start, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const DragCase cases[] = {
        { "48 high, 10 up: 10 * 0.45 / 60", 48, false, 0, -10, 1, 0.5f, 0.575f },
        { "48 high, 10 up with Alt", 48, true, 0, -10, 1, 0.5f, 0.5075f },
        { "100 high, 10 up: 10 * 0.45 / 100", 100, false, 0, -10, 1, 0.5f, 0.545f },
        { "48 high, 10 down", 48, false, 0, 10, 1, 0.5f, 0.425f },
        { "10 up in ten steps", 48, false, 0, -10, 10, 0.5f, 0.575f },
        { "sideways only: the same value at every step", 48, false, 30, 0, 3, 0.5f, 0.5f },
        { "diagonal: only the vertical part counts", 48, false, 25, -10, 5, 0.2f, 0.275f },
        { "the whole range in 133.3 pixels", 48, false, 0, -133, 7, 0.0f, 0.9975f },
        { "past the top stops at 1", 48, false, 0, -100, 4, 0.9f, 1.0f },
        { "past the bottom stops at 0", 48, false, 0, 100, 4, 0.1f, 0.0f },
        { "from a host's NaN", 48, false, 0, -10, 1, nan, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ControlRecorder recorder;
        juce::Component root;
        root.setSize (200, 300);
        MKImageKnob knob;
        knob.setParameterIndex (21);
        knob.setDelegate (&recorder);
        root.addAndMakeVisible (knob);
        // Only the height varies, because the pixels-per-range figure depends on it.
        knob.setBounds (60, 100, 48, c.height);
        // Passing false sets the start value without the repaint that a plain setValue would
        // cause.
        knob.setValue (c.start, false);
        // The real window lets the mouse driver deliver genuine drag events to the knob.
        gui::TestWindow window (root);
        gui::MouseDriver mouse (window);
        if (c.alt)
            mouse.holdModifiers (juce::ModifierKeys::altModifier);

        const auto from = gui::centreOf (knob);
        mouse.dragFromTo (from, from + juce::Point<float> ((float) c.dx, (float) c.dy), c.steps, &knob);

        // One gestureStarted, then one valueChanged for every mouse move, including sideways moves
        // that leave the value unchanged, then one gestureEnded.
        Names expected { "gestureStarted" };
        expected.insert (expected.end(), (size_t) c.steps, "valueChanged");
        expected.push_back ("gestureEnded");
        EXPECT_EQ (recorder.names(), expected);
        for (const auto& call : recorder.calls)
            EXPECT_EQ (call.index, 21);
        // The tolerance absorbs float rounding that builds up when the drag is split into several
        // steps.
        EXPECT_NEAR (knob.getValue(), c.expected, 2e-6);
        // The last value sent to the delegate must equal the value the knob keeps.
        EXPECT_EQ (recorder.reportedValues().back(), knob.getValue());
    }
}

TEST (Knob, FurtherDragsAtTheTopKeepReportingOne)
{
    ControlRecorder recorder;
    MKImageKnob knob;
    knob.setDelegate (&recorder);
    knob.setSize (48, 48);
    knob.setValue (0.98f, false);
    gui::TestWindow window (knob);
    gui::MouseDriver mouse (window);
    // This is 80 pixels up in four moves of 20. Each move would add 0.15 from 0.98, so every step
    // clamps at 1 and still reports it.
    mouse.dragFromTo ({ 24, 24 }, { 24, -56 }, 4, &knob);
    EXPECT_EQ (recorder.reportedValues(), (std::vector<float> { 1.0f, 1.0f, 1.0f, 1.0f }));
}

TEST (Knob, SetValueRepaintsOnlyANewValueAndOnlyWhenAsked)
{
    MKImageKnob knob;
    knob.setSize (48, 48);
    knob.setVisible (true);
    auto& counter = kittest::RepaintCounter::installOn (knob);
    // Returns how many whole-component repaints the given change caused.
    auto repaints = [&] (auto change) {
        const int before = counter.whole;
        change();
        return counter.whole - before;
    };
    EXPECT_EQ (repaints ([&] { knob.setValue (0.4f); }), 1);
    EXPECT_EQ (repaints ([&] { knob.setValue (0.4f); }), 0);   // the value held: nothing
    // Setting the value it already holds through the parameter entry point causes no repaint
    // either.
    EXPECT_EQ (repaints ([&] { knob.setValueForParameter (9, 0.4f); }), 0);
    EXPECT_EQ (repaints ([&] { knob.setValue (0.7f, false); }), 0);
    EXPECT_EQ (knob.getValue(), 0.7f);
    // setValueForParameter repaints when the value is new, while setValue with false does not.
    EXPECT_EQ (repaints ([&] { knob.setValueForParameter (9, 0.1f); }), 1);
    EXPECT_EQ (knob.getValue(), 0.1f);
}

TEST (Knob, AngleRunsFromMinus135To135Degrees)
{
    MKImageKnob knob;
    // 2.3561945 is 3 * pi / 4 radians, so 0, 0.5 and 1 map to -135, 0 and +135 degrees.
    EXPECT_FLOAT_EQ (knob.angleForValue (0.0f), -2.3561945f);
    EXPECT_FLOAT_EQ (knob.angleForValue (0.5f), 0.0f);
    EXPECT_FLOAT_EQ (knob.angleForValue (1.0f), 2.3561945f);
}

TEST (Knob, FrontImageTurnsAboutTheKnobsCentre)
{
    MKImageKnob knob;
    knob.frontImage = pointerFront();
    knob.setSize (48, 48);
    for (const float v : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
    {
        SCOPED_TRACE ("value " + std::to_string (v));
        knob.setValue (v);
        const auto dot = centroid (gui::snapshot (knob), isRed);
        ASSERT_TRUE (dot.has_value());
        // For example, v = 0.25 gives the angle 3 * pi / 4 * (-0.5), which is -3 * pi / 8.
        const auto expected = turned ({ 24, 24 }, 18, 2.3561945f * (2 * v - 1));
        EXPECT_NEAR (dot->x, expected.x, 0.5f);
        EXPECT_NEAR (dot->y, expected.y, 0.5f);
    }
}

TEST (Knob, WithoutAFrontImageAPointerSquareOnTheEllipse)
{
    MKImageKnob knob;
    // The radii are half the width and half the height, each minus 5.
    knob.setSize (60, 40);   // radii 25 and 15
    for (const float v : { 0.0f, 0.5f, 0.8f, 1.0f })
    {
        SCOPED_TRACE ("value " + std::to_string (v));
        knob.setValue (v);
        const auto shot = gui::snapshot (knob);
        // An exact colour match counts only the square's fully covered pixels. Antialiased edges,
        // blended with the box, would otherwise pull the centroid.
        const auto square = centroid (shot, [] (juce::Colour c) { return c.getARGB() == 0xfff0f0f0u; });
        ASSERT_TRUE (square.has_value());
        const float a = 2.3561945f * (2 * v - 1);
        EXPECT_NEAR (square->x, 30 + 25 * std::sin (a), 0.75f);
        EXPECT_NEAR (square->y, 20 - 15 * std::cos (a), 0.75f);
        // The box is translucent dark grey.
        const auto corner = shot.getPixelAt (1, 1);
        // Pixel (1, 1) lies inside the box but away from the pointer square.
        EXPECT_EQ (corner.getAlpha(), 0xa0);
        EXPECT_NEAR (corner.getRed(), 0x22, 1);
    }
}

// The framework knob as the product sets it up, from the generated archive.
TEST (TavlaKnob, SizeFollowsTheFrontImageAndTheScaleComesWithIt)
{
    // `side` is the expected width and height of the knob, and `scaleSide` the expected width of
    // the scale image, with 0 meaning no image.
    struct SizeCase { int sizeClass, marksKind; int side; int scaleSide; float labelHeight; };
    const SizeCase cases[] = {
        { 0, 5, 28, 100, 24 }, { 0, 0, 28, 100, 24 }, { 1, 3, 48, 136, 24 }, { 1, 1, 48, 136, 24 },
        { 2, 3, 64, 176, 30 }, { 2, 4, 64, 176, 30 }, { 2, 2, 64, 176, 30 },
        { 3, 3, 0, 0, 30 },    // this class knows no L: no size word, no images
        { 1, 6, 48, 0, 24 },   // no such marks kind: no scale
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("size " + std::to_string (c.sizeClass) + " marks " + std::to_string (c.marksKind));
        ControlRecorder recorder;
        TavlaKnob knob;
        knob.setup (21, &recorder, testassets::generatedArchive(), c.sizeClass, c.marksKind, "FREQ");
        // Per the expected bounds, placeAt truncates the fractional position: (10.9, 20.7) becomes
        // (10, 20).
        knob.placeAt (10.9f, 20.7f);
        EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (10, 20, c.side, c.side));
        EXPECT_EQ (knob.image.getWidth(), c.scaleSide);
        EXPECT_EQ (knob.imageSize.x, (float) c.scaleSide);
        EXPECT_EQ (knob.label, "FREQ");
        EXPECT_EQ (knob.textStyle.fontHeight, c.labelHeight);
        EXPECT_EQ (knob.textStyle.kind, 2);
        EXPECT_EQ (knob.textStyle.offset, juce::Point<float> (0, 10));
        EXPECT_EQ (knob.textStyle.colour, 0xff4a4a4au);
        EXPECT_EQ (knob.getParameterIndex(), 21);
        EXPECT_EQ (knob.getDelegate(), &recorder);
        // valueReads stays 0, so setup may run before the parameter has a value to give.
        EXPECT_EQ (recorder.valueReads, 0);   // setup does not read the parameter
    }
}

// Without the archive a knob keeps the size its class has in the archive
// and shows its plain drawing there, so the editor stays usable.
TEST (TavlaKnob, WithoutTheArchiveItKeepsItsClassSizeAndDrawsPlainly)
{
    struct NoArchiveCase { int sizeClass; int side; juce::uint32 corner; };
    const NoArchiveCase cases[] = {
        { 0, 28, 0xfffafafa },   // XS: the vector drawing, as always
        { 1, 48, 0xa0222222 },   // the fallback box
        { 2, 64, 0xa0222222 },
        { 3, 0, 0 },             // unknown to this class: nothing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("size class " + std::to_string (c.sizeClass));
        // A default-constructed archive has nothing to read, so every image lookup in setup comes
        // back empty.
        MKAssetArchive closed;
        TavlaKnob knob;
        knob.setup (0, nullptr, closed, c.sizeClass, 3, "OUTPUT");
        knob.placeAt (5, 5);
        EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (5, 5, c.side, c.side));
        EXPECT_FALSE (knob.image.isValid());
        EXPECT_FALSE (knob.frontImage.isValid());
        if (c.side > 0)
        {
            const auto corner = gui::snapshot (knob).getPixelAt (1, 1);
            // The expected corner colour is unpacked from the top byte (alpha) and the next byte
            // (red). For example, 0xa0222222 expects alpha 0xa0 and red 0x22.
            EXPECT_EQ (corner.getAlpha(), c.corner >> 24);
            EXPECT_NEAR (corner.getRed(), (int) ((c.corner >> 16) & 0xff), 1);
        }
    }
}

// The XS knob: a ring with a gap at the pointer and a pointer square.
TEST (TavlaKnob, ExtraSmallIsDrawnAsRingAndSquareWhateverItsFront)
{
    TavlaKnob knob;
    knob.setup (26, nullptr, testassets::generatedArchive(), 0, 5, "HP");
    ASSERT_TRUE (knob.frontImage.isValid());
    knob.setBounds (0, 0, 100, 100);   // large enough to read the gap; r = 48
    const juce::Colour paper (0xfffafafa), ink (0xff4a4a4a);
    // Compares only red, green and full opacity. This is enough to tell the light paper from the
    // dark ink.
    auto near = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) < 24 && std::abs (a.getGreen() - b.getGreen()) < 24 && a.getAlpha() == 255;
    };
    for (const float v : { 0.0f, 0.3f, 0.5f, 1.0f })
    {
        SCOPED_TRACE ("value " + std::to_string (v));
        knob.setValue (v);
        const auto shot = gui::snapshot (knob);
        const float a = 2.3561945f * (2 * v - 1);
        // Maps an angle to the pixel on the radius-48 ring around the centre (50, 50) of the
        // 100-pixel box.
        auto at = [&] (float angle) { return turned ({ 50, 50 }, 48, angle).toInt(); };
        EXPECT_TRUE (near (shot.getPixelAt (1, 1), paper));              // the whole box is filled
        EXPECT_TRUE (near (shot.getPixelAt (at (a).x, at (a).y), ink));  // the square
        // At radius 48, an offset of 0.16 radians is about 7.7 pixels along the ring from the
        // square, inside the gap.
        for (const float off : { -0.16f, 0.16f })                        // the gap beside it
        {
            const auto p = at (a + off);
            EXPECT_TRUE (near (shot.getPixelAt (p.x, p.y), paper)) << "gap at offset " << off;
        }
        // Half a radian either side is about 24 pixels along the ring, and pi is the opposite
        // point. All of these should be inked ring.
        for (const float off : { -0.5f, 0.5f, pi })                      // the ring elsewhere
        {
            const auto p = at (a + off);
            bool inked = false;   // the 1-pixel ring may fall between two pixels
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    inked = inked || shot.getPixelAt (p.x + dx, p.y + dy).getRed() < 0xc0;
            EXPECT_TRUE (inked) << "ring at offset " << off;
        }
    }
}

TEST (TavlaKnob, ExtraSmallAtItsOwnSizeShowsThePointerSquare)
{
    TavlaKnob knob;
    knob.setup (26, nullptr, testassets::generatedArchive(), 0, 5, "HP");
    knob.placeAt (0, 0);
    ASSERT_EQ (knob.getWidth(), 28);
    for (const float v : { 0.0f, 0.5f, 1.0f })
    {
        knob.setValue (v);
        const auto shot = gui::snapshot (knob);
        // At the knob's own 28-pixel size the pointer sits 12 pixels from the centre (14, 14).
        // Truncating to int picks the pixel it falls in.
        const auto p = turned ({ 14, 14 }, 12, 2.3561945f * (2 * v - 1));
        EXPECT_LT (shot.getPixelAt ((int) p.x, (int) p.y).getRed(), 0x60) << "value " << v;
        // The centre pixel stays the exact paper colour at every value.
        EXPECT_EQ (shot.getPixelAt (14, 14).getARGB(), 0xfffafafau);
    }
}

TEST (TavlaKnob, OtherSizesTurnTheirFrontImage)
{
    TavlaKnob knob;
    knob.setup (21, nullptr, testassets::generatedArchive(), 1, 3, "FREQ");
    // Replaces the archive front with the known red dot, so its turned position can be measured.
    knob.frontImage = pointerFront();   // the archive's own front, swapped for a readable one
    knob.placeAt (0, 0);
    knob.setValue (1.0f);
    const auto dot = centroid (gui::snapshot (knob), isRed);
    ASSERT_TRUE (dot.has_value());
    // At value 1 the angle is +3 * pi / 4, so the dot should sit near (24 + 12.73, 24 + 12.73).
    const auto expected = turned ({ 24, 24 }, 18, 2.3561945f);
    EXPECT_NEAR (dot->x, expected.x, 0.5f);
    EXPECT_NEAR (dot->y, expected.y, 0.5f);
}

// The scale image and the caption go into the background, centred on and
// below the knob; the knob's own paint draws only its front.
TEST (TavlaKnob, ScaleAndCaptionAreDrawnIntoTheBackground)
{
    for (const bool showLabel : { true, false })
    {
        SCOPED_TRACE (showLabel ? "label shown" : "label hidden");
        juce::Component root;
        TavlaKnob knob;
        knob.setup (21, nullptr, testassets::generatedArchive(), 1, 3, "FREQ");
        knob.showLabel = showLabel;
        root.addAndMakeVisible (knob);
        knob.placeAt (50, 40);

        MKBackground background;
        // A fully transparent fill means any opaque pixel in the render came from the knob's
        // background part.
        background.fillColour = 0x00000000;
        // The expected knob rectangle (100, 80, 96, 96) is the knob's (50, 40, 48, 48) doubled, so
        // the background is drawn at twice the component scale.
        background.render (root, 200, 160);
        const auto& bg = background.getImage();

        // Scale: 136 pixels, centred on the knob's background rectangle (100, 80, 96, 96).
        const auto& scale = knob.image;
        int compared = 0;
        // The scale's top is at 128 - 68 = 60, so rows below 110 end at 170. That is above the
        // caption box, which starts at 186.
        for (int y = 0; y < 110; ++y)   // above the caption
            for (int x = 0; x < scale.getWidth(); ++x)
                if (scale.getPixelAt (x, y).getAlpha() == 255)
                {
                    // The 136-pixel scale is centred on (148, 128), the middle of the doubled
                    // rectangle, so its top-left corner is (80, 60).
                    EXPECT_EQ (bg.getPixelAt (148 - 68 + x, 128 - 68 + y).getARGB(), scale.getPixelAt (x, y).getARGB());
                    ++compared;
                }
        // At least 200 matches are required, so an empty or fully transparent scale cannot pass.
        EXPECT_GT (compared, 200);

        // Caption: somewhere in the box below the knob, 10 pixels down.
        const auto box = knob.getLabelBounds ({ 100, 80, 96, 96 }, { 100, 80 }).toNearestInt();
        EXPECT_EQ (box.getY(), 80 + 96 + 10);
        int inked = 0;
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                if (bg.getPixelAt (x, y).getAlpha() > 128 && ! (x >= 148 - 68 && x < 148 + 68 && y < 128 + 68))
                    ++inked;
        if (showLabel)
            EXPECT_GT (inked, 20);
        else
            EXPECT_EQ (inked, 0);
    }
}

// The resizeable knob: four sizes from one cache, switched without the archive.
TEST (ResizeableTavlaKnob, SetupStartsExtraSmallWithTheGridAndTheRegularCaption)
{
    ControlRecorder recorder;
    ResizeableTavlaKnob knob;
    knob.setup (22, &recorder, testassets::generatedArchive(), "RESO");
    knob.placeAt (3.9f, 4.2f);
    EXPECT_EQ (knob.getSizeClass(), 0);
    EXPECT_EQ (knob.getMarksKind(), 0);
    // As with the plain knob, (3.9, 4.2) truncates to (3, 4), and the XS class is 28 pixels
    // square.
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (3, 4, 28, 28));
    EXPECT_EQ (knob.image.getWidth(), 100);   // knob_XS_marks_grid.png
    EXPECT_EQ (knob.label, "RESO");
    EXPECT_EQ (knob.textStyle.fontHeight, 24.0f);
    EXPECT_EQ (knob.textStyle.offset, juce::Point<float> (0, 10));
    EXPECT_EQ (knob.getParameterIndex(), 22);
    EXPECT_EQ (recorder.valueReads, 0);
}

TEST (ResizeableTavlaKnob, SelectSizeSwapsCachedImagesWithoutTheArchive)
{
    ResizeableTavlaKnob knob;
    {
        // An archive of its own, closed right after setup: any later read would find nothing.
        MKAssetArchive archive (testassets::generatedArchiveFile());
        // The archive is destroyed when this block ends. Every selectSize below must therefore
        // find its images in what setup cached.
        knob.setup (22, nullptr, archive, "RESO");
    }
    struct SizeCase { int sizeClass, marksKind, side, scaleSide; };
    const SizeCase cases[] = {
        { 1, 3, 48, 136 }, { 0, 3, 28, 100 }, { 1, 3, 48, 136 }, { 2, 0, 64, 176 }, { 3, 5, 80, 216 },
        { 3, 1, 80, 216 }, { 0, 4, 28, 100 }, { 2, 2, 64, 176 },
        { 4, 3, 0, 0 }, { -1, 0, 0, 0 }, { 1, 6, 48, 0 }, { 1, -1, 48, 0 },   // outside the cache: nothing
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("size " + std::to_string (c.sizeClass) + " marks " + std::to_string (c.marksKind));
        knob.selectSize (c.sizeClass, c.marksKind);
        knob.placeAt (100, 50);
        EXPECT_EQ (knob.getSizeClass(), c.sizeClass);
        EXPECT_EQ (knob.getMarksKind(), c.marksKind);
        EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (100, 50, c.side, c.side));
        EXPECT_EQ (knob.image.getWidth(), c.scaleSide);
        EXPECT_EQ (knob.textStyle.fontHeight, 24.0f);   // the caption style never changes
        // The result is discarded; the call only checks that painting works at each size,
        // including the empty ones.
        gui::snapshot (knob);                           // paints at every size
    }
}

TEST (ResizeableTavlaKnob, WithoutTheArchiveEachSizeKeepsItsClassSize)
{
    MKAssetArchive closed;
    ResizeableTavlaKnob knob;
    knob.setup (22, nullptr, closed, "RESO");
    // Class 3 exists for the resizeable knob at 80 pixels, unlike the plain knob. Class 4 gets no
    // size.
    for (const auto& [size, side] : { std::pair { 0, 28 }, { 1, 48 }, { 2, 64 }, { 3, 80 }, { 4, 0 } })
    {
        knob.selectSize (size, 3);
        knob.placeAt (0, 0);
        EXPECT_EQ (knob.getWidth(), side) << "size class " << size;
        EXPECT_EQ (knob.getHeight(), side) << "size class " << size;
        // With the archive closed, every size lacks a scale image.
        EXPECT_FALSE (knob.image.isValid());
    }
}

TEST (ResizeableTavlaKnob, SmallToExtraSmallAndBackChangesTheDrawing)
{
    ResizeableTavlaKnob knob;
    knob.setup (22, nullptr, testassets::generatedArchive(), "RESO");
    knob.setValue (0.5f);
    // Selects the class with marks kind 3, places the knob at the origin, and reads pixel (1, 1)
    // of a fresh snapshot.
    auto cornerOf = [&] (int sizeClass) {
        knob.selectSize (sizeClass, 3);
        knob.placeAt (0, 0);
        return gui::snapshot (knob).getPixelAt (1, 1);
    };
    // The vector drawing fills its box; the round front leaves its corners clear.
    EXPECT_EQ (cornerOf (1).getAlpha(), 0);
    // The XS vector drawing fills its whole box with the opaque paper colour, unlike the
    // transparent corners of the image front.
    EXPECT_EQ (cornerOf (0).getARGB(), 0xfffafafau);
    // Switching back to class 1 restores the image front, so the drawing follows the current size
    // rather than the last one.
    EXPECT_EQ (cornerOf (1).getAlpha(), 0);
}
}
