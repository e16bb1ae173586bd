// Value tooltips: where they attach and stand around their control, how they
// fade in and out over timer ticks, what they draw, and that clicks pass them.
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "TestAssets.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/MKBackgroundElement.h"
#include "ui/kit/TavlaTooltip.h"

#include <gtest/gtest.h>

namespace
{
using Bounds = juce::Rectangle<int>;

// A content area the tooltip can attach to: showFor puts the tooltip into the nearest enclosing
// component that is an MKTooltipParent, as the tests below check, and the solid fill gives a
// window something to show.
struct Content : juce::Component, MKTooltipParent
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xffd3e6f2)); }
};

// The content area with a page inside it and a control on the page: the
// control stands at (100, 200) of the content, 30 x 40.
struct Scene
{
    Content content;
    juce::Component page;
    juce::Component control;

    // Every expected bounds below is worked from the control's centre (115, 220), which follows
    // from the page offset (40, 60) plus the control's (60, 140) on the page.
    Scene()
    {
        content.setSize (400, 400);
        content.addAndMakeVisible (page);
        page.setBounds (40, 60, 300, 300);
        page.addAndMakeVisible (control);
        control.setBounds (60, 140, 30, 40);
    }
};

// Calls the timer callback directly, so each fade step happens exactly when the test asks, with no
// message loop or real timer involved.
void tick (MKTooltip& tooltip, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        tooltip.timerCallback();
}

TEST (Tooltip, StartsDetachedTransparentAndDeafToTheMouse)
{
    MKTooltip tooltip;
    EXPECT_EQ (tooltip.getParentComponent(), nullptr);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    EXPECT_FALSE (tooltip.isTimerRunning());
    bool self = true, children = true;
    // Both flags start true, so reading false proves the tooltip turned off clicks for itself and
    // for its children.
    tooltip.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_EQ (tooltip.level, 0.0f);
    EXPECT_EQ (tooltip.justification, juce::Justification::centred);
}

TEST (Tooltip, PlacementsAroundTheControl)
{
    Scene scene;
    MKTooltip tooltip;
    // cx 115, cy 220; a 50 x 15 box 2 pixels off a 30 x 40 control.
    struct Case { int placement; int x, y; };
    // Worked for a 2-pixel gap: placement 0 gives x = 115 - 50/2 = 90 and y = 200 - 2 - 15 = 183,
    // above the control; 1 puts it to the right at x = 130 + 2 with y = 220 - 7.5 = 212.5,
    // truncated to 212; 2 puts it below at y = 240 + 2; 3 puts it left at x = 100 - 2 - 50 = 48; 4
    // to 7 combine those into the four corners; 8 and -1 both centre the box on the control.
    const Case cases[] = {
        { 0, 90, 183 },  { 1, 132, 212 }, { 2, 90, 242 },  { 3, 48, 212 }, { 4, 48, 183 },
        { 5, 132, 183 }, { 6, 48, 242 },  { 7, 132, 242 }, { 8, 90, 212 }, { -1, 90, 212 },
    };
    for (const auto& c : cases)
    {
        // One tooltip object is reused for every case, so each showFor must move it and keep it
        // attached.
        tooltip.showFor (&scene.control, 50, 15, c.placement, 2.0f, {}, juce::Justification::centred);
        EXPECT_EQ (tooltip.getBounds(), Bounds (c.x, c.y, 50, 15)) << "placement " << c.placement;
        EXPECT_EQ (tooltip.getParentComponent(), &scene.content);
        // Topmost child of the content, visible.
        EXPECT_EQ (scene.content.getChildComponent (scene.content.getNumChildComponents() - 1), &tooltip);
        EXPECT_TRUE (tooltip.isVisible());
        EXPECT_TRUE (tooltip.isTimerRunning());
    }
    // Index 1 because the page is child 0; the repeated showFor calls above never append a second
    // copy.
    EXPECT_EQ (scene.content.getIndexOfChildComponent (&tooltip), 1);   // attached once, not again per call

    // The offset moves the centre; negative coordinates truncate toward zero.
    juce::Component corner;
    scene.content.addAndMakeVisible (corner);
    corner.setBounds (0, 0, 10, 10);
    // The corner's centre is (5, 5), so x = 5 - 25 - 0.5 = -20.5 and y = 0 - 2 - 15 + 0.25 =
    // -16.75; the offset is added to the placed position before it becomes whole pixels.
    tooltip.showFor (&corner, 50, 15, 0, 2.0f, { -0.5f, 0.25f }, juce::Justification::centred);
    EXPECT_EQ (tooltip.getPosition(), juce::Point<int> (-20, -16));   // -20.5 and -16.75
    // Placement 1 with no gap: x = 130 + 0 + 10 = 140 and y = 212.5 - 5 = 207.5, truncated to 207;
    // the justification argument is kept as given.
    tooltip.showFor (&scene.control, 50, 15, 1, 0.0f, { 10.0f, -5.0f }, juce::Justification::left);
    EXPECT_EQ (tooltip.getPosition(), juce::Point<int> (140, 207));
    EXPECT_EQ (tooltip.justification, juce::Justification::left);
}

