// The browser's image buttons, the preset bar and the panel of four buttons,
// in real windows with input at the peer.
#include "BrowserTestSupport.h"
#include "ui/browser/PMImages.h"
#include "ui/browser/PMPanel.h"
#include "ui/browser/PMRevealButton.h"
#include "ui/browser/PMSimpleButton.h"

#include <gtest/gtest.h>

#include <vector>

using namespace browsertest;

namespace
{
// Solid faces in three colours that are far apart, so the one pixel `faceShown` reads is enough to
// tell whether the normal, pressed or disabled face is on screen.
const juce::Colour normalColour { 0xffd03030 }, pressedColour { 0xff30d030 }, disabledColour { 0xff3030d0 };

// Keeps every button the delegate hears about, in click order. The tests check both how many
// clicks there were and that the first one came from the rig's own button.
struct ClickLog : PMSimpleButton::Delegate
{
    std::vector<PMSimpleButton*> clicks;
    void simpleButtonClicked (PMSimpleButton* button) override { clicks.push_back (button); }
};

// Counts the repaints a component asks for, whatever the window system
// repaints besides (other windows on a shared display expose ours).
struct RepaintRequests : juce::CachedComponentImage
{
    explicit RepaintRequests (juce::Component& c) : owner (c) {}
    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    // Whole and partial repaint requests both count. Returning true lets the request go on to the
    // window, so the component is still drawn as usual: the cache only counts and stores no
    // pixels.
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}

    juce::Component& owner;
    int count = 0;
};

// A 60 x 30 button with plain faces at (20, 20) of a 100 x 70 window.
struct ButtonRig
{
    juce::Component root;
    PMSimpleButton button;
    ClickLog log;
    // A raw pointer kept after ownership passes to the button in the constructor. The tests read
    // `count` through it for as long as the rig, and so the button, exists, and must never delete
    // it.
    RepaintRequests* repaints = new RepaintRequests (button);   // owned by the button

    // Builds the rig in this order: faces and delegate, then the parent, then bounds, and the
    // counting cache last. Repaints caused by the setup itself therefore never reach the count.
    ButtonRig()
    {
        root.setSize (100, 70);
        button.setImages (solid (60, 30, normalColour), solid (60, 30, pressedColour), solid (60, 30, disabledColour),
                          &log, 60.0f, 30.0f);
        root.addAndMakeVisible (button);
        button.setBounds (20, 20, 60, 30);
        button.setCachedComponentImage (repaints);
    }

    // Samples the centre of the 60 x 30 button. Each face is a single solid colour, so this pixel
    // is exactly the colour of the face being shown.
    juce::Colour faceShown() { return gui::snapshot (button).getPixelAt (30, 15); }
};

// One press, drag, release path in the button's coordinates, and the number of clicks it should
// produce. A path with no `drags` is a press followed straight by the release.
struct ClickCase
{
    const char* what;
    bool enabled;
    juce::Point<float> press;                 // in the button's coordinates
    std::vector<juce::Point<float>> drags;
    juce::Point<float> release;
    int clicks;
};

