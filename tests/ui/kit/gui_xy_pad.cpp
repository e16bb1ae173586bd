// The XY pad through a real window: set-up, handle geometry and crosshair,
// drags and clamps, the gestures around them, a disabled pad, the refresh,
// its panel and captions in the background layer, and shots.
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "MultiParameterTestSupport.h"
#include "TestAssets.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaXYPad.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
using kittest::LayerHost;
using kittest::ParameterModel;
using kittest::boundsOfInk;
using Lines = std::vector<std::string>;

// The two parameter indices bound to the pad; x is reported before y throughout, so the expected
// call lists read 10 then 9.
constexpr int xIndex = 10, yIndex = 9;   // the carrier pad's width (x) and morph (y)
// Two solid colours let boundsOfInk find which handle picture was drawn and where.
constexpr juce::uint32 restInk = 0xffff0000, activeInk = 0xff0000ff;

// A pad on a host at (10, 10), bound to a parameter model, set up from the
// generated archive or from none.
struct PadScene
{
    ParameterModel model;
    LayerHost host { 240, 180 };
    TavlaXYPad pad;

    // By default a 200 x 150 pad sits at (10, 10) of a 240 x 180 host with both values at 0.5; the
    // model values are set before setup, which picks them up, as the set-up test checks.
    explicit PadScene (MKAssetArchive& archive = testassets::generatedArchive(), float x = 0.5f, float y = 0.5f,
                       int width = 200, int height = 150)
    {
        model.values = { { xIndex, x }, { yIndex, y } };
        pad.setup (xIndex, yIndex, &model, archive, "PWM", "MORPH");
        host.addAndMakeVisible (pad);
        pad.setBounds (10, 10, width, height);
    }

    // Plain coloured handles of 16 x 16 pixels: red at rest, blue while dragged.
    void useInkHandles()
    {
        // The 32 x 32 pictures are drawn at 16 x 16, half their size, the same ratio setup uses
        // for the archive's handle.
        pad.defaultImage = kittest::solidImage (restInk, 32, 32);
        pad.activeImage = kittest::solidImage (activeInk, 32, 32);
        pad.handleWidth = pad.handleHeight = 16.0f;
    }
};

TEST (XYPad, SetupBindsBothIndicesAndLoadsItsLook)
{
    // A pad never set up reports index -1 and the default label style.
    TavlaXYPad fresh;
    EXPECT_EQ (fresh.getParameterIndex(), -1);
    EXPECT_EQ (fresh.labelStyle.colour, 0xff020202u);
    EXPECT_EQ (fresh.labelStyle.fontHeight, 18.0f);
    EXPECT_EQ (fresh.labelStyle.kind, 2);
    EXPECT_FALSE (fresh.dragging);

    PadScene scene (testassets::generatedArchive(), 0.3f, 0.8f);
    auto& pad = scene.pad;
    // After setup the single parameter index reads -2 rather than either bound index; the refresh
    // test shows refreshAll still reaches it.
    EXPECT_EQ (pad.getParameterIndex(), -2);
    EXPECT_EQ (pad.xIndex, xIndex);
    EXPECT_EQ (pad.yIndex, yIndex);
    EXPECT_EQ (pad.xValue, 0.3f);
    EXPECT_EQ (pad.yValue, 0.8f);
    EXPECT_EQ (pad.xLabel, "PWM");
    EXPECT_EQ (pad.yLabel, "MORPH");
    EXPECT_EQ (pad.labelStyle.colour, 0xff4a4a4au);
    EXPECT_EQ (pad.labelStyle.fontHeight, 24.0f);
    EXPECT_EQ (pad.labelStyle.kind, 2);
    EXPECT_EQ (pad.labelStyle.offset, juce::Point<float>());

    const auto active = loadImage (testassets::generatedArchive(), "xy_active.png");
    ASSERT_TRUE (active.isValid());
    EXPECT_TRUE (pad.defaultImage.isValid());
    // The handle size is half the active picture's pixel size in each direction.
    EXPECT_EQ (pad.handleWidth, (float) active.getWidth() * 0.5f);
    EXPECT_EQ (pad.handleHeight, (float) active.getHeight() * 0.5f);
    // The plate's corner width is a third of the panel picture's width.
    EXPECT_EQ (pad.plate.pieces.cornerWidth,
               (float) (loadImage (testassets::generatedArchive(), "scale9_panel.png").getWidth() / 3));
    // The plate keeps the pad's bounds, in the pad's parent's coordinates.
    EXPECT_EQ (pad.plate.getBounds(), pad.getBounds());

    MKAssetArchive closed;
    PadScene bare (closed);
    // With an empty archive no pictures load and the handle has zero size, which the crosshair
    // test relies on.
    EXPECT_FALSE (bare.pad.activeImage.isValid());
    EXPECT_EQ (bare.pad.handleWidth, 0.0f);
    EXPECT_EQ (bare.pad.handleHeight, 0.0f);
}

