// The envelope editor through a real window: set-up, the curve's geometry,
// which handles a press picks, drags and clamps, the gestures around them
// (the sustain level a decay or release drag moves included), a disabled
// control, sizes too small for the envelope area, the refresh and its panel
// in the background layer.
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "MultiParameterTestSupport.h"
#include "TestAssets.h"
#include "ui/kit/TavlaADSR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using kittest::boundsOfInk;
using kittest::LayerHost;
using kittest::ParameterModel;
using Lines = std::vector<std::string>;
using Indices = std::vector<int>;

constexpr int attack = 5, decay = 6, sustain = 7, release = 8;
constexpr juce::uint32 restInk = 0xffff0000, activeInk = 0xff0000ff;

// An envelope editor at (10, 10) of a host, at the wide layout's 334 x 142
// unless told otherwise, on a parameter model holding the four values.
struct EnvelopeScene
{
    ParameterModel model;
    LayerHost host { 360, 170 };
    TavlaADSR envelope;

    explicit EnvelopeScene (MKAssetArchive& archive = testassets::generatedArchive(), float a = 0.5f, float d = 0.5f,
                            float s = 0.5f, float r = 0.5f, int width = 334, int height = 142)
    {
        model.values = { { attack, a }, { decay, d }, { sustain, s }, { release, r } };
        envelope.setup (&model, archive);
        host.addAndMakeVisible (envelope);
        envelope.setBounds (10, 10, width, height);
    }

    // Plain coloured 14 x 14 handles: red at rest, blue while dragged.
    void useInkHandles()
    {
        envelope.handleImage = kittest::solidImage (restInk, 28, 28);
        envelope.activeHandleImage = kittest::solidImage (activeInk, 28, 28);
    }

    float value (int index) { return model.values[index]; }
};

TEST (Envelope, SetupBindsItsFourParameters)
{
    TavlaADSR fresh;
    EXPECT_EQ (fresh.getParameterIndex(), -1);
    EXPECT_EQ (fresh.curveColour, 0u);
    EXPECT_EQ (fresh.dragHandle, 0);
    EXPECT_EQ (fresh.sustainDrag, 0);
    EXPECT_EQ (fresh.lastMouse, juce::Point<float>());

    EnvelopeScene scene;
    auto& envelope = scene.envelope;
    EXPECT_EQ (envelope.getParameterIndex(), -2);
    EXPECT_EQ (envelope.getDelegate(), &scene.model);
    EXPECT_EQ ((Indices { envelope.attackIndex, envelope.decayIndex, envelope.sustainIndex, envelope.releaseIndex }),
               (Indices { 5, 6, 7, 8 }));
    EXPECT_EQ (envelope.curveColour, 0xff4c4e51u);
    EXPECT_EQ (envelope.shownValues, (std::array<float, 4> { -1.0f, -1.0f, -1.0f, -1.0f }));
    EXPECT_TRUE (envelope.handleImage.isValid());
    EXPECT_TRUE (envelope.activeHandleImage.isValid());
    EXPECT_GT (envelope.panel.pieces.cornerWidth, 0.0f);
    EXPECT_EQ (envelope.panel.getBounds(), envelope.getBounds());

    // Any index is read through the delegate.
    scene.model.values[22] = 0.125f;
    EXPECT_EQ (envelope.getValueForParameter (22), 0.125f);
    EXPECT_EQ (envelope.getValueForParameter (sustain), 0.5f);
}