TEST (PMSimpleButton, ClickCountsOnlyWhenItStartsAndEndsOnTheEnabledButton)
{
    // The button covers columns 0 to 59 and rows 0 to 29. A release at x 59 counts, but at x 60 or
    // y 30 it lands one pixel outside. A press at x -10 hits the parent, so the button never
    // starts a click.
    const ClickCase cases[] = {
        { "press and release inside", true, { 30, 15 }, {}, { 31, 16 }, 1 },
        { "press inside, release outside", true, { 30, 15 }, { { 50, 15 }, { 70, 15 } }, { 70, 15 }, 0 },
        { "leave and come back before the release", true, { 30, 15 }, { { 70, 15 }, { 40, 10 } }, { 40, 10 }, 1 },
        { "release on the last column", true, { 30, 15 }, {}, { 59, 15 }, 1 },
        { "release one past the last column", true, { 30, 15 }, {}, { 60, 15 }, 0 },
        { "release one past the last row", true, { 30, 15 }, {}, { 30, 30 }, 0 },
        { "release above the button", true, { 30, 15 }, {}, { 30, -1 }, 0 },
        { "press beside the button, release on it", true, { -10, 15 }, {}, { 30, 15 }, 0 },
        { "disabled: press and release inside", false, { 30, 15 }, {}, { 30, 15 }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each case gets a new rig, window and mouse, so no pressed state or logged click carries
        // over from the case before.
        ButtonRig rig;
        rig.button.setButtonEnabled (c.enabled);
        gui::TestWindow window (rig.root);
        gui::MouseDriver mouse (window);

        mouse.press (c.press, &rig.button);
        for (const auto& p : c.drags)
            mouse.drag (p, &rig.button);
        mouse.release (c.release, &rig.button);

        // Whatever the path, the button must end up released and showing its resting face: normal
        // if enabled, disabled if not.
        EXPECT_EQ ((int) rig.log.clicks.size(), c.clicks);
        if (c.clicks > 0)
        {
            EXPECT_EQ (rig.log.clicks.front(), &rig.button);
        }
        EXPECT_FALSE (rig.button.isPressed());
        EXPECT_EQ (rig.faceShown(), c.enabled ? normalColour : disabledColour);
    }
}

TEST (PMSimpleButton, PressedFaceShowsWhileHeldEvenOffTheButtonAndNormalFaceAfterwards)
{
    ButtonRig rig;
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);

    EXPECT_EQ (rig.faceShown(), normalColour);
    // (90, 40) lies outside the 60 x 30 button. The pressed face stays while the mouse is held off
    // the button, and releasing there produces no click.
    mouse.press ({ 30, 15 }, &rig.button);
    EXPECT_TRUE (rig.button.isPressed());
    EXPECT_EQ (rig.faceShown(), pressedColour);
    mouse.drag ({ 90, 40 }, &rig.button);
    EXPECT_EQ (rig.faceShown(), pressedColour);
    mouse.release ({ 90, 40 }, &rig.button);
    EXPECT_TRUE (rig.log.clicks.empty());
    EXPECT_EQ (rig.faceShown(), normalColour);
    // Saves a picture of the resting state for a person to look at; nothing is checked against it.
    testassets::writeShot (gui::snapshot (rig.root), "pm_simple_button_normal.png");
}

TEST (PMSimpleButton, DisabledButtonIgnoresThePressWithoutRepainting)
{
    ButtonRig rig;
    rig.button.setButtonEnabled (false);
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);
    // The baseline is taken after the window is open, because showing the window may itself ask
    // for repaints.
    const int before = rig.repaints->count;
    mouse.press ({ 30, 15 }, &rig.button);
    EXPECT_FALSE (rig.button.isPressed());
    mouse.release ({ 30, 15 }, &rig.button);
    EXPECT_EQ (rig.repaints->count, before);
    EXPECT_TRUE (rig.log.clicks.empty());
    EXPECT_EQ (rig.faceShown(), disabledColour);

    // Enabling repaints once the value changes, and a second identical call does nothing.
    rig.button.setButtonEnabled (true);
    // The count adds up one step at a time: no repaints for the disabled press and release, one
    // for enabling, none for enabling again, then two for an enabled press and release. That makes
    // before + 3 by the end.
    EXPECT_EQ (rig.repaints->count, before + 1);
    rig.button.setButtonEnabled (true);
    EXPECT_EQ (rig.repaints->count, before + 1);
    EXPECT_EQ (rig.faceShown(), normalColour);

    // An enabled button repaints on the press and on the release.
    mouse.click ({ 30, 15 }, &rig.button);
    EXPECT_EQ (rig.repaints->count, before + 3);
}

// The delegate is null and there is no disabled face. A click must still finish with the button
// released, and nothing is called.
TEST (PMSimpleButton, ButtonWithoutDelegateDoesNothingOnAClick)
{
    juce::Component root;
    root.setSize (60, 30);
    PMSimpleButton button;
    button.setImages (solid (60, 30, normalColour), solid (60, 30, pressedColour), {}, nullptr, 60.0f, 30.0f);
    root.addAndMakeVisible (button);
    button.setBounds (root.getLocalBounds());
    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);
    mouse.click ({ 30, 15 }, &button);
    EXPECT_FALSE (button.isPressed());
}