TEST (XYPad, HandleKeepsEightPixelsFromEveryEdge)
{
    struct Case { float x, y; juce::Rectangle<int> handle; };
    // 200 x 150 pad, 16 x 16 handle: x runs 8..176, y 126..8.
    const Case cases[] = {
        { 0.0f, 0.0f, { 8, 126, 16, 16 } },
        { 1.0f, 1.0f, { 176, 8, 16, 16 } },
        { 0.5f, 0.5f, { 92, 67, 16, 16 } },
        { 1.0f, 0.0f, { 176, 126, 16, 16 } },
    };
    for (const auto& c : cases)
    {
        PadScene scene (testassets::generatedArchive(), c.x, c.y);
        scene.useInkHandles();
        // The refresh makes sure the handle reflects the model values before geometry and drawing
        // are compared.
        scene.pad.updateFromDelegate (false);
        EXPECT_EQ (scene.pad.getHandleBounds(), c.handle.toFloat());
        // The red ink in the snapshot must cover exactly the computed bounds, so the picture is
        // drawn where getHandleBounds says.
        EXPECT_EQ (boundsOfInk (gui::snapshot (scene.pad), restInk), c.handle) << c.x << ", " << c.y;
    }
}

TEST (XYPad, DashedCrosshairThroughTheHandleCentre)
{
    // Without handle pictures the handle has no size: the lines span the whole
    // pad. 201 x 151 puts the centre at (100.5, 75.5), one pixel column and row.
    MKAssetArchive closed;
    PadScene scene (closed, 0.5f, 0.5f, 201, 151);
    const auto image = gui::snapshot (scene.pad);

    // Dash colour: alpha near 0x78 on a grey, with two units of slack per channel for blending.
    const auto isDash = [] (juce::Colour c) {
        return std::abs (c.getAlpha() - 0x78) <= 2 && std::abs (c.getRed() - 0x86) <= 2
               && std::abs (c.getGreen() - 0x8a) <= 2 && std::abs (c.getBlue() - 0x8d) <= 2;
    };
    // Three pixels drawn, three skipped, from the top edge and the left edge.
    for (int y = 0; y < 66; ++y)
    {
        const auto c = image.getPixelAt (100, y);
        // The scan stops at row 66 and column 90, short of the centre, and column 99 must stay
        // empty throughout, so the vertical line covers only column 100.
        EXPECT_EQ (isDash (c), y % 6 < 3) << "column 100, row " << y << " " << c.toDisplayString (true);
        if (y % 6 >= 3)
        {
            EXPECT_EQ (c.getAlpha(), 0) << "row " << y;
        }
        EXPECT_EQ (image.getPixelAt (99, y).getAlpha(), 0);
    }
    for (int x = 0; x < 90; ++x)
        EXPECT_EQ (isDash (image.getPixelAt (x, 75)), x % 6 < 3) << "row 75, column " << x;
    // The lines reach the far edges too.
    EXPECT_GT (image.getPixelAt (100, 150).getAlpha() + image.getPixelAt (100, 149).getAlpha()
                   + image.getPixelAt (100, 148).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (200, 75).getAlpha() + image.getPixelAt (199, 75).getAlpha()
                   + image.getPixelAt (198, 75).getAlpha(), 0);
}