TEST (Envelope, GeometryOfTheWideLayout)
{
    EnvelopeScene scene;
    EXPECT_EQ (scene.envelope.getEnvelopeArea(), juce::Rectangle<float> (17, 29, 300, 96));
    const auto p = TavlaADSR::envelopePoints (scene.envelope.getEnvelopeArea(), 0.5f, 0.5f, 0.5f, 0.5f);
    const juce::Point<float> expected[] = { { 17, 125 }, { 62, 29 }, { 107, 77 }, { 272, 77 }, { 317, 125 } };
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (p[i], expected[i]) << "P" << i;

    // Each handle drawn whole as a 14 x 14 square on its point.
    scene.useInkHandles();
    const auto image = gui::snapshot (scene.envelope);
    EXPECT_EQ (boundsOfInk (image, restInk, { 40, 0, 50, 60 }), juce::Rectangle<int> (55, 22, 14, 14));
    EXPECT_EQ (boundsOfInk (image, restInk, { 90, 50, 40, 50 }), juce::Rectangle<int> (100, 70, 14, 14));
    EXPECT_EQ (boundsOfInk (image, restInk, { 250, 50, 50, 50 }), juce::Rectangle<int> (265, 70, 14, 14));
    EXPECT_TRUE (boundsOfInk (image, activeInk).isEmpty());

    // The sustain level between them in the curve's colour.
    int darkest = 255;
    for (int y = 75; y <= 79; ++y)
    {
        const auto c = image.getPixelAt (190, y);
        if (c.getAlpha() > 100)   // the 1.1-pixel line half over rows 76 and 77
            darkest = juce::jmin (darkest, (int) c.getRed());
    }
    EXPECT_NEAR (darkest, 0x4c, 6);

    // The attack at 0 stands on the area's left edge.
    const auto flat = TavlaADSR::envelopePoints ({ 17, 29, 300, 96 }, 0.0f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ (flat[1], juce::Point<float> (17, 29));
    EXPECT_EQ (flat[0].x, flat[1].x);
}

TEST (Envelope, APressPicksByItsHorizontalPositionOnly)
{
    struct Case { float x; int handle, sustainDrag; Indices gestures; };
    // Attack, decay, sustain and release at 0.5 on 334 x 142: the decay ends
    // at 107, the sustain segment is 165 long, the release starts at 272.
    const Case cases[] = {
        { 200, 0, 1, { 7 } },           // the sustain level alone
        { 120, 2, 1, { 6, 7 } },        // decay handle and sustain level together
        { 100, 2, 0, { 6, 7 } },        // decay handle; it moves the sustain level too
        { 62, 1, 0, { 5 } },            // attack handle
        { 250, 3, 1, { 8, 7 } },        // release handle and sustain level together
        { 272, 3, 0, { 8, 7 } },        // release handle; it moves the sustain level too
        { 25, 0, 0, {} },               // left of the attack's reach
        { 310, 0, 0, {} },              // right of the release's reach
    };
    for (const auto& c : cases)
        for (const float y : { 5.0f, 77.0f, 138.0f })
        {
            EnvelopeScene scene;
            gui::TestWindow window (scene.host);
            gui::MouseDriver mouse (window);
            mouse.press ({ c.x, y }, &scene.envelope);
            EXPECT_EQ (scene.envelope.dragHandle, c.handle) << "x " << c.x << " y " << y;
            EXPECT_EQ (scene.envelope.sustainDrag, c.sustainDrag) << "x " << c.x << " y " << y;
            EXPECT_EQ (scene.model.indicesOf ("gestureStarted"), c.gestures) << "x " << c.x << " y " << y;
            mouse.release ({ c.x, y }, &scene.envelope);
            EXPECT_EQ (scene.envelope.dragHandle, 0);
            EXPECT_EQ (scene.envelope.sustainDrag, 0);
            EXPECT_EQ (scene.model.gestureFaults(), "") << "x " << c.x;
        }
}

TEST (Envelope, DragsMoveTheirValuesAndClamp)
{
    struct Case
    {
        const char* what;
        float pressX;
        std::vector<juce::Point<float>> moves;   // successive offsets from the press, pixels
        bool alt;
        float a, d, s, r;                        // expected values after the drag
    };
    // All four at 0.5: k = 90 pixels per unit of time, 96 per unit of level.
    const Case cases[] = {
        { "release 9 pixels right", 272, { { 9, 0 } }, false, 0.5f, 0.5f, 0.5f, 0.4f },
        { "release 9 pixels right with Alt", 272, { { 9, 0 } }, true, 0.5f, 0.5f, 0.5f, 0.49f },
        { "release 24 pixels down lowers the sustain", 272, { { 0, 24 } }, false, 0.5f, 0.5f, 0.25f, 0.5f },
        { "attack 9 pixels right", 62, { { 9, 0 } }, false, 0.6f, 0.5f, 0.5f, 0.5f },
        { "attack beyond the left edge stops at 0", 62, { { -100, 0 } }, false, 0.0f, 0.5f, 0.5f, 0.5f },
        { "attack up and down changes only the attack", 62, { { 0, -40 }, { 0, 60 } }, false, 0.5f, 0.5f, 0.5f, 0.5f },
        { "decay right and up", 100, { { 9, -24 } }, false, 0.5f, 0.6f, 0.75f, 0.5f },
        { "decay beyond the right stops at 1", 100, { { 100, 0 } }, false, 0.5f, 1.0f, 0.5f, 0.5f },
        { "sustain level 48 up", 200, { { 0, -48 } }, false, 0.5f, 0.5f, 1.0f, 0.5f },
        { "sustain level sideways changes no time", 200, { { 30, 0 }, { -60, 0 } }, false, 0.5f, 0.5f, 0.5f, 0.5f },
        { "sustain level beyond the bottom stops at 0, back at once", 200, { { 0, 100 }, { 0, 90 } }, false,
          0.5f, 0.5f, 0.1041667f, 0.5f },
        { "sustain 96 down with Alt", 200, { { 0, 96 } }, true, 0.5f, 0.5f, 0.4f, 0.5f },
    };
    for (const auto& c : cases)
    {
        EnvelopeScene scene;
        gui::TestWindow window (scene.host);
        gui::MouseDriver mouse (window);
        if (c.alt)
            mouse.holdModifiers (juce::ModifierKeys::altModifier);
        const juce::Point<float> start (c.pressX, 60);
        mouse.press (start, &scene.envelope);
        for (auto move : c.moves)
            mouse.drag (start + move, &scene.envelope);
        mouse.release (start + c.moves.back(), &scene.envelope);

        EXPECT_NEAR (scene.value (attack), c.a, 1e-5) << c.what;
        EXPECT_NEAR (scene.value (decay), c.d, 1e-5) << c.what;
        EXPECT_NEAR (scene.value (sustain), c.s, 1e-5) << c.what;
        EXPECT_NEAR (scene.value (release), c.r, 1e-5) << c.what;
        EXPECT_EQ (scene.model.gestureFaults(), "") << c.what;
    }
}

TEST (Envelope, DecayAndReleaseDragsHoldASustainGestureToo)
{
    for (const float pressX : { 100.0f, 272.0f })
    {
        EnvelopeScene scene;
        gui::TestWindow window (scene.host);
        gui::MouseDriver mouse (window);
        mouse.dragFromTo ({ pressX, 77 }, { pressX + 9, 53 }, 1, &scene.envelope);

        const auto time = std::to_string (pressX < 200 ? decay : release);
        const auto timeValue = pressX < 200 ? "0.6000" : "0.4000";
        EXPECT_EQ (scene.model.lines(), (Lines { "gestureStarted " + time, "gestureStarted 7",
                                                 "valueChanged " + time + " " + timeValue, "valueChanged 7 0.7500",
                                                 "gestureEnded " + time, "gestureEnded 7" }));
        EXPECT_EQ (scene.model.gestureFaults(), "");
    }
}

TEST (Envelope, DisabledItIgnoresTheMouse)
{
    for (const bool parentDisabled : { false, true })
    {
        EnvelopeScene scene;
        (parentDisabled ? static_cast<juce::Component&> (scene.host) : scene.envelope).setEnabled (false);
        gui::TestWindow window (scene.host);
        gui::MouseDriver mouse (window);

        for (const float x : { 62.0f, 120.0f, 200.0f, 272.0f })
        {
            mouse.press ({ x, 60 }, &scene.envelope);
            EXPECT_EQ (scene.envelope.dragHandle, 0);
            EXPECT_EQ (scene.envelope.sustainDrag, 0);
            mouse.drag ({ x + 20, 20 }, &scene.envelope);
            mouse.release ({ x + 20, 20 }, &scene.envelope);
            mouse.wheel ({ x, 60 }, 1.0f, &scene.envelope);
            mouse.doubleClick ({ x, 60 }, &scene.envelope);
        }
        EXPECT_EQ (scene.model.lines (true), Lines {}) << (parentDisabled ? "parent disabled" : "disabled");
        for (int index : { attack, decay, sustain, release })
            EXPECT_EQ (scene.value (index), 0.5f);
    }
}

TEST (Envelope, NeitherWheelNorDoubleClickSetsAValue)
{
    EnvelopeScene scene;
    gui::TestWindow window (scene.host);
    gui::MouseDriver mouse (window);
    mouse.wheel ({ 200, 60 }, 1.0f, &scene.envelope);
    mouse.doubleClick ({ 120, 60 }, &scene.envelope);
    EXPECT_EQ (scene.model.indicesOf ("valueChanged"), Indices {});
    EXPECT_EQ (scene.model.indicesOf ("gestureStarted"), (Indices { 6, 7, 6, 7 }));
    EXPECT_EQ (scene.model.gestureFaults(), "");
}

TEST (Envelope, EveryGestureBegunIsEndedExactlyOnce)
{
    const auto make = [] (ParameterModel& model, LayerHost& host) {
        auto envelope = std::make_unique<TavlaADSR>();
        envelope->setup (&model, testassets::generatedArchive());
        host.addAndMakeVisible (*envelope);
        envelope->setBounds (10, 10, 334, 142);
        return envelope;
    };
    const std::map<int, float> values { { attack, 0.5f }, { decay, 0.5f }, { sustain, 0.5f }, { release, 0.5f } };
    // Pressed on the decay handle and the sustain level, then on the release handle alone.
    kittest::checkGestureRule ({ make, values, { 130, 70 }, { 139, 70 }, { 170, 20 }, { decay, sustain } });
    kittest::checkGestureRule ({ make, values, { 282, 70 }, { 291, 60 }, { 300, 20 }, { release, sustain } });
}

TEST (Envelope, TooSmallForItsAreaItNeitherDividesByZeroNorJumps)
{
    struct Case { int width, height; float pressX; int handle; };
    const Case cases[] = {
        { 34, 46, 20, 3 },     // no area at all: every point at (17, 29)
        { 33, 45, 20, 3 },     // an area that would be negative
        { 20, 30, 5, 0 },      // far below it
        { 34, 120, 20, 3 },    // no width: no time moves, the level still does
        { 200, 46, 180, 3 },   // no height: no level moves, the times still do
    };
    for (const auto& c : cases)
    {
        EnvelopeScene scene (testassets::generatedArchive(), 0.5f, 0.5f, 0.5f, 0.5f, c.width, c.height);
        const auto area = scene.envelope.getEnvelopeArea();
        EXPECT_GE (area.getWidth(), 0.0f);
        EXPECT_GE (area.getHeight(), 0.0f);
        gui::snapshot (scene.envelope);   // paints without complaint

        gui::TestWindow window (scene.host);
        gui::MouseDriver mouse (window);
        const juce::Point<float> start (c.pressX, (float) c.height / 2);
        mouse.press (start, &scene.envelope);
        EXPECT_EQ (scene.envelope.dragHandle, c.handle) << c.width << " x " << c.height;
        auto at = start;
        for (const auto move : { juce::Point<float> (0, -10), juce::Point<float> (6, 0), juce::Point<float> (-3, 9) })
            mouse.drag (at += move, &scene.envelope);
        mouse.release (at, &scene.envelope);

        for (const auto& call : scene.model.calls)
        {
            if (call.what == "valueChanged")
            {
                EXPECT_TRUE (call.value >= 0.0f && call.value <= 1.0f) << c.width << " x " << c.height << " " << call.text();
            }
        }
        // What the area has no room for stays; the rest moves.
        if (c.handle != 0)
        {
            EXPECT_EQ (scene.value (release) == 0.5f, area.getWidth() == 0.0f) << c.width << " x " << c.height;
            EXPECT_EQ (scene.value (sustain) == 0.5f, area.getHeight() == 0.0f) << c.width << " x " << c.height;
        }
        EXPECT_EQ (scene.model.gestureFaults(), "");
    }
}

TEST (Envelope, AValueTheHostMadeNaNIsNeverSentBack)
{
    EnvelopeScene scene;
    scene.model.values[sustain] = std::numeric_limits<float>::quiet_NaN();
    scene.useInkHandles();
    // Drawn at level 0: the decay and release handles on the area's bottom edge.
    const auto image = gui::snapshot (scene.envelope);
    EXPECT_EQ (boundsOfInk (image, restInk, { 90, 100, 40, 42 }), juce::Rectangle<int> (100, 118, 14, 14));
    EXPECT_EQ (boundsOfInk (image, restInk, { 250, 100, 50, 42 }), juce::Rectangle<int> (265, 118, 14, 14));
    gui::TestWindow window (scene.host);
    gui::MouseDriver mouse (window);
    mouse.dragFromTo ({ 272, 60 }, { 281, 50 }, 2, &scene.envelope);   // release: moves the level too

    const auto levels = scene.model.valuesReported (sustain);
    ASSERT_EQ (levels.size(), 2u);
    for (float v : levels)
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << v;
}

TEST (Envelope, RefreshRepaintsOnlyWhenAValueMoved)
{
    EnvelopeScene scene;
    auto& repaints = kittest::RepaintCounter::installOn (scene.envelope);
    int before = repaints.whole;

    // The first refresh after set-up sees new values.
    EXPECT_TRUE (scene.envelope.updateFromDelegate (false));
    EXPECT_EQ (repaints.whole, before + 1);
    EXPECT_EQ (scene.envelope.shownValues, (std::array<float, 4> { 0.5f, 0.5f, 0.5f, 0.5f }));

    before = repaints.whole;
    EXPECT_FALSE (scene.envelope.updateFromDelegate (false));
    EXPECT_FALSE (scene.envelope.updateFromDelegate (true));   // the flag is not used
    EXPECT_EQ (repaints.whole, before);

    // Host automation of one value: one repaint, nothing written back.
    scene.model.values[release] = 0.2f;
    EXPECT_TRUE (scene.envelope.updateFromDelegate (true));
    EXPECT_EQ (repaints.whole, before + 1);
    EXPECT_EQ (scene.model.lines(), Lines {});

    // The editor's walk reaches it by its index -2.
    scene.model.values[attack] = 0.9f;
    before = repaints.whole;
    MKParameterComponent::refreshAll (scene.host);
    EXPECT_EQ (repaints.whole, before + 1);
    EXPECT_EQ (scene.envelope.shownValues[0], 0.9f);

    // A NaN never equals what was seen.
    scene.model.values[decay] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (scene.envelope.updateFromDelegate (false));
    EXPECT_TRUE (scene.envelope.updateFromDelegate (false));
}

// Whether a grey pixel of a dragged segment lies near the point (drawn over
// a black curve, so that what it covers stays grey).
bool greyNear (const juce::Image& image, juce::Point<float> point)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const auto c = image.getPixelAt ((int) point.x + dx, (int) point.y + dy);
            if (c.getAlpha() > 128 && c.getRed() > 0x50 && c.getRed() <= 0x9a && c.getRed() == c.getGreen()
                && c.getRed() == c.getBlue())
                return true;
        }
    return false;
}