// A 40 x 40 face centred in 32 x 32 starts at offset (32 - 40) / 2 = -4. Face pixels 4 to 35 then
// cover button pixels 0 to 31, which is exactly the lime square, so all 1024 pixels are lime.
TEST (PMSimpleButton, FaceIsCentredAtItsDisplaySizeAndClippedToTheButton)
{
    // A 40 x 40 face whose outer four pixels are red, shown in a 32 x 32 button:
    // centred, only the green middle can show.
    juce::Image face = solid (40, 40, juce::Colours::red);
    face.clear ({ 4, 4, 32, 32 }, juce::Colours::lime);
    PMSimpleButton button;
    button.setImages (face, face, face, nullptr, 40.0f, 40.0f);
    button.setSize (32, 32);
    const auto shot = gui::snapshot (button);
    EXPECT_EQ (countColour (shot, shot.getBounds(), juce::Colours::lime), 32 * 32);

    // Without a display size the face is stretched over the whole button.
    PMSimpleButton stretched;
    // With display size 0 the face is stretched to the button. Here that is 40 onto 40, so the red
    // border shows at (1, 1).
    stretched.setImages (face, face, face, nullptr, 0.0f, 0.0f);
    stretched.setSize (40, 40);
    EXPECT_EQ (gui::snapshot (stretched).getPixelAt (1, 1), juce::Colours::red);

    // A missing face of the current state draws nothing.
    PMSimpleButton noDisabledFace;
    noDisabledFace.setImages (face, face, {}, nullptr, 40.0f, 40.0f);
    noDisabledFace.setButtonEnabled (false);
    noDisabledFace.setSize (40, 40);
    const auto empty = gui::snapshot (noDisabledFace);
    // Only a fully transparent snapshot passes: every pixel must have alpha 0.
    EXPECT_EQ (countPixels (empty, empty.getBounds(), [] (juce::Colour c) { return c.getAlpha() != 0; }), 0);
}

// With no images at all, the button falls back to an opaque black box with its caption. The
// caption is white when the button is enabled and grey (red equal to blue, between 100 and 140)
// when it is disabled.
TEST (PMSimpleButton, WithoutImagesDrawsABlackBoxWithItsCaption)
{
    PMSimpleButton button;
    button.setCaption (">");
    button.setSize (32, 32);
    const auto white = [] (juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };
    const auto grey = [] (juce::Colour c) { return c.getRed() > 100 && c.getRed() < 140 && c.getRed() == c.getBlue(); };

    auto shot = gui::snapshot (button);
    // (1, 1) is away from the caption, so it shows the bare box.
    EXPECT_EQ (shot.getPixelAt (1, 1).getARGB(), 0xff000000u);
    EXPECT_GT (countPixels (shot, shot.getBounds(), white), 3);
    testassets::writeShot (shot, "pm_simple_button_fallback_enabled.png");

    button.setButtonEnabled (false);
    shot = gui::snapshot (button);
    EXPECT_EQ (countPixels (shot, shot.getBounds(), white), 0);
    EXPECT_GT (countPixels (shot, shot.getBounds(), grey), 0);
    testassets::writeShot (shot, "pm_simple_button_fallback_disabled.png");
}

//==============================================================================
struct BarDelegate : PMRevealButton::Delegate
{
    // Counts each call the bar makes, and answers the arrow questions from flags the test sets.
    // Both flags start true.
    int opens = 0, nexts = 0, previouses = 0;
    bool hasNext = true, hasPrevious = true;
    void openBrowser() override { ++opens; }
    void nextPreset() override { ++nexts; }
    void previousPreset() override { ++previouses; }
    bool hasNextPreset() override { return hasNext; }
    bool hasPreviousPreset() override { return hasPrevious; }
};

// The product's bar: 282 x 32.
struct BarRig
{
    juce::Component root;
    BarDelegate delegate;
    PMRevealButton bar;

    // With `withArchive` false the style has null images and the default font. This is the path of
    // a missing archive.
    explicit BarRig (bool withArchive = true) : bar (&delegate, productStyle (withArchive))
    {
        root.setSize (300, 60);
        root.addAndMakeVisible (bar);
        bar.setBounds (10, 14, 282, 32);
    }

    // The name's pixels: between the arrows.
    juce::Rectangle<int> nameArea() const { return { 32, 0, 218, 32 }; }
};