TEST (XYPad, DragsMoveBothValuesAndClamp)
{
    struct Case
    {
        const char* what;
        float startX, startY;
        std::vector<juce::Point<float>> steps;   // successive drag positions, pad pixels
        bool alt;
        float x, y;
    };
    // Pressed at (100, 75) of a 200 x 150 pad.
    const Case cases[] = {
        { "10 pixels right", 0.5f, 0.5f, { { 110, 75 } }, false, 0.55f, 0.5f },
        { "10 pixels right with Alt", 0.5f, 0.5f, { { 110, 75 } }, true, 0.505f, 0.5f },
        { "15 pixels up", 0.5f, 0.5f, { { 100, 60 } }, false, 0.5f, 0.6f },
        { "15 pixels down with Alt", 0.5f, 0.5f, { { 100, 90 } }, true, 0.5f, 0.49f },
        { "diagonal in two steps", 0.2f, 0.2f, { { 120, 60 }, { 140, 45 } }, false, 0.4f, 0.4f },
        { "the whole width moves x by 1", 0.0f, 0.5f, { { 300, 75 } }, false, 1.0f, 0.5f },
        { "beyond the right edge stops at 1", 0.9f, 0.5f, { { 160, 75 } }, false, 1.0f, 0.5f },
        { "and moving back changes it at once", 0.9f, 0.5f, { { 160, 75 }, { 150, 75 } }, false, 0.95f, 0.5f },
        { "beyond the bottom stops at 0", 0.5f, 0.1f, { { 100, 400 } }, false, 0.5f, 0.0f },
        { "beyond the top and back", 0.5f, 0.9f, { { 100, -100 }, { 100, -85 } }, false, 0.5f, 0.9f },
    };
    // A drag moves x by its horizontal pixels over the pad width and y by its upward pixels over
    // the height, each a tenth as much with Alt: 10 pixels right give 0.5 + 10/200 = 0.55, or
    // 0.505 with Alt; 15 up give 0.5 + 15/150 = 0.6. Each step starts from the already clamped
    // value, so 0.9 + 60/200 stops at 1 and 10 pixels back give 0.95 at once, and 0.9 + 175/150
    // stops at 1 before 15 pixels down bring it back to 0.9.
    for (const auto& c : cases)
    {
        PadScene scene (testassets::generatedArchive(), c.startX, c.startY);
        gui::TestWindow window (scene.host);
        gui::MouseDriver mouse (window);
        if (c.alt)
            mouse.holdModifiers (juce::ModifierKeys::altModifier);
        mouse.press ({ 100, 75 }, &scene.pad);
        for (auto step : c.steps)
            mouse.drag (step, &scene.pad);
        mouse.release (c.steps.back(), &scene.pad);

        EXPECT_NEAR (scene.pad.xValue, c.x, 1e-5) << c.what;
        EXPECT_NEAR (scene.pad.yValue, c.y, 1e-5) << c.what;
        EXPECT_NEAR (scene.model.values[xIndex], c.x, 1e-5) << c.what;
        EXPECT_NEAR (scene.model.values[yIndex], c.y, 1e-5) << c.what;
        // One report per drag step for each index, none for the press or the release.
        EXPECT_EQ (scene.model.valuesReported (xIndex).size(), c.steps.size()) << c.what;
        EXPECT_EQ (scene.model.valuesReported (yIndex).size(), c.steps.size()) << c.what;
        EXPECT_EQ (scene.model.gestureFaults(), "") << c.what;
    }
}

TEST (XYPad, APressOpensOneGesturePerParameterAndEachStepReportsBoth)
{
    PadScene scene;
    gui::TestWindow window (scene.host);
    gui::MouseDriver mouse (window);

    // Entering the pad starts a hover on both parameters, x first.
    mouse.move ({ 60, 40 }, &scene.pad);
    EXPECT_EQ (scene.model.lines (true), (Lines { "hoverStarted 10", "hoverStarted 9" }));
    scene.model.calls.clear();

    mouse.press ({ 100, 75 }, &scene.pad);
    EXPECT_TRUE (scene.pad.dragging);
    EXPECT_EQ (scene.model.lines(), (Lines { "gestureStarted 10", "gestureStarted 9" }));
    // 20 pixels right is 20/200 = 0.1, so x becomes 0.6; the next step, 30 pixels up, adds 30/150
    // = 0.2 to y, giving 0.7.
    mouse.drag ({ 120, 75 }, &scene.pad);   // only x moves; y is reported all the same
    mouse.drag ({ 120, 45 }, &scene.pad);
    mouse.release ({ 120, 45 }, &scene.pad);
    EXPECT_FALSE (scene.pad.dragging);
    EXPECT_EQ (scene.model.lines(), (Lines { "gestureStarted 10", "gestureStarted 9", "valueChanged 10 0.6000",
                                             "valueChanged 9 0.5000", "valueChanged 10 0.6000",
                                             "valueChanged 9 0.7000", "gestureEnded 10", "gestureEnded 9" }));
    EXPECT_EQ (scene.model.gestureFaults(), "");

    scene.model.calls.clear();
    // (230, 170) of the host lies past the pad's right and bottom edges at 210 and 160, so both
    // hovers end.
    mouse.move ({ 230, 170 }, &scene.host);
    EXPECT_EQ (scene.model.lines (true), (Lines { "hoverEnded 10", "hoverEnded 9" }));
}