TEST (Envelope, DrawsWhatThePressDragsInLightGrey)
{
    // Middles of the segments at 0.5 each: the attack curve, the decay line,
    // the sustain level and the release curve.
    const juce::Point<float> attackMiddle (33.875f, 65), decayMiddle (84.5f, 53), sustainMiddle (189.5f, 77),
        releaseMiddle (288.875f, 107);
    struct Case { float pressX; bool a, d, s, r; };
    const Case cases[] = {
        { 62, true, false, false, false },  { 100, false, true, false, false }, { 120, false, true, true, false },
        { 200, false, false, true, false }, { 272, false, false, false, true }, { 250, false, false, true, true },
    };
    for (const auto& c : cases)
    {
        EnvelopeScene scene;
        scene.useInkHandles();
        scene.envelope.curveColour = 0xff000000;
        gui::TestWindow window (scene.host);
        gui::MouseDriver mouse (window);

        const auto idle = gui::snapshot (scene.envelope);
        for (auto point : { attackMiddle, decayMiddle, sustainMiddle, releaseMiddle })
            EXPECT_FALSE (greyNear (idle, point));

        mouse.press ({ c.pressX, 60 }, &scene.envelope);
        const auto pressed = gui::snapshot (scene.envelope);
        EXPECT_EQ (greyNear (pressed, attackMiddle), c.a) << c.pressX;
        EXPECT_EQ (greyNear (pressed, decayMiddle), c.d) << c.pressX;
        EXPECT_EQ (greyNear (pressed, sustainMiddle), c.s) << c.pressX;
        EXPECT_EQ (greyNear (pressed, releaseMiddle), c.r) << c.pressX;
        // The dragged handle in its active picture.
        const bool handleActive = c.pressX != 200;
        EXPECT_EQ (boundsOfInk (pressed, activeInk).isEmpty(), ! handleActive) << c.pressX;
        mouse.release ({ c.pressX, 60 }, &scene.envelope);
        EXPECT_TRUE (boundsOfInk (gui::snapshot (scene.envelope), activeInk).isEmpty());
    }
}