// Pixels of the name drawn in this colour at nearly full coverage.
int inkPixels (const juce::Image& shot, juce::Rectangle<int> area, juce::Colour colour)
{
    // Only pixels that are nearly opaque and within 3 of the colour in every channel count.
    // Anti-aliased glyph edges drop out, so a count above 5 means solid strokes drawn in that
    // colour.
    return countPixels (shot, area, [colour] (juce::Colour c) {
        return c.getAlpha() > 200 && std::abs (c.getRed() - colour.getRed()) <= 3
               && std::abs (c.getGreen() - colour.getGreen()) <= 3 && std::abs (c.getBlue() - colour.getBlue()) <= 3;
    });
}

// Uses `countPixels` only to visit every pixel: the test always returns false, so the count is
// thrown away and only the highest alpha remains.
int maxAlpha (const juce::Image& shot, juce::Rectangle<int> area)
{
    int best = 0;
    countPixels (shot, area, [&best] (juce::Colour c) { best = std::max (best, (int) c.getAlpha()); return false; });
    return best;
}

// The bar's state before any `setPreset` call: a placeholder name drawn as invalid, with both
// arrows enabled whatever the delegate would say.
TEST (PMRevealButton, ShowsUnknownInTheInvalidColourWithBothArrowsEnabledUntilTheFirstPreset)
{
    BarRig rig;
    EXPECT_EQ (rig.bar.getPreset().name, "Unknown");
    EXPECT_FALSE (rig.bar.getPreset().valid);
    EXPECT_TRUE (rig.bar.getPreviousButton().isButtonEnabled());
    EXPECT_TRUE (rig.bar.getNextButton().isButtonEnabled());
    EXPECT_FLOAT_EQ (rig.bar.getStyle().font.getHeight(), 14.0f);

    const auto shot = gui::snapshot (rig.bar);
    EXPECT_GT (inkPixels (shot, rig.nameArea(), juce::Colour (0xff804a4a)), 5);
    EXPECT_EQ (inkPixels (shot, rig.nameArea(), juce::Colour (0xff4a4a4a)), 0);
    testassets::writeShot (shot, "pm_bar_unknown.png");
}

TEST (PMRevealButton, NameColourFollowsTheValidFlag)
{
    // Each case checks one colour present and the other absent. A bar drawing both colours, or
    // neither, fails.
    const struct { bool valid; juce::Colour shown, notShown; const char* shotName; } cases[] = {
        { true, juce::Colour (0xff4a4a4a), juce::Colour (0xff804a4a), "pm_bar_valid.png" },
        { false, juce::Colour (0xff804a4a), juce::Colour (0xff4a4a4a), "pm_bar_not_valid.png" },
    };
    for (const auto& c : cases)
    {
        BarRig rig;
        rig.bar.setPreset (preset ("Glass Keys", c.valid, false));
        const auto shot = gui::snapshot (rig.bar);
        EXPECT_GT (inkPixels (shot, rig.nameArea(), c.shown), 5);
        EXPECT_EQ (inkPixels (shot, rig.nameArea(), c.notShown), 0);
        testassets::writeShot (shot, c.shotName);
    }
}

TEST (PMRevealButton, HoldingTheNameDimsItAndOnlyAReleaseInsideOpensTheBrowser)
{
    BarRig rig;
    rig.bar.setPreset (preset ("Glass Keys", true, false));
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);

    // At rest the name is drawn at full opacity, so its solid strokes reach nearly 255.
    EXPECT_GT (maxAlpha (gui::snapshot (rig.bar), rig.nameArea()), 250);
    mouse.press ({ 141, 16 }, &rig.bar);
    EXPECT_TRUE (rig.bar.isPressed());
    const auto held = gui::snapshot (rig.bar);
    // 70 % of 255 is 178.5, which rounds to the 178 the test expects, within 2.
    EXPECT_NEAR (maxAlpha (held, rig.nameArea()), 178, 2);   // 70 % opacity
    testassets::writeShot (held, "pm_bar_pressed.png");
    mouse.release ({ 141, 16 }, &rig.bar);
    EXPECT_EQ (rig.delegate.opens, 1);
    EXPECT_FALSE (rig.bar.isPressed());
    EXPECT_GT (maxAlpha (gui::snapshot (rig.bar), rig.nameArea()), 250);

    // The bar is 32 pixels tall, so y 40 is below it. This press is abandoned, and the browser
    // count stays at 1.
    mouse.press ({ 141, 16 }, &rig.bar);
    mouse.drag ({ 141, 40 }, &rig.bar);
    mouse.release ({ 141, 40 }, &rig.bar);
    EXPECT_EQ (rig.delegate.opens, 1);
    EXPECT_FALSE (rig.bar.isPressed());
}