TEST (Tooltip, TavlaTooltipIsAlwaysThirtySixHighAndFiveWider)
{
    Scene scene;
    // Built from the generated asset archive; the arrow flag starts false and showFor sets it.
    TavlaTooltip tooltip (testassets::generatedArchive());
    EXPECT_FALSE (tooltip.drawArrow);
    tooltip.showFor (&scene.control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    // The requested 50 x 15 becomes 55 x 36, so placement 0 gives x = 115 - 27.5 = 87.5, truncated
    // to 87, and y = 200 - 2 - 36 = 162.
    EXPECT_EQ (tooltip.getBounds(), Bounds (87, 162, 55, 36));
    EXPECT_TRUE (tooltip.drawArrow);
    EXPECT_EQ (tooltip.getParentComponent(), &scene.content);
}

TEST (Tooltip, WithoutATooltipParentItJoinsTheTopLevelComponent)
{
    // None of these components is an MKTooltipParent, so the tooltip has to attach to the
    // top-level component.
    juce::Component top, page, control;
    top.setSize (300, 300);
    top.addAndMakeVisible (page);
    page.setBounds (40, 60, 200, 200);
    page.addAndMakeVisible (control);
    control.setBounds (60, 140, 30, 40);   // (100, 200) in the top-level component

    MKTooltip tooltip;
    tooltip.showFor (&control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    EXPECT_EQ (tooltip.getParentComponent(), &top);
    EXPECT_EQ (tooltip.getBounds(), Bounds (90, 183, 50, 15));

    // In a real window it shows where it was placed.
    gui::TestWindow window (top);
    tick (tooltip, 10);
    EXPECT_EQ (tooltip.getScreenBounds().getPosition(), top.getScreenPosition() + juce::Point<int> (90, 183));
    EXPECT_TRUE (tooltip.isShowing());

    // The nearest tooltip parent wins over the top-level one.
    Content inner;
    top.addAndMakeVisible (inner);
    inner.setBounds (10, 10, 250, 250);
    // Moving the page into inner carries the control with it; the page keeps (40, 60) inside
    // inner, so the control is again at (100, 200) of its new tooltip parent and the bounds do not
    // change.
    inner.addAndMakeVisible (page);
    tooltip.showFor (&control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    EXPECT_EQ (tooltip.getParentComponent(), &inner);
    EXPECT_EQ (tooltip.getBounds(), Bounds (90, 183, 50, 15));
    // Switching to the nearer parent also takes the tooltip out of the old one.
    EXPECT_EQ (top.getIndexOfChildComponent (&tooltip), -1);
}

TEST (Tooltip, MovesToTheNextControlWithItsTextCleared)
{
    Scene scene;
    // A second tooltip parent, unrelated to the scene, so the tooltip has to change parents.
    Content otherContent;
    juce::Component second;
    otherContent.setSize (200, 200);
    otherContent.addAndMakeVisible (second);
    second.setBounds (10, 50, 20, 20);

    MKTooltip tooltip;
    tooltip.showFor (&scene.control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    tooltip.setText ("0.50");
    tick (tooltip, 3);
    // Placement 2 around the 20 x 20 control at (10, 50): x = 20 - 40/2 = 0 and y = 70 + 2 = 72;
    // the three ticks already taken left level at 0.3.
    tooltip.showFor (&second, 40, 15, 2, 2.0f, {}, juce::Justification::centred);
    EXPECT_TRUE (tooltip.text.isEmpty());
    EXPECT_EQ (tooltip.getParentComponent(), &otherContent);
    EXPECT_EQ (scene.content.getIndexOfChildComponent (&tooltip), -1);
    EXPECT_EQ (tooltip.getBounds(), Bounds (0, 72, 40, 15));
    EXPECT_FLOAT_EQ (tooltip.level, 0.3f);   // the fade goes on from where it was
    tooltip.setText ("0.75");
    EXPECT_EQ (tooltip.text, "0.75");

    // A null target restarts the fade-in in place.
    tooltip.hide();
    tooltip.setText ("x");
    // For a null target the size, placement, gap and offset arguments have no effect, so the
    // bounds stay (0, 72, 40, 15), yet the justification is taken and the text cleared.
    tooltip.showFor (nullptr, 99, 99, 5, 9.0f, {}, juce::Justification::left);
    EXPECT_TRUE (tooltip.fadingIn);
    EXPECT_TRUE (tooltip.text.isEmpty());
    EXPECT_EQ (tooltip.getParentComponent(), &otherContent);
    EXPECT_EQ (tooltip.getBounds(), Bounds (0, 72, 40, 15));
    EXPECT_EQ (tooltip.justification, juce::Justification::left);
}

TEST (Tooltip, FadesInOverTenTicksHoldsAndFadesOutFifteenAfterHide)
{
    Scene scene;
    MKTooltip tooltip;
    tooltip.showFor (&scene.control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);

    // Level grows by 0.1 per tick up to 1.5 while alpha is level capped at 1; the tolerance allows
    // one step of 1/255 in alpha.
    for (int t = 1; t <= 15; ++t)
    {
        tooltip.timerCallback();
        EXPECT_NEAR (tooltip.getAlpha(), juce::jmin (1.0f, 0.1f * (float) t), 1.0f / 255) << "tick " << t;
        EXPECT_NEAR (tooltip.level, 0.1f * (float) t, 1e-5f);
    }
    // Once level reaches 1.5 further ticks leave it there, with the timer still running.
    tick (tooltip, 20);   // held
    EXPECT_EQ (tooltip.level, 1.5f);
    EXPECT_EQ (tooltip.getAlpha(), 1.0f);
    EXPECT_TRUE (tooltip.isTimerRunning());

    // The fade-out starts from 1.5, so alpha stays at 1 for the first five ticks (level 1.4 down
    // to 1.0), then falls to 0 at tick 15, the tick on which the timer stops.
    tooltip.hide();
    for (int t = 1; t <= 15; ++t)
    {
        tooltip.timerCallback();
        const float level = juce::jmax (0.0f, 1.5f - 0.1f * (float) t);
        EXPECT_NEAR (tooltip.getAlpha(), juce::jmin (1.0f, level), 1.0f / 255) << "tick " << t;
        EXPECT_EQ (tooltip.isTimerRunning(), t < 15) << "tick " << t;
    }
    EXPECT_EQ (tooltip.level, 0.0f);
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    // Faded, not removed.
    EXPECT_EQ (tooltip.getParentComponent(), &scene.content);
    EXPECT_TRUE (tooltip.isVisible());
}

TEST (Tooltip, HideBeforeTheFirstTickOrDuringTheFadeIn)
{
    Scene scene;
    MKTooltip tooltip;
    tooltip.showFor (&scene.control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    // Hiding before any tick leaves level at 0.
    tooltip.hide();
    tooltip.timerCallback();   // finds level 0: stops, shows nothing
    EXPECT_FALSE (tooltip.isTimerRunning());
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);

    tooltip.showFor (&scene.control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    // Five ticks in, level is 0.5, so after hide alpha falls through 0.4, 0.3 and on to 0 over
    // five ticks while the timer keeps going.
    tick (tooltip, 5);
    tooltip.hide();
    for (int t = 1; t <= 5; ++t)
    {
        EXPECT_TRUE (tooltip.isTimerRunning());
        tooltip.timerCallback();
        EXPECT_NEAR (tooltip.getAlpha(), 0.5f - 0.1f * (float) t, 1.0f / 255) << "tick " << t;
    }
    // Ten steps of 0.1 up and five down may leave a rounding rest: gone the tick after.
    tooltip.timerCallback();
    EXPECT_FALSE (tooltip.isTimerRunning());
    EXPECT_EQ (tooltip.level, 0.0f);
}

TEST (Tooltip, ItsOwnTimerRunsTheFade)
{
    Scene scene;
    // Here the tooltip's own timer drives the fade through the message loop that pumpUntil runs,
    // with up to five seconds allowed each way.
    gui::TestWindow window (scene.content);
    MKTooltip tooltip;
    tooltip.showFor (&scene.control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    ASSERT_TRUE (gui::pumpUntil ([&] { return tooltip.level == 1.5f; }, 5000));
    EXPECT_EQ (tooltip.getAlpha(), 1.0f);
    tooltip.hide();
    ASSERT_TRUE (gui::pumpUntil ([&] { return ! tooltip.isTimerRunning(); }, 5000));
    EXPECT_EQ (tooltip.getAlpha(), 0.0f);
    EXPECT_TRUE (tooltip.isVisible());
}

TEST (Tooltip, ClicksGoThroughToWhatLiesBeneath)
{
    Scene scene;
    // Added at child index 0, so beneath lies behind the control and covers the whole page.
    kittest::PressCatcher beneath;   // on the page, under the control and the tooltip
    scene.page.addAndMakeVisible (beneath, 0);
    beneath.setBounds (scene.page.getLocalBounds());
    TavlaTooltip tooltip (testassets::generatedArchive());
    kittest::PressCatcher inside;   // a child of the tooltip gets no click either
    tooltip.addAndMakeVisible (inside);
    inside.setBounds (0, 0, 55, 36);

    gui::TestWindow window (scene.content);
    gui::MouseDriver mouse (window);
    tooltip.showFor (&scene.control, 50, 15, 0, 2.0f, {}, juce::Justification::centred);
    tick (tooltip, 15);
    ASSERT_EQ (tooltip.getAlpha(), 1.0f);
    // (100, 170) of the content is (60, 110) of the page: inside the tooltip but above the
    // control, so only beneath lies under it.
    mouse.click ({ 100, 170 }, &scene.content);   // inside (87, 162, 55, 36)
    // (20, 20) of the tooltip is (107, 182) of the content, again over beneath and clear of the
    // control.
    mouse.click ({ 20, 20 }, &tooltip);
    // Both clicks pass through to beneath and neither reaches the tooltip's child.
    EXPECT_EQ (beneath.presses, 2);
    EXPECT_EQ (inside.presses, 0);
}

TEST (Tooltip, SetTextRepaintsTheWholeTooltip)
{
    Scene scene;
    MKTooltip tooltip;
    tooltip.showFor (&scene.control, 60, 15, 0, 2.0f, {}, juce::Justification::centred);
    // Taking the baseline after installing keeps earlier repaints out of the count.
    auto& counter = kittest::RepaintCounter::installOn (tooltip);
    const int before = counter.whole;
    tooltip.setText ("-12.0 dB");
    EXPECT_EQ (counter.whole, before + 1);
    EXPECT_EQ (tooltip.text, "-12.0 dB");
}

// A snapshot of a tooltip alone (snapshots ignore its alpha).
juce::Image picture (MKTooltip& tooltip, int w, int h)
{
    // Sizing first makes the snapshot cover exactly w x h, whatever bounds the tooltip had before.
    tooltip.setSize (w, h);
    return gui::snapshot (tooltip);
}

TEST (Tooltip, PlainBoxOutlineAndText)
{
    MKTooltip tooltip;
    // Three distinct primaries, so a pixel's channels show which part of the box drew it.
    tooltip.outlineColour = 0xffff0000;
    tooltip.backgroundColour = 0xff00ff00;
    tooltip.textColour = 0xff0000ff;

    auto image = picture (tooltip, 60, 20);
    EXPECT_EQ (image.getPixelAt (30, 10).getARGB(), 0xff00ff00u);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255);   // rounded corner

    // Square box: a 1-pixel outline round the background.
    tooltip.cornerSize = 0.0f;
    image = picture (tooltip, 60, 20);
    for (auto p : { juce::Point<int> (0, 0), { 59, 0 }, { 0, 19 }, { 59, 19 }, { 30, 0 }, { 0, 10 } })
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), 0xffff0000u) << p.toString();
    for (auto p : { juce::Point<int> (1, 1), { 58, 18 }, { 30, 1 }, { 1, 10 } })
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), 0xff00ff00u) << p.toString();

    // An outline thicker than half the box leaves no room for the background.
    tooltip.cornerSize = 2.0f;
    tooltip.outlineThickness = 12.0f;
    // Green under 40 at every pixel shows that not even a blended background pixel survives.
    image = picture (tooltip, 60, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_LT (image.getPixelAt (x, y).getGreen(), 40) << x << "," << y;

    // Text in its colour, inside the box; a long one ends in an ellipsis within it.
    tooltip.outlineThickness = 0.5f;
    // The text is far wider than 60 pixels, so it must be shortened to fit, and the count checks
    // that blue ink is still drawn inside the box.
    tooltip.setText ("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    image = picture (tooltip, 60, 20);
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            ink += image.getPixelAt (x, y).getBlue() > 150 && image.getPixelAt (x, y).getGreen() < 100;
    EXPECT_GT (ink, 30);
}

// A box source whose pieces each have a colour, and a plain arrow.
constexpr juce::uint32 boxCorner = 0xff800000, boxEdge = 0xff008000, boxCentre = 0xfff0f0f0, arrowInk = 0xff0000a0;

// Builds a 36 x 36 box picture with 12-pixel corners in one colour, edges in another and a 12 x 12
// centre in a third, so any drawn pixel tells which piece it came from; the arrow is a solid 20 x
// 20 square.
void useTestBox (TavlaTooltip& tooltip)
{
    juce::Image box (juce::Image::ARGB, 36, 36, false);
    box.clear (box.getBounds(), juce::Colour (boxEdge));
    for (auto corner : { Bounds (0, 0, 12, 12), Bounds (24, 0, 12, 12), Bounds (0, 24, 12, 12), Bounds (24, 24, 12, 12) })
        box.clear (corner, juce::Colour (boxCorner));
    box.clear ({ 12, 12, 12, 12 }, juce::Colour (boxCentre));
    // slice cuts the picture into the pieces the tooltip draws; the next test reads the corner
    // width of 12 back from it.
    tooltip.pieces.slice (box);
    juce::Image arrow (juce::Image::ARGB, 20, 20, false);
    arrow.clear (arrow.getBounds(), juce::Colour (arrowInk));
    tooltip.arrowImage = arrow;
}

TEST (Tooltip, TavlaBoxIsNineSlicedWithItsArrowUnderTheMiddle)
{
    Scene scene;
    TavlaTooltip tooltip (testassets::generatedArchive());
    useTestBox (tooltip);
    EXPECT_EQ (tooltip.pieces.cornerWidth, 12.0f);

    // Without a showFor the box fills the whole 61 x 36 with no arrow: (11, 11) is the last corner
    // pixel, (30, 5) and (30, 30) lie on the top and bottom edges, (30, 18) in the stretched
    // centre.
    auto image = picture (tooltip, 61, 36);
    EXPECT_EQ (image.getPixelAt (11, 11).getARGB(), boxCorner);
    EXPECT_EQ (image.getPixelAt (30, 5).getARGB(), boxEdge);
    EXPECT_EQ (image.getPixelAt (30, 30).getARGB(), boxEdge);   // no arrow before the first showFor
    EXPECT_EQ (image.getPixelAt (30, 18).getARGB(), boxCentre);

    // 56 wide becomes 61, the width used above, so the box is the same and only the arrow is new.
    tooltip.showFor (&scene.control, 56, 15, 0, 2.0f, {}, juce::Justification::centred);   // 61 x 36
    image = gui::snapshot (tooltip);
    // The arrow: (25.5, 29, 10, 10), its lower part clipped off.
    EXPECT_EQ (image.getPixelAt (30, 29).getARGB(), arrowInk);
    EXPECT_EQ (image.getPixelAt (30, 35).getARGB(), arrowInk);
    EXPECT_EQ (image.getPixelAt (27, 32).getARGB(), arrowInk);
    EXPECT_EQ (image.getPixelAt (30, 28).getARGB(), boxEdge);
    EXPECT_EQ (image.getPixelAt (30, 23).getARGB(), boxCentre);
    // Columns 22 and 38 lie outside the arrow's span of 25.5 to 35.5, and row 28 lies just above
    // its top at 29, so the box shows there.
    EXPECT_EQ (image.getPixelAt (22, 32).getARGB(), boxEdge);
    EXPECT_EQ (image.getPixelAt (38, 32).getARGB(), boxEdge);
}

TEST (Tooltip, TavlaTextIsOverpassAtFourteenPixels)
{
    TavlaTooltip tooltip (testassets::generatedArchive());
    EXPECT_EQ (tooltip.textFont.getTypefaceName(), "Overpass");
    EXPECT_EQ (tooltip.textFont.getHeight(), 14.0f);
    // Callers measure the box in the font the text is drawn in.
    EXPECT_EQ (tooltip.font.getTypefaceName(), "Overpass");
    EXPECT_EQ (tooltip.font.getHeight(), 14.0f);

    // The test box has a near-white centre spanning 12 to 49 across and 12 to 24 down, where grey
    // text ink stands out.
    useTestBox (tooltip);
    tooltip.setText ("440 Hz");
    const auto image = picture (tooltip, 61, 36);
    int ink = 0;
    for (int y = 12; y < 24; ++y)
        for (int x = 12; x < 49; ++x)
        {
            // Text ink blends the grey 0xff4a4a4a into the near-white centre: grey.
            const auto c = image.getPixelAt (x, y);
            ink += c.getRed() < 160 && std::abs (c.getRed() - c.getGreen()) < 8 && std::abs (c.getGreen() - c.getBlue()) < 8;
        }
    EXPECT_GT (ink, 20);

    // An archive constructed empty supplies no assets: the tooltip keeps the 14-pixel height but
    // with the default typeface, no arrow picture and a zero centre colour.
    MKAssetArchive closed;
    TavlaTooltip plain (closed);
    EXPECT_EQ (plain.textFont.getHeight(), 14.0f);
    EXPECT_EQ (plain.textFont.getTypefaceName(), juce::Font().getTypefaceName());
    EXPECT_FALSE (plain.arrowImage.isValid());
    EXPECT_EQ (plain.pieces.centreColour, 0u);
}

TEST (Tooltip, TavlaWithoutItsBoxPictureDrawsThePlainBox)
{
    MKAssetArchive closed;
    // With no box picture the colours and outline thickness set here are drawn: green in the
    // middle, red on the top edge.
    TavlaTooltip tooltip (closed);
    tooltip.backgroundColour = 0xff00ff00;
    tooltip.outlineColour = 0xffff0000;
    tooltip.outlineThickness = 2.0f;
    const auto image = picture (tooltip, 61, 36);
    EXPECT_EQ (image.getPixelAt (30, 18).getARGB(), 0xff00ff00u);
    EXPECT_EQ (image.getPixelAt (30, 0).getARGB(), 0xffff0000u);
}
}