TEST (XYPad, NeitherWheelNorDoubleClickSetsAValue)
{
    PadScene scene (testassets::generatedArchive(), 0.3f, 0.6f);
    scene.model.calls.clear();
    gui::TestWindow window (scene.host);
    gui::MouseDriver mouse (window);

    // Wheel turns in either direction change no value and report nothing.
    mouse.wheel ({ 100, 75 }, 1.0f, &scene.pad);
    mouse.wheel ({ 100, 75 }, -1.0f, &scene.pad);
    EXPECT_EQ (scene.model.lines(), Lines {});

    // Two clicks, each its own pair of gestures, and no value written.
    mouse.doubleClick ({ 100, 75 }, &scene.pad);
    EXPECT_EQ (scene.model.indicesOf ("valueChanged"), std::vector<int> {});
    // Four gesture starts, x then y for each of the two clicks.
    EXPECT_EQ (scene.model.indicesOf ("gestureStarted"), (std::vector<int> { 10, 9, 10, 9 }));
    EXPECT_EQ (scene.model.gestureFaults(), "");
    EXPECT_EQ (scene.pad.xValue, 0.3f);
    EXPECT_EQ (scene.pad.yValue, 0.6f);
}

TEST (XYPad, DisabledItReportsHoveringAndIgnoresTheRest)
{
    for (const bool parentDisabled : { false, true })
    {
        PadScene scene;
        (parentDisabled ? static_cast<juce::Component&> (scene.host) : scene.pad).setEnabled (false);
        gui::TestWindow window (scene.host);
        gui::MouseDriver mouse (window);

        mouse.move ({ 50, 50 }, &scene.pad);
        mouse.dragFromTo ({ 100, 75 }, { 150, 20 }, 3, &scene.pad);
        mouse.wheel ({ 100, 75 }, 1.0f, &scene.pad);
        mouse.doubleClick ({ 100, 75 }, &scene.pad);
        mouse.move ({ 230, 170 }, &scene.host);

        // Only hover start and end reach the model in both variants; the drag, wheel and
        // double-click leave no trace.
        EXPECT_EQ (scene.model.lines (true),
                   (Lines { "hoverStarted 10", "hoverStarted 9", "hoverEnded 10", "hoverEnded 9" }))
            << (parentDisabled ? "parent disabled" : "pad disabled");
        EXPECT_FALSE (scene.pad.dragging);
        EXPECT_EQ (scene.pad.xValue, 0.5f);
        EXPECT_EQ (scene.pad.yValue, 0.5f);
    }
}

TEST (XYPad, EveryGestureBegunIsEndedExactlyOnce)
{
    // The shared check takes a factory that builds and places the pad, the starting values, three
    // pad positions and the indices that take gestures, and checks that each gesture begun is
    // ended exactly once.
    kittest::checkGestureRule ({ [] (ParameterModel& model, LayerHost& host) {
                                    auto pad = std::make_unique<TavlaXYPad>();
                                    pad->setup (xIndex, yIndex, &model, testassets::generatedArchive(), "PWM", "MORPH");
                                    host.addAndMakeVisible (*pad);
                                    pad->setBounds (10, 10, 200, 150);
                                    return pad;
                                },
                                 { { xIndex, 0.5f }, { yIndex, 0.5f } },
                                 { 110, 85 }, { 120, 85 }, { 160, 30 },
                                 { xIndex, yIndex } });
}