TEST (PMRevealButton, ArrowsAreSquaresAtTheEndsWithTheirFacesCentredAndClipped)
{
    BarRig rig;
    // The arrows are 32 x 32 squares at both ends. The next arrow starts at 282 - 32 = 250.
    EXPECT_EQ (rig.bar.getPreviousButton().getBounds(), juce::Rectangle<int> (0, 0, 32, 32));
    EXPECT_EQ (rig.bar.getNextButton().getBounds(), juce::Rectangle<int> (250, 0, 32, 32));

    const auto& style = rig.bar.getStyle();
    const auto shot = gui::snapshot (rig.bar);
    // A 40 x 40 face centred on a 32 pixel arrow starts at -4 on both axes. Drawing the reference
    // clipped to the arrow's square checks both the centring and the clipping.
    const juce::Rectangle<float> face (-4.0f, -4.0f, 40.0f, 40.0f);
    EXPECT_EQ (differenceFromFace (shot, { 0, 0, 32, 32 }, style.previousNormalImage, face), 0);
    EXPECT_EQ (differenceFromFace (shot, { 250, 0, 32, 32 }, style.nextNormalImage, face.translated (250.0f, 0.0f)), 0);
}

TEST (PMRevealButton, ArrowsFollowTheDelegateAndADisabledArrowIgnoresClicks)
{
    BarRig rig;
    // The flags are set before `setPreset`, which is where the bar asks the delegate about the
    // arrows.
    rig.delegate.hasPrevious = false;   // the first preset of the first bank
    rig.delegate.hasNext = true;
    rig.bar.setPreset (preset ("INIT", true, false));
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);

    auto& previous = rig.bar.getPreviousButton();
    auto& next = rig.bar.getNextButton();
    EXPECT_FALSE (previous.isButtonEnabled());
    EXPECT_TRUE (next.isButtonEnabled());
    const auto shot = gui::snapshot (rig.bar);
    // A disabled arrow must show the style's disabled face, centred exactly as the normal one.
    EXPECT_EQ (differenceFromFace (shot, { 0, 0, 32, 32 }, rig.bar.getStyle().previousDisabledImage, { -4, -4, 40, 40 }), 0);
    testassets::writeShot (shot, "pm_bar_first_preset.png");

    mouse.click (gui::centreOf (previous), &previous);
    EXPECT_EQ (rig.delegate.previouses, 0);
    EXPECT_EQ (rig.delegate.opens, 0);   // nor does the press reach the bar
    mouse.click (gui::centreOf (next), &next);
    EXPECT_EQ (rig.delegate.nexts, 1);
    EXPECT_EQ (rig.delegate.opens, 0);

    // The last preset: the next arrow gives up, the previous one comes back.
    rig.delegate.hasPrevious = true;
    rig.delegate.hasNext = false;
    rig.bar.setPreset (preset ("Zither", true, true));
    EXPECT_TRUE (previous.isButtonEnabled());
    EXPECT_FALSE (next.isButtonEnabled());
    mouse.click (gui::centreOf (next), &next);
    mouse.click (gui::centreOf (previous), &previous);
    EXPECT_EQ (rig.delegate.nexts, 1);
    EXPECT_EQ (rig.delegate.previouses, 1);
    testassets::writeShot (gui::snapshot (rig.bar), "pm_bar_last_preset.png");
}

TEST (PMRevealButton, WithoutArtworkTheArrowsAreLabelledBoxesAndStillWork)
{
    // Without artwork the arrows fall back to black boxes. (1, 1) lies in the previous arrow and
    // (280, 1) in the next one, which starts at 250.
    BarRig rig (false);
    rig.bar.setPreset (preset ("Glass Keys", true, false));
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);
    const auto shot = gui::snapshot (rig.bar);
    EXPECT_EQ (shot.getPixelAt (1, 1).getARGB(), 0xff000000u);
    EXPECT_EQ (shot.getPixelAt (280, 1).getARGB(), 0xff000000u);
    testassets::writeShot (shot, "pm_bar_without_archive.png");

    // The fallback arrows still report clicks, and the name area between them still opens the
    // browser.
    mouse.click (gui::centreOf (rig.bar.getNextButton()), &rig.bar.getNextButton());
    mouse.click ({ 141, 16 }, &rig.bar);
    EXPECT_EQ (rig.delegate.nexts, 1);
    EXPECT_EQ (rig.delegate.opens, 1);
}