TEST (Envelope, WithoutItsPicturesItDrawsPlainHandles)
{
    MKAssetArchive closed;
    EnvelopeScene scene (closed);
    EXPECT_FALSE (scene.envelope.handleImage.isValid());
    const auto image = gui::snapshot (scene.envelope);
    for (const auto point : { juce::Point<int> (62, 29), juce::Point<int> (107, 77), juce::Point<int> (272, 77) })
    {
        const auto c = image.getPixelAt (point.x, point.y);
        EXPECT_EQ (c.getAlpha(), 255) << point.toString();
        EXPECT_GT (c.getRed(), 0xf0) << point.toString();   // the light face over the dark curve
    }
}

TEST (Envelope, ItsPanelLiesAtItsOwnPlaceInTheBackground)
{
    ParameterModel model;
    LayerHost host (400, 220);
    juce::Component page;
    host.addAndMakeVisible (page);
    page.setBounds (30, 40, 360, 170);
    TavlaADSR envelope;
    envelope.setup (&model, testassets::generatedArchive());
    envelope.setImageAndLabel ({}, "ADSR", MKTextStyle (0xff4a4a4a, 30.0f, juce::Font(), 4));
    page.addAndMakeVisible (envelope);
    envelope.setBounds (10, 20, 334, 142);   // layer rectangle (80, 120, 668, 284)
    host.renderLayer();
    const auto& layer = host.background.getImage();

    const auto centre = envelope.panel.pieces.centreColour;
    ASSERT_NE (centre, host.background.fillColour);
    EXPECT_EQ (layer.getPixelAt (200, 250).getARGB(), centre);
    EXPECT_EQ (layer.getPixelAt (700, 380).getARGB(), centre);
    EXPECT_EQ (layer.getPixelAt (75, 250).getARGB(), host.background.fillColour);
    EXPECT_EQ (layer.getPixelAt (755, 250).getARGB(), host.background.fillColour);
    EXPECT_EQ (layer.getPixelAt (400, 410).getARGB(), host.background.fillColour);

    // The title above its left end.
    int titleInk = 0;
    for (int y = 120 - 35; y < 120; ++y)
        for (int x = 80; x < 200; ++x)
            titleInk += layer.getPixelAt (x, y).getRed() < 0x80 ? 1 : 0;
    EXPECT_GT (titleInk, 20);
}

