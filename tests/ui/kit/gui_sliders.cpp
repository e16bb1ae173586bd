// Sliders in real windows: the drag along the slider's own axis, the handle
// and track read from snapshots, the framework fader's set-up and drawing.
#include "ControlRecorder.h"
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKBackground.h"
#include "ui/kit/MKSlider.h"
#include "ui/kit/TavlaSlider.h"

#include <gtest/gtest.h>

namespace
{
using controltest::ControlRecorder;
using Names = std::vector<std::string>;

// The smallest rectangle holding every pixel that passes the test.
juce::Rectangle<int> extent (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    int x0 = image.getWidth(), y0 = image.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                x0 = std::min (x0, x);
                y0 = std::min (y0, y);
                x1 = std::max (x1, x);
                y1 = std::max (y1, y);
            }
    return x1 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

bool isRed (juce::Colour c) { return c.getAlpha() > 250 && c.getRed() > 250 && c.getGreen() < 5; }
bool isBlue (juce::Colour c) { return c.getAlpha() > 250 && c.getBlue() > 250 && c.getRed() < 5; }

TEST (Slider, StartsInTheMiddleAndSetupReadsNoParameter)
{
    ControlRecorder recorder;
    MKSlider slider;
    EXPECT_EQ (slider.getValue(), 0.5f);
    EXPECT_EQ (slider.getParameterIndex(), -1);
    EXPECT_FALSE (slider.horizontal);

    TavlaSlider fader;
    EXPECT_EQ (fader.getValue(), 0.5f);
    fader.setup (13, &recorder, testassets::generatedArchive(), 2, "ATTACK");
    EXPECT_EQ (fader.getValue(), 0.5f);
    EXPECT_EQ (fader.getParameterIndex(), 13);
    EXPECT_EQ (fader.getDelegate(), &recorder);
    EXPECT_EQ (recorder.valueReads, 0);
    EXPECT_FALSE (fader.horizontal);
    EXPECT_EQ (fader.label, "ATTACK");
    EXPECT_FALSE (fader.image.isValid());   // a caption and no static image
    EXPECT_EQ (fader.textStyle.kind, 2);
    EXPECT_EQ (fader.textStyle.fontHeight, 24.0f);
    EXPECT_EQ (fader.textStyle.offset, juce::Point<float> (0, 0));
}

TEST (Slider, DragArithmeticAlongItsOwnAxis)
{
    struct DragCase
    {
        const char* what;
        bool horizontal;
        int width, height;
        bool alt;
        int dx, dy, steps;
        float start, expected;
    };
    const DragCase cases[] = {
        { "113 high, 10 up: 10 / 113", false, 32, 113, false, 0, -10, 1, 0.5f, 0.5f + 10.0f / 113 },
        { "113 high, 10 up with Alt", false, 32, 113, true, 0, -10, 1, 0.5f, 0.5f + 1.0f / 113 },
        { "50 high, 10 up: 10 / 60", false, 32, 50, false, 0, -10, 1, 0.2f, 0.2f + 10.0f / 60 },
        { "113 high, 10 down", false, 32, 113, false, 0, 10, 2, 0.5f, 0.5f - 10.0f / 113 },
        { "vertical, sideways only: the same value", false, 32, 113, false, 40, 0, 4, 0.3f, 0.3f },
        { "vertical, the whole height covers the range", false, 32, 113, false, 0, -113, 1, 0.0f, 1.0f },
        { "horizontal 200 wide, 10 right: 0.05", true, 200, 32, false, 10, 0, 1, 0.5f, 0.55f },
        { "horizontal, 10 left with Alt", true, 200, 32, true, -10, 0, 1, 0.5f, 0.495f },
        { "horizontal 40 wide, 12 right: 12 / 60", true, 40, 32, false, 12, 0, 3, 0.0f, 0.2f },
        { "horizontal, up and down only: the same value", true, 200, 32, false, 0, -30, 3, 0.7f, 0.7f },
        { "past the top stops at 1", false, 32, 113, false, 0, -200, 4, 0.8f, 1.0f },
        { "past the left end stops at 0", true, 200, 32, false, -300, 0, 3, 0.2f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ControlRecorder recorder;
        juce::Component root;
        root.setSize (320, 320);
        MKSlider slider;
        slider.setup (17, &recorder, {}, 38, 18, {}, 0.0f);
        slider.horizontal = c.horizontal;
        root.addAndMakeVisible (slider);
        slider.setBounds (60, 100, c.width, c.height);
        slider.setValue (c.start, false);
        gui::TestWindow window (root);
        gui::MouseDriver mouse (window);
        if (c.alt)
            mouse.holdModifiers (juce::ModifierKeys::altModifier);

        const juce::Point<float> from (20, 20);
        mouse.dragFromTo (from, from + juce::Point<float> ((float) c.dx, (float) c.dy), c.steps, &slider);

        Names expected { "gestureStarted" };
        expected.insert (expected.end(), (size_t) c.steps, "valueChanged");
        expected.push_back ("gestureEnded");
        EXPECT_EQ (recorder.names(), expected);
        EXPECT_NEAR (slider.getValue(), c.expected, 2e-6);
        EXPECT_EQ (recorder.reportedValues().back(), slider.getValue());
        for (const auto& call : recorder.calls)
            EXPECT_EQ (call.index, 17);
    }
}

TEST (Slider, SetValueAlwaysRepaints)
{
    MKSlider slider;
    slider.setSize (32, 113);
    slider.setVisible (true);
    auto& counter = kittest::RepaintCounter::installOn (slider);
    auto repaints = [&] (auto change) {
        const int before = counter.whole;
        change();
        return counter.whole - before;
    };
    EXPECT_EQ (repaints ([&] { slider.setValue (0.5f); }), 1);   // the value held: still a repaint
    EXPECT_EQ (repaints ([&] { slider.setValueForParameter (3, 0.5f); }), 1);
    EXPECT_EQ (repaints ([&] { slider.setValue (0.9f, false); }), 0);
    EXPECT_EQ (slider.getValue(), 0.9f);
}

// The handle rectangle: vertical (w/2 - W/2, (1 - v)(h - H), W, H),
// horizontal ((w - W) v, h/2 - H/2, W, H); the handle image stretched into it.
// The slider's face, which a checkbox's margin above it gives way to, is
// exactly the handle's pixels.
TEST (Slider, HandleRectangleFromSnapshots)
{
    struct HandleCase { bool horizontal; int width, height; float value; juce::Rectangle<int> visible; };
    const HandleCase cases[] = {
        // 38 wide on a 32-wide slider: from x = -3, clipped to the slider.
        { false, 32, 113, 0.0f, { 0, 95, 32, 18 } },
        { false, 32, 113, 1.0f, { 0, 0, 32, 18 } },
        { false, 32, 113, 0.2f, { 0, 76, 32, 18 } },
        { false, 60, 100, 0.5f, { 11, 41, 38, 18 } },
        { true, 200, 40, 0.0f, { 0, 11, 38, 18 } },
        { true, 200, 40, 1.0f, { 162, 11, 38, 18 } },
        { true, 200, 40, 0.5f, { 81, 11, 38, 18 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.horizontal ? "horizontal " : "vertical ") + juce::String (c.width) + "x"
                      + juce::String (c.height) + " at " + juce::String (c.value));
        MKSlider slider;
        slider.setup (17, nullptr, solidImage (7, 5, juce::Colours::red), 38, 18, {}, 0.0f);
        slider.horizontal = c.horizontal;
        slider.setSize (c.width, c.height);
        slider.setValue (c.value);
        const auto shot = gui::snapshot (slider);
        EXPECT_EQ (extent (shot, isRed), c.visible);
        int differing = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                differing += slider.drawsFaceAt ({ x, y }) != isRed (shot.getPixelAt (x, y));
        EXPECT_EQ (differing, 0);
    }
}

TEST (Slider, TrackImageIsStretchedAlongTheTravel)
{
    MKSlider slider;
    slider.setup (17, nullptr, solidImage (7, 5, juce::Colours::red), 20, 10, solidImage (3, 3, juce::Colours::blue), 4.7f);
    slider.setSize (40, 110);
    slider.setValue (1.0f);
    // Track (w/2 - T/2, H/2, T, h - H) with T truncated to 4; the handle covers its top.
    const auto shot = gui::snapshot (slider);
    EXPECT_EQ (extent (shot, isBlue), juce::Rectangle<int> (18, 10, 4, 95));
    EXPECT_EQ (extent (shot, isRed), juce::Rectangle<int> (10, 0, 20, 10));

    slider.horizontal = true;
    slider.setSize (110, 40);
    // (W/2, h/2 - T/2, w - W, T); the handle at the right end covers its last 10 pixels.
    const auto across = gui::snapshot (slider);
    EXPECT_EQ (extent (across, isBlue), juce::Rectangle<int> (10, 18, 80, 4));
}

TEST (Slider, FallbackDrawsATwoPixelTrackAndARoundedHandle)
{
    MKSlider slider;
    slider.setup (17, nullptr, {}, 38, 18, {}, 0.0f);
    slider.setSize (60, 113);
    slider.setValue (1.0f);
    const auto shot = gui::snapshot (slider);
    auto ink = [] (juce::Colour c) { return c.getARGB() == 0xff333333u; };
    // Handle at (11, 0, 38, 18), corners rounded by 3.
    EXPECT_TRUE (ink (shot.getPixelAt (30, 9)));
    EXPECT_TRUE (ink (shot.getPixelAt (14, 1)));
    EXPECT_FALSE (ink (shot.getPixelAt (11, 0)));
    EXPECT_FALSE (ink (shot.getPixelAt (48, 17)));
    EXPECT_EQ (extent (shot, ink).withHeight (18), juce::Rectangle<int> (11, 0, 38, 18));
    // Track (29, 9, 2, 95), below the handle from row 18.
    EXPECT_EQ (extent (shot.getClippedImage ({ 0, 18, 60, 95 }), ink), juce::Rectangle<int> (29, 0, 2, 86));
}

// The product's fader: 32 by 113, track from y 9 to 104 at x 15..17, the
// handle 38 by 18 from x = -3, its top from 95 (value 0) to 0 (value 1).
TEST (TavlaSlider, TrackAndHandleAtTheFadersSize)
{
    TavlaSlider fader;
    fader.setup (13, nullptr, testassets::generatedArchive(), 2, "ATTACK");
    fader.setSize (32, 113);
    const juce::Colour track (0xff868a8d);

    for (const float v : { 0.0f, 1.0f })
    {
        SCOPED_TRACE ("value " + std::to_string (v));
        fader.setValue (v);
        const auto shot = gui::snapshot (fader);
        // The handle: whatever the picture, it fills rows top..top + 17 somewhere at x = 3.
        const int top = v == 0.0f ? 95 : 0;
        int rows = 0;
        for (int y = 0; y < 113; ++y)
            rows += shot.getPixelAt (3, y).getAlpha() > 0 ? 1 : 0;
        EXPECT_GT (rows, 9);
        EXPECT_LE (rows, 18);
        for (int y = 0; y < 113; ++y)
        {
            if (shot.getPixelAt (3, y).getAlpha() > 0)
            {
                EXPECT_TRUE (y >= top && y < top + 18) << "row " << y;
            }
        }

        // The track where the handle is not: x 15 and 16, y 9..103.
        const int freeRow = v == 0.0f ? 40 : 60;
        EXPECT_EQ (shot.getPixelAt (15, freeRow).getARGB(), track.getARGB());
        EXPECT_EQ (shot.getPixelAt (16, freeRow).getARGB(), track.getARGB());
        EXPECT_EQ (shot.getPixelAt (14, freeRow).getAlpha(), 0);
        EXPECT_EQ (shot.getPixelAt (17, freeRow).getAlpha(), 0);
        EXPECT_EQ (shot.getPixelAt (15, v == 0.0f ? 8 : 104).getAlpha(), 0);
    }
}

// Without the archive the fader keeps its own track and takes the kit
// slider's plain handle, so its value still shows.
TEST (TavlaSlider, WithoutTheArchiveThePlainHandleShowsTheValue)
{
    MKAssetArchive closed;
    TavlaSlider fader;
    fader.setup (13, nullptr, closed, 2, "ATTACK");
    fader.setSize (32, 113);
    for (const float v : { 0.0f, 1.0f })
    {
        fader.setValue (v);
        const auto shot = gui::snapshot (fader);
        auto plain = [] (juce::Colour c) { return c.getAlpha() > 0xf0 && c.getRed() < 0x40; };
        EXPECT_EQ (extent (shot, plain), juce::Rectangle<int> (0, v == 0.0f ? 95 : 0, 32, 18)) << "value " << v;
        EXPECT_EQ (shot.getPixelAt (15, 50).getARGB(), 0xff868a8du);
    }
}

TEST (TavlaSlider, CaptionIsDrawnIntoTheBackgroundByItsKind)
{
    for (const int kind : { 0, 2 })
    {
        SCOPED_TRACE ("kind " + std::to_string (kind));
        juce::Component root;
        TavlaSlider fader;
        fader.setup (17, nullptr, testassets::generatedArchive(), kind, "FEEDBACK");
        root.addAndMakeVisible (fader);
        fader.setBounds (40, 30, 32, 113);
        MKBackground background;
        background.fillColour = 0x00000000;
        background.render (root, 120, 200);
        const auto inked = extent (background.getImage(), [] (juce::Colour c) { return c.getAlpha() > 128; });
        ASSERT_FALSE (inked.isEmpty());
        if (kind == 0)
            EXPECT_LE (inked.getBottom(), 60);   // above the fader (its top at 60 in the background)
        else
            EXPECT_GE (inked.getY(), 60 + 226);   // below it
    }
}
}