// With `useImages` off the bar creates no arrow buttons at all, so it has no children.
TEST (PMRevealButton, WithoutUseImagesTheBarHasNoArrows)
{
    BarDelegate delegate;
    auto style = productStyle();
    style.useImages = false;
    PMRevealButton bar (&delegate, style);
    EXPECT_EQ (bar.getNumChildComponents(), 0);
}

//==============================================================================
struct PanelDelegate : PMPanel::Delegate
{
    // Records each button call by name, in order, so a test can check both which button reported
    // and how many times.
    std::vector<std::string> calls;
    void saveAsClicked() override { calls.push_back ("saveAs"); }
    void saveClicked() override { calls.push_back ("save"); }
    void loadClicked() override { calls.push_back ("load"); }
    void exportClicked() override { calls.push_back ("export"); }
};

struct PanelRig
{
    juce::Component root;
    PanelDelegate delegate;
    PMPanel panel { &delegate };

    PanelRig()
    {
        root.setSize (300, 40);
        root.addAndMakeVisible (panel);
        // At 277 pixels wide, the four buttons and their 8 pixel gaps exactly fill the panel.
        panel.setBounds (12, 8, 277, 24);   // the product's browser
    }
};

TEST (PMPanel, ButtonsSitAtTheirPlacesInTheProductsPanel)
{
    PanelRig rig;
    // The widths and gaps add up as follows: Save 0 + 53, gap 8, Save as 61 + 72, gap 8, Load 141
    // + 60, gap 8, Export 209 + 68. That ends at 277, the panel's right edge.
    const struct { PMSimpleButton* button; juce::Rectangle<int> bounds; } rows[] = {
        { &rig.panel.getSaveButton(),   { 0, 0, 53, 24 } },
        { &rig.panel.getSaveAsButton(), { 61, 0, 72, 24 } },
        { &rig.panel.getLoadButton(),   { 141, 0, 60, 24 } },
        { &rig.panel.getExportButton(), { 209, 0, 68, 24 } },
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.button->getBounds(), row.bounds);

    // Children in the order Save as..., Save, Load..., Export....
    ASSERT_EQ (rig.panel.getNumChildComponents(), 4);
    // The child order differs from the order on screen: Save as... comes first although Save is
    // drawn left of it.
    EXPECT_EQ (rig.panel.getChildComponent (0), &rig.panel.getSaveAsButton());
    EXPECT_EQ (rig.panel.getChildComponent (1), &rig.panel.getSaveButton());
    EXPECT_EQ (rig.panel.getChildComponent (2), &rig.panel.getLoadButton());
    EXPECT_EQ (rig.panel.getChildComponent (3), &rig.panel.getExportButton());

    // Export... stays against the right edge of a wider panel.
    rig.panel.setSize (400, 24);
    // At 400 wide, Export sits at 400 - 68 = 332, and Load keeps its 8 pixel gap at 332 - 8 - 60 =
    // 264. Both are placed from the right edge, not the left.
    EXPECT_EQ (rig.panel.getExportButton().getBounds(), juce::Rectangle<int> (332, 0, 68, 24));
    EXPECT_EQ (rig.panel.getLoadButton().getBounds(), juce::Rectangle<int> (264, 0, 60, 24));
}

TEST (PMPanel, EachButtonReportsItsOwnClick)
{
    PanelRig rig;
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);
    const struct { PMSimpleButton* button; const char* call; } rows[] = {
        { &rig.panel.getSaveButton(), "save" },
        { &rig.panel.getSaveAsButton(), "saveAs" },
        { &rig.panel.getLoadButton(), "load" },
        { &rig.panel.getExportButton(), "export" },
    };
    for (const auto& row : rows)
    {
        // Each button's calls are cleared first, so every click must add exactly one call,
        // carrying that button's own name.
        rig.delegate.calls.clear();
        mouse.click (gui::centreOf (*row.button), row.button);
        ASSERT_EQ (rig.delegate.calls.size(), 1u);
        EXPECT_EQ (rig.delegate.calls.front(), row.call);
    }
}