TEST (XYPad, TheHandleLooksActiveFromThePressToTheRelease)
{
    PadScene scene;
    scene.useInkHandles();
    gui::TestWindow window (scene.host);
    gui::MouseDriver mouse (window);
    auto& repaints = kittest::RepaintCounter::installOn (scene.pad);

    // Entering first puts the repaint it causes before the baseline.
    mouse.move ({ 100, 75 }, &scene.pad);    // entering repaints by itself
    int before = repaints.whole;
    // Pressing alone, before any drag step, already repaints and draws the blue active picture.
    mouse.press ({ 100, 75 }, &scene.pad);   // no drag step yet
    EXPECT_GT (repaints.whole, before);
    EXPECT_FALSE (boundsOfInk (gui::snapshot (scene.pad), activeInk).isEmpty());

    before = repaints.whole;
    // Releasing repaints again and brings back the red resting picture.
    mouse.release ({ 100, 75 }, &scene.pad);
    EXPECT_GT (repaints.whole, before);
    EXPECT_TRUE (boundsOfInk (gui::snapshot (scene.pad), activeInk).isEmpty());
    EXPECT_FALSE (boundsOfInk (gui::snapshot (scene.pad), restInk).isEmpty());
}

TEST (XYPad, RefreshFollowsItsTwoParameters)
{
    PadScene scene (testassets::generatedArchive(), 0.25f, 0.75f);
    auto& repaints = kittest::RepaintCounter::installOn (scene.pad);
    const int installed = repaints.whole;
    scene.model.calls.clear();

    // Unchanged: false, and nothing repainted.
    EXPECT_FALSE (scene.pad.updateFromDelegate (false));
    EXPECT_FALSE (scene.pad.updateFromDelegate (true));
    EXPECT_EQ (repaints.whole, installed);

    // Host automation of y: the handle follows, nothing is written back.
    scene.model.values[yIndex] = 0.1f;
    EXPECT_TRUE (scene.pad.updateFromDelegate (false));
    EXPECT_EQ (scene.pad.yValue, 0.1f);
    EXPECT_EQ (scene.pad.xValue, 0.25f);
    EXPECT_EQ (repaints.whole, installed + 1);
    EXPECT_EQ (scene.model.lines(), Lines {});

    // The editor's walk visits it by its index -2 as well.
    scene.model.values[xIndex] = 0.9f;
    // refreshAll, started from the host, reaches the pad inside it and takes the new x.
    MKParameterComponent::refreshAll (scene.host);
    EXPECT_EQ (scene.pad.xValue, 0.9f);

    // Asked to notify, it reports what it took, x first.
    scene.model.values = { { xIndex, 0.4f }, { yIndex, 0.6f } };
    // With notify true the refresh reports both values it took.
    EXPECT_TRUE (scene.pad.updateFromDelegate (true));
    EXPECT_EQ (scene.model.lines(), (Lines { "valueChanged 10 0.4000", "valueChanged 9 0.6000" }));

    // Other indices leave it alone.
    const int now = repaints.whole;
    // Index 3 is neither bound index, so neither a value nor a repaint changes.
    scene.pad.setValueForParameter (3, 0.7f);
    EXPECT_EQ (repaints.whole, now);
    EXPECT_EQ (scene.pad.xValue, 0.4f);

    // A NaN never equals what is shown.
    scene.model.values[xIndex] = std::numeric_limits<float>::quiet_NaN();
    // Two refreshes in a row both report a change, so a NaN from the host never settles.
    EXPECT_TRUE (scene.pad.updateFromDelegate (false));
    EXPECT_TRUE (scene.pad.updateFromDelegate (false));
}

TEST (XYPad, AValueTheHostMadeNaNIsNeverSentBack)
{
    PadScene scene;
    scene.model.values[xIndex] = std::numeric_limits<float>::quiet_NaN();
    scene.pad.updateFromDelegate (false);
    EXPECT_EQ (scene.pad.getHandleBounds().getX(), 8.0f);   // drawn at 0, as the window paints it now
    gui::TestWindow window (scene.host);
    gui::MouseDriver mouse (window);
    // The drag from a NaN x must yield exactly one x report per step, each inside 0 to 1.
    mouse.dragFromTo ({ 100, 75 }, { 104, 70 }, 2, &scene.pad);

    for (float v : scene.model.valuesReported (xIndex))
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << v;
    EXPECT_EQ (scene.model.valuesReported (xIndex).size(), 2u);
}