// The compact layout's 214 x 129: the area is (17, 29, 180, 83) and each time
// segment at most 54 wide; the handles stand on their points at either end
// of the values.
TEST (Envelope, GeometryOfTheCompactLayout)
{
    struct Case { float value; juce::Rectangle<int> attack, decay, release; };
    const Case cases[] = {
        { 1.0f, { 64, 22, 14, 14 }, { 118, 22, 14, 14 }, { 136, 22, 14, 14 } },   // (71, 29), (125, 29), (143, 29)
        { 0.0f, { 10, 22, 14, 14 }, { 10, 105, 14, 14 }, { 190, 105, 14, 14 } },   // (17, 29), (17, 112), (197, 112)
    };
    for (const auto& c : cases)
    {
        EnvelopeScene scene (testassets::generatedArchive(), c.value, c.value, c.value, c.value, 214, 129);
        EXPECT_EQ (scene.envelope.getEnvelopeArea(), juce::Rectangle<float> (17, 29, 180, 83));
        scene.useInkHandles();
        const auto image = gui::snapshot (scene.envelope);
        for (const auto& handle : { c.attack, c.decay, c.release })
            EXPECT_EQ (boundsOfInk (image, restInk, handle.expanded (3)), handle) << "value " << c.value;
    }
}
}