TEST (PMPanel, SaveIsEnabledOnlyForAValidUserPresetAndShowsItsDisabledFaceOtherwise)
{
    // Save should be enabled only for a valid user preset. Save as..., Load... and Export... stay
    // enabled in every case.
    const struct { const char* what; bool valid, user, saveEnabled; } cases[] = {
        { "valid user preset", true, true, true },
        { "valid factory preset", true, false, false },
        { "user preset no longer valid (deleted)", false, true, false },
        { "imported file", false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PanelRig rig;
        // Before any preset is set, Save starts enabled.
        EXPECT_TRUE (rig.panel.getSaveButton().isButtonEnabled());   // before the first preset
        rig.panel.setPreset (preset ("Pad", c.valid, c.user));
        gui::TestWindow window (rig.root);
        gui::MouseDriver mouse (window);

        auto& save = rig.panel.getSaveButton();
        EXPECT_EQ (save.isButtonEnabled(), c.saveEnabled);
        EXPECT_TRUE (rig.panel.getSaveAsButton().isButtonEnabled());
        EXPECT_TRUE (rig.panel.getLoadButton().isButtonEnabled());
        EXPECT_TRUE (rig.panel.getExportButton().isButtonEnabled());

        const auto shot = gui::snapshot (rig.panel);
        const juce::Rectangle<float> face (0, 0, 53, 24);
        // The face that should show must match pixel for pixel. The other face must differ in more
        // than 100 pixels, which proves the two faces can be told apart at all.
        const auto shown = PMImages::get (c.saveEnabled ? PMImages::saveNormal : PMImages::saveDisabled);
        const auto other = PMImages::get (c.saveEnabled ? PMImages::saveDisabled : PMImages::saveNormal);
        EXPECT_EQ (differenceFromFace (shot, { 0, 0, 53, 24 }, shown, face), 0);
        EXPECT_GT (differenceFromFace (shot, { 0, 0, 53, 24 }, other, face), 100);

        mouse.click (gui::centreOf (save), &save);
        // A disabled Save takes the click but reports nothing to the delegate.
        EXPECT_EQ (rig.delegate.calls.size(), c.saveEnabled ? 1u : 0u);
    }
}

// Every button of the panel shows its own faces from the compiled-in
// pictures: the normal one at rest, the pressed one while held.
TEST (PMPanel, EachButtonShowsItsNormalFaceAtRestAndItsPressedFaceWhileHeld)
{
    PanelRig rig;
    // A valid user preset enables Save, so all four buttons start from their normal faces.
    rig.panel.setPreset (preset ("Pad", true, true));   // Save enabled
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);
    const struct { const char* what; PMSimpleButton* button; PMImages::Id normal, pressed; } rows[] = {
        { "Save as...", &rig.panel.getSaveAsButton(), PMImages::saveAsNormal, PMImages::saveAsPressed },
        { "Save", &rig.panel.getSaveButton(), PMImages::saveNormal, PMImages::savePressed },
        { "Load...", &rig.panel.getLoadButton(), PMImages::loadNormal, PMImages::loadPressed },
        { "Export...", &rig.panel.getExportButton(), PMImages::exportNormal, PMImages::exportPressed },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        auto& button = *row.button;
        const auto area = button.getLocalBounds();   // the face's display size fills the button
        const auto normal = PMImages::get (row.normal), pressed = PMImages::get (row.pressed);
        auto shot = gui::snapshot (button);
        EXPECT_EQ (differenceFromFace (shot, area, normal, area.toFloat()), 0);
        EXPECT_GT (differenceFromFace (shot, area, pressed, area.toFloat()), 100);

        mouse.press (gui::centreOf (button), &button);
        shot = gui::snapshot (button);
        EXPECT_EQ (differenceFromFace (shot, area, pressed, area.toFloat()), 0);
        EXPECT_GT (differenceFromFace (shot, area, normal, area.toFloat()), 100);
        mouse.release ({ -20, -20 }, &button);   // off the button: no click

        EXPECT_EQ (differenceFromFace (gui::snapshot (button), area, normal, area.toFloat()), 0);
    }
    // Every press above ended with a release off its button, so none of them counted as a click.
    EXPECT_TRUE (rig.delegate.calls.empty());
}
} // namespace