// Ink of the captions: the label colour 0xff4a4a4a, blended at the glyph edges.
bool isCaptionInk (juce::Colour c)
{
    // Dark and nearly neutral: red below 0x80 with green and blue within 5 of it, matching the
    // grey label colour and its blends.
    return c.getRed() < 0x80 && std::abs (c.getRed() - c.getGreen()) < 6 && std::abs (c.getRed() - c.getBlue()) < 6;
}

TEST (XYPad, PanelAndCaptionsAtItsOwnPlaceInTheBackground)
{
    // One pass with the generated archive and one with an empty archive; the captions must appear
    // either way, the plate checks run only with assets.
    for (auto* archive : { &testassets::generatedArchive(), static_cast<MKAssetArchive*> (nullptr) })
    {
        MKAssetArchive closed;
        auto& source = archive != nullptr ? *archive : closed;
        ParameterModel model;
        LayerHost host (340, 240);
        juce::Component page;
        host.addAndMakeVisible (page);
        page.setBounds (100, 50, 240, 190);
        TavlaXYPad pad;
        pad.setup (xIndex, yIndex, &model, source, "PWM", "MORPH");
        page.addAndMakeVisible (pad);
        // The pad stands at (100 + 30, 50 + 20) = (130, 70) of the host, and the layer holds the
        // host at twice its scale, which gives the rectangle there.
        pad.setBounds (30, 20, 200, 150);   // layer rectangle (260, 140, 400, 300)
        // renderLayer draws the background layer, the only image this test searches for the plate
        // and captions.
        host.renderLayer();
        const auto& layer = host.background.getImage();
        const juce::Rectangle<int> padInLayer (260, 140, 400, 300);

        if (archive != nullptr)
        {
            // Inside the pad the layer shows the plate's centre colour, which differs from the
            // host fill; five pixels outside either side edge, at 255 and 665, the fill shows.
            EXPECT_EQ (layer.getPixelAt (300, 200).getARGB(), pad.plate.pieces.centreColour);
            EXPECT_NE (pad.plate.pieces.centreColour, host.background.fillColour);
            EXPECT_EQ (layer.getPixelAt (255, 200).getARGB(), host.background.fillColour);   // left of the pad
            EXPECT_EQ (layer.getPixelAt (665, 200).getARGB(), host.background.fillColour);   // right of it
        }

        // Every caption pixel lies on the pad: the x caption in a band above
        // its bottom edge, centred; the y caption upright near its left edge.
        int xCaption = 0, yCaption = 0;
        juce::Rectangle<int> xInk, yInk;
        for (int y = 0; y < layer.getHeight(); ++y)
            for (int x = 0; x < layer.getWidth(); ++x)
            {
                if (! isCaptionInk (layer.getPixelAt (x, y)))
                    continue;
                // An ASSERT ends the scan at the first stray pixel, so ink outside the pad fails
                // once rather than per pixel.
                ASSERT_TRUE (padInLayer.contains (x, y)) << x << "," << y;
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                // The x caption band starts below 140 + 300 - 16 - 40 = 384, within 56 layer
                // pixels of the pad's bottom at 440; other ink left of 320, 60 pixels into the
                // pad, counts as the y caption.
                if (y > 140 + 300 - 16 - 40)
                {
                    xInk = xCaption++ == 0 ? pixel : xInk.getUnion (pixel);
                }
                else if (x < 260 + 60)
                {
                    yInk = yCaption++ == 0 ? pixel : yInk.getUnion (pixel);
                }
            }
        EXPECT_GT (xCaption, 20);
        EXPECT_GT (yCaption, 20);
        // The x caption's ink ends at or above 425, at least 15 layer pixels clear of the bottom
        // edge, and centres on 460, the pad's middle across.
        EXPECT_LE (xInk.getBottom(), 140 + 300 - 16 + 1);
        EXPECT_NEAR (xInk.getCentreX(), 460, 3);
        EXPECT_GT (yInk.getHeight(), yInk.getWidth() * 2);   // reads upwards: tall and narrow
        // The y caption centres about 27 pixels in from the left edge and near 290, the pad's
        // vertical middle.
        EXPECT_NEAR (yInk.getCentreX(), 260 + 27, 6);
        EXPECT_NEAR (yInk.getCentreY(), 140 + 150, 20);
    }
}
}
