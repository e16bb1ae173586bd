// Radio groups and the parameter button in real windows: the value each mode
// writes and the button a value marks, presses that leave, the grid, the
// captions in the background layer and which face each button draws.
#include "GuiTestRig.h"
#include "RecordingParameterModel.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/ParameterButton.h"
#include "ui/kit/TavlaRadioButtons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// Three distinct solid colours, so one sampled pixel tells which picture a button drew: active,
// default or mouse-down.
const juce::Colour activeFace (0xff20c020), defaultFace (0xffc02020), downFace (0xff2020c0);
// Every edit, refresh and hover report in these tests goes through this parameter index.
constexpr int multiplierIndex = 18;

// Takes the centre pixel of a snapshot; the pictures are solid colour, so that one pixel stands
// for the whole face.
juce::Colour faceOf (MKRadioButtons::RadioButton& button)
{
    return gui::snapshot (button).getPixelAt (button.getWidth() / 2, button.getHeight() / 2);
}

// Only sets the layout fields and the mode (2 unless given); the buttons move when the group is
// next laid out.
void arrange (TavlaRadioButtons& group, bool vertical, int gridCount, float horizontalGap, float verticalGap, int mode = 2)
{
    group.vertical = vertical;
    group.gridCount = gridCount;
    group.horizontalGap = horizontalGap;
    group.verticalGap = verticalGap;
    group.mode = mode;
}

// n buttons of 20 by 20 (40-pixel pictures) in one row, bound to index 18.
void fillGroup (TavlaRadioButtons& group, RecordingParameterModel& model, int n, int mode, bool withMouseDownImage = true)
{
    // One default-constructed archive shared by every call, since the pictures are passed in as
    // images.
    static MKAssetArchive noArchive;
    // One row with no gaps, so button k sits at x = 20 k inside the group.
    arrange (group, false, 1, 0, 0, mode);
    group.setParameterIndex (multiplierIndex);
    group.setDelegate (&model);
    for (int k = 0; k < n; ++k)
        group.addButton (noArchive, solidImage (40, 40, activeFace), solidImage (40, 40, defaultFace),
                         withMouseDownImage ? solidImage (40, 40, downFace) : juce::Image(), "");
    // The width matches a row of 20-pixel buttons; for example, n = 5 gives a group of 100 by 20
    // at (10, 10) in its parent.
    group.setBounds (10, 10, 20 * n, 20);
}

// The group sits in a 260 by 60 root that is not yet in a window; tests that paint or use the
// mouse wrap the root in a TestWindow themselves.
struct GroupFixture
{
    RecordingParameterModel model;
    juce::Component root;
    TavlaRadioButtons group;
    // Used by tests that build the group with n = 0 and add their own buttons.
    MKAssetArchive noArchive;

    GroupFixture (int n, int mode, bool withMouseDownImage = true)
    {
        root.setSize (260, 60);
        root.addAndMakeVisible (group);
        fillGroup (group, model, n, mode, withMouseDownImage);
    }

    // Reaches the slot's button directly, so k must be below the number of buttons added.
    MKRadioButtons::RadioButton& button (int k) { return group.slots[k].button; }

    // Returns the one active button, or -1 if none is active; a second active button fails the
    // test instead of being silently picked.
    int markedButton()
    {
        int marked = -1;
        for (int k = 0; k < group.numButtons; ++k)
            if (group.slots[k].button.active)
            {
                EXPECT_EQ (marked, -1) << "two buttons marked";
                marked = k;
            }
        return marked;
    }

    // What the window shows: one active face at most, the rest default.
    void expectFaces (int marked)
    {
        for (int k = 0; k < group.numButtons; ++k)
            EXPECT_EQ (faceOf (button (k)), k == marked ? activeFace : defaultFace) << "button " << k;
    }

    // Stores the value in the model and refreshes everything under the root, the way a change from
    // the host arrives.
    void refreshFromHost (float v)
    {
        model.values[multiplierIndex] = v;
        MKParameterComponent::refreshAll (root);
    }
};

// In these cases mode 2 writes k / (n - 1): button 3 of 5 gives 0.75, button 3 of 6 gives 0.6.
// Mode 1 with four buttons writes k / 4, so button 3 gives 0.75 rather than 1.
TEST (RadioGroup, EachModeWritesItsValueInOneGestureAndMarksTheButton)
{
    struct Case { int mode, n, clicked; float written; };
    for (auto c : { Case { 2, 5, 3, 0.75f }, Case { 2, 5, 4, 1.0f }, Case { 2, 5, 1, 0.25f }, Case { 2, 6, 3, 0.6f },
                    Case { 0, 5, 1, 0.25f }, Case { 0, 5, 4, 1.0f }, Case { 1, 4, 3, 0.75f }, Case { 1, 4, 1, 0.25f } })
    {
        GroupFixture f (c.n, c.mode);
        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);

        mouse.click (gui::centreOf (f.button (c.clicked)), &f.button (c.clicked));
        // The whole click must reach the model as exactly one gesture carrying the written value.
        EXPECT_EQ (f.model.edits(), oneGesture (multiplierIndex, c.written)) << "mode " << c.mode << " button " << c.clicked;
        EXPECT_EQ (f.group.getValue(), c.written);
        EXPECT_EQ (f.markedButton(), c.clicked);
        f.expectFaces (c.clicked);

        // The refresh after the write finds its own value and keeps the mark.
        f.model.calls.clear();
        // The stored value now equals what the group wrote, so this refresh must neither move the
        // mark nor call the model.
        MKParameterComponent::refreshAll (f.root);
        EXPECT_EQ (f.markedButton(), c.clicked);
        EXPECT_TRUE (f.model.calls.empty());
    }
}

// The cases trace each mode's rounding: mode 2 truncates 0.7 · 4 = 2.8 to button 2; mode 0 rounds
// 0.625 · 4 = 2.5 up to button 3; mode 1 rounds 0.375 · 4 = 1.5 to 2 and keeps 1.0 · 4 = 4 at the
// last button, 3.
TEST (RadioGroup, HostValueMarksTheButtonOfEachMode)
{
    struct Case { int mode, n; float value; int marked; };
    for (auto c : { Case { 2, 5, 0.7f, 2 }, Case { 2, 5, 1.0f, 4 }, Case { 2, 5, 0.2499f, 0 }, Case { 2, 5, 0.5f, 2 },
                    Case { 2, 6, 0.7f, 3 }, Case { 2, 6, 0.5f, 2 },
                    Case { 0, 5, 0.6f, 2 }, Case { 0, 5, 0.625f, 3 }, Case { 0, 5, 0.1f, 0 }, Case { 0, 5, 0.9f, 4 },
                    Case { 1, 4, 1.0f, 3 }, Case { 1, 4, 0.375f, 2 }, Case { 1, 4, 0.37f, 1 }, Case { 1, 4, 0.1f, 0 } })
    {
        GroupFixture f (c.n, c.mode);
        gui::TestWindow window (f.root);
        f.refreshFromHost (c.value);
        EXPECT_EQ (f.markedButton(), c.marked) << "mode " << c.mode << " value " << c.value;
        f.expectFaces (c.marked);
        // The public mapping must agree with the button the refresh marked.
        EXPECT_EQ (f.group.indexForValue (c.value), c.marked);
        EXPECT_TRUE (f.model.calls.empty());   // a refresh never writes back
    }
}

// An owner's choice rule decides the marked button in place of the mode;
// the buttons still write the mode's values.
TEST (RadioGroup, ChoiceRuleMarksInPlaceOfTheMode)
{
    GroupFixture f (5, 2);
    gui::TestWindow window (f.root);
    f.group.choiceRule = [] (float v) { return (int) (5.0f * v); };   // trunc (5 v), kept within the buttons
    struct Case { float value; int marked; };
    // The rule and mode 2 disagree here: 0.7 gives trunc 3.5 = 3 where mode 2 gives trunc 2.8 = 2,
    // and 0.8 gives 4 where mode 2 gives 3.
    for (auto c : { Case { 0.7f, 3 }, Case { 0.19f, 0 }, Case { 0.8f, 4 }, Case { 1.0f, 4 }, Case { 0.5f, 2 } })
    {
        f.refreshFromHost (c.value);
        EXPECT_EQ (f.markedButton(), c.marked) << c.value;
        f.expectFaces (c.marked);
        EXPECT_EQ (f.group.indexForValue (c.value), c.marked);
    }
    gui::MouseDriver mouse (window);
    mouse.click (gui::centreOf (f.button (1)), &f.button (1));
    // Button 1 still writes 1 / 4 = 0.25, mode 2's value, not anything derived from the rule.
    EXPECT_EQ (f.model.edits(), oneGesture (multiplierIndex, 0.25f));

    // An unknown mode with a rule still marks by the rule.
    f.group.mode = 7;
    // Mode 7 maps no values to buttons (see the test below), but the rule's trunc (3.5) = 3 still
    // decides.
    EXPECT_EQ (f.group.indexForValue (0.7f), 3);
}

// A refresh that finds the same value marks nothing; refreshSelection marks whether or not the
// value changed.
TEST (RadioGroup, RefreshAtZeroMarksNothingButRefreshSelectionDoes)
{
    GroupFixture f (5, 2);
    // The stored value is already 0, so this refresh finds no change.
    f.refreshFromHost (0.0f);
    EXPECT_EQ (f.markedButton(), -1);   // the stored value is 0 already

    // Returns the index it marked, here 0 for the value 0.
    EXPECT_EQ (f.group.refreshSelection(), 0);
    EXPECT_EQ (f.markedButton(), 0);

    // It reads the model's value, takes it as the group's own value and marks trunc (0.75 · 4) =
    // button 3.
    f.model.values[multiplierIndex] = 0.75f;
    EXPECT_EQ (f.group.refreshSelection(), 3);
    EXPECT_EQ (f.group.getValue(), 0.75f);
    EXPECT_EQ (f.markedButton(), 3);

    // Without a delegate it marks the value it holds.
    f.group.setDelegate (nullptr);
    // With no delegate, the value set here is the one marked: 0.5 · 4 = 2.
    f.group.setValue (0.5f);
    EXPECT_EQ (f.group.refreshSelection(), 2);
    EXPECT_TRUE (f.model.calls.empty());
}

TEST (RadioGroup, ValuesNoButtonStandsForStillMarkOneWithinTheGroup)
{
    // Parameters hold 0..1, but NaN passes JUCE's clamping.
    struct Case { float value; int marked; };
    // Every value is held at the nearest end of the group in all three modes, NaN at button 0, so
    // no mark falls outside buttons 0 to 4.
    for (auto c : { Case { std::numeric_limits<float>::quiet_NaN(), 0 }, Case { -0.5f, 0 }, Case { 1.5f, 4 },
                    Case { 1.0e30f, 4 }, Case { -std::numeric_limits<float>::infinity(), 0 } })
        for (int mode : { 0, 1, 2 })
        {
            GroupFixture f (5, mode);
            f.refreshFromHost (c.value);
            EXPECT_EQ (f.markedButton(), c.marked) << "mode " << mode << " value " << c.value;
        }
}

// With one button, mode 0 or 2 has n - 1 = 0 to divide by; an unknown mode has no formula at all.
// Either way the click writes 0, and never NaN.
TEST (RadioGroup, OneButtonOrAnUnknownModeWritesZero)
{
    struct Case { int mode, n; };
    for (auto c : { Case { 0, 1 }, Case { 2, 1 }, Case { 7, 3 }, Case { -1, 3 } })
    {
        GroupFixture f (c.n, c.mode);
        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);
        mouse.click (gui::centreOf (f.button (0)), &f.button (0));
        // Three edits are one gesture: start, value, end; the value is the middle one.
        ASSERT_EQ (f.model.edits().size(), 3u);
        EXPECT_EQ (f.model.edits()[1].value, 0.0f) << "mode " << c.mode;
        EXPECT_FALSE (std::isnan (f.group.getValue()));
    }
    // An unknown mode has no button for a value: nothing is marked.
    GroupFixture f (3, 7);
    f.refreshFromHost (0.5f);
    EXPECT_EQ (f.markedButton(), -1);
}

TEST (RadioGroup, ClickOnTheActiveButtonSendsNothing)
{
    // Value 0.5 marks button 2 (0.5 · 4), so the click lands on the button that is already active.
    GroupFixture f (5, 2);
    f.refreshFromHost (0.5f);
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);
    mouse.click (gui::centreOf (f.button (2)), &f.button (2));
    // Pressing the active button starts no gesture and writes nothing.
    EXPECT_TRUE (f.model.edits().empty());
    EXPECT_EQ (f.markedButton(), 2);
}

TEST (RadioGroup, PressThatLeavesSelectsNothingAndItsLookEnds)
{
    for (bool withMouseDownImage : { true, false })
    {
        // Runs with and without a mouse-down picture, since the pressed face differs.
        GroupFixture f (5, 2, withMouseDownImage);
        // 0.25 · 4 marks button 1 before the press on button 3.
        f.refreshFromHost (0.25f);
        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);

        mouse.press (gui::centreOf (f.button (3)), &f.button (3));
        EXPECT_TRUE (f.button (3).pressed);
        // Without a mouse-down picture a pressed button shows its active one.
        EXPECT_EQ (faceOf (f.button (3)), withMouseDownImage ? downFace : activeFace);
        // The drag and release use button 3's own coordinates, so (20, 25) lies past both its
        // 20-pixel width and its height.
        mouse.drag ({ 20.0f, 25.0f }, &f.button (3));
        mouse.release ({ 20.0f, 25.0f }, &f.button (3));   // just off its right edge

        EXPECT_FALSE (f.button (3).pressed);
        EXPECT_TRUE (f.model.edits().empty());
        // The earlier mark on button 1 survives the abandoned press on button 3.
        EXPECT_EQ (f.markedButton(), 1);
        f.expectFaces (1);
    }
}

// A release exactly on the far edge (x = 20 of a 20-pixel button) counts as outside, while (19.5,
// 19.5) is inside and writes 3 / 4.
TEST (RadioGroup, ReleaseOnTheFarEdgeIsOutside)
{
    GroupFixture f (5, 2);
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    // Coordinates here are button 3's own, so (10, 10) is its centre.
    mouse.press ({ 10, 10 }, &f.button (3));
    mouse.release ({ 20, 10 }, &f.button (3));
    EXPECT_TRUE (f.model.edits().empty());
    mouse.press ({ 10, 10 }, &f.button (3));
    mouse.release ({ 19.5f, 19.5f }, &f.button (3));
    EXPECT_EQ (f.model.edits(), oneGesture (multiplierIndex, 0.75f));
}

TEST (RadioGroup, DisabledGroupIgnoresTheMouseAndEndsAPressedLook)
{
    {
        // Disabled before the window exists: the press must not even give the pressed look.
        GroupFixture f (5, 2);
        f.group.setEnabled (false);
        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);
        mouse.press (gui::centreOf (f.button (1)), &f.button (1));
        EXPECT_FALSE (f.button (1).pressed);
        mouse.release (gui::centreOf (f.button (1)), &f.button (1));
        EXPECT_TRUE (f.model.edits().empty());
        // Nothing was refreshed or clicked, so no button is marked.
        EXPECT_EQ (f.markedButton(), -1);
    }
    {
        // Disabled in the middle of a press: the release must neither write nor leave the button
        // looking pressed or a gesture open.
        GroupFixture f (5, 2);
        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);
        mouse.press (gui::centreOf (f.button (1)), &f.button (1));
        f.root.setEnabled (false);
        mouse.release (gui::centreOf (f.button (1)), &f.button (1));
        EXPECT_FALSE (f.button (1).pressed);
        EXPECT_TRUE (f.model.edits().empty());
        EXPECT_TRUE (f.model.gesturesBalanced());
        // The default face on every button shows that the pressed look has been cleared.
        f.expectFaces (-1);
    }
}

TEST (RadioGroup, DeletedWhilePressedLeavesNoGestureOpen)
{
    RecordingParameterModel model;
    juce::Component root;
    root.setSize (200, 60);
    auto group = std::make_unique<TavlaRadioButtons>();
    root.addAndMakeVisible (*group);
    fillGroup (*group, model, 5, 2);
    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);

    // The group starts at x = 10 in the root and button 2 covers 40 to 60 inside it, so root point
    // (60, 20) is on button 2.
    mouse.press ({ 60, 20 }, &root);   // on button 2
    EXPECT_TRUE (group->slots[2].button.pressed);
    // The group is destroyed while the button is held; the drag and release that follow go only to
    // the root.
    group.reset();
    mouse.drag ({ 61, 20 }, &root);
    mouse.release ({ 61, 20 }, &root);
    EXPECT_TRUE (model.edits().empty());
    // Whatever the press began must have been closed when the group was destroyed.
    EXPECT_TRUE (model.gesturesBalanced());
}

TEST (RadioGroup, HoverIsReportedOncePerVisitAcrossItsButtons)
{
    GroupFixture f (5, 2);
    // Five 20-pixel buttons with four 4-pixel gaps need 116 pixels, so the group is widened to
    // 120.
    f.group.horizontalGap = 4;   // gaps between the buttons belong to the group itself
    f.group.setBounds (10, 10, 120, 20);
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    // Starts outside the group so that the first move into it is a fresh visit.
    mouse.move ({ 2, 2 }, &f.root);
    // In group coordinates, 5 is on button 0, 21 and 23 are in the first gap, 40 is on button 1
    // and 70 is in a gap after button 2; crossing buttons and gaps must not split the visit.
    for (float x : { 5.0f, 21.0f, 23.0f, 40.0f, 70.0f })
        mouse.move ({ x, 10.0f }, &f.group);
    // Leaving the group entirely ends the single visit.
    mouse.move ({ 250, 50 }, &f.root);

    const std::vector<ModelCall> expected = { { "hoverStarted", multiplierIndex }, { "hoverEnded", multiplierIndex } };
    EXPECT_EQ (f.model.calls, expected);
    // The button under the pointer earlier no longer shows as hovered after the pointer leaves.
    EXPECT_FALSE (f.button (0).hover);
}

TEST (RadioGroup, ButtonWithoutDefaultPictureDrawsItsLetter)
{
    // Starts with no buttons, then adds three that have only an active picture.
    GroupFixture f (0, 2);
    for (int k = 0; k < 3; ++k)
        f.group.addButton (f.noArchive, solidImage (40, 40, activeFace), juce::Image(), juce::Image(), "");
    // The active picture of 40 pixels gives 20-pixel buttons, so three fit in 60.
    f.group.setBounds (10, 10, 60, 20);
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    // 1.0 · (3 - 1) = 2, so button 2 is active.
    f.refreshFromHost (1.0f);   // button 2 active
    mouse.move (gui::centreOf (f.button (1)), &f.button (1));   // button 1 under the pointer
    EXPECT_TRUE (f.button (1).hover);

    // Fill at a corner, and the brightest pixel is the letter's colour over it.
    auto brightest = [] (const juce::Image& image)
    {
        juce::Colour best;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getPerceivedBrightness() > best.getPerceivedBrightness())
                    best = image.getPixelAt (x, y);
        return best;
    };
    // Button 0 is plain, button 1 is hovered and button 2 is active; each has its own fill and
    // letter colour.
    struct Case { int k; juce::Colour fill, letter; };
    for (auto c : { Case { 0, juce::Colour (0xf0202020), juce::Colour (0xa0e0e0e0) },
                    Case { 1, juce::Colour (0xf0202020), juce::Colour (0xf0ffffff) },
                    Case { 2, juce::Colour (0xa0202020), juce::Colour (0xf0f0f0f0) } })
    {
        const auto shot = gui::snapshot (f.button (c.k));
        // The corner pixel at (1, 1) lies outside the letter, so it shows only the fill.
        EXPECT_TRUE (nearColour (shot.getPixelAt (1, 1), c.fill)) << c.k;
        // The letter is drawn over the fill, so its brightest pixel must match the letter blended
        // over the fill, within a tolerance of 6.
        EXPECT_TRUE (nearColour (brightest (shot), c.fill.overlaidWith (c.letter), 6))
            << c.k << " " << brightest (shot).toString() << " " << c.fill.overlaidWith (c.letter).toString();
    }
    // "A", "B" and "C" are three different letters.
    const auto a = gui::snapshot (f.button (0)), b = gui::snapshot (f.button (1));
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            differing += (a.getPixelAt (x, y).getBrightness() > 0.5f) != (b.getPixelAt (x, y).getBrightness() > 0.5f);
    // Buttons 0 and 1 share a fill and differ in colour only through hover, so a difference in
    // more than five bright pixels must come from the letters' shapes.
    EXPECT_GT (differing, 5);
}

//==============================================================================
TEST (RadioGroupLayout, GridRowsAndColumns)
{
    struct Case { int n, gridCount; bool vertical; float hGap, vGap; std::vector<juce::Rectangle<int>> bounds; };
    // With vertical set, the grid count is the number of buttons per row; otherwise it is the
    // number of rows. Each step adds size plus gap, for example 20 + 5 = 25 across and 20 + 25 =
    // 45 down.
    const std::vector<Case> cases = {
        // Three per row, two rows: the note picker's wide layout.
        { 6, 3, true, 5, 25, { { 0, 0, 20, 20 }, { 25, 0, 20, 20 }, { 50, 0, 20, 20 },
                                { 0, 45, 20, 20 }, { 25, 45, 20, 20 }, { 50, 45, 20, 20 } } },
        // One row of six: its compact layout.
        { 6, 1, false, 5, 25, { { 0, 0, 20, 20 }, { 25, 0, 20, 20 }, { 50, 0, 20, 20 },
                                 { 75, 0, 20, 20 }, { 100, 0, 20, 20 }, { 125, 0, 20, 20 } } },
        // One column, 4 pixels below each: the frequency multiplier.
        { 5, 1, true, 0, 4, { { 0, 0, 20, 20 }, { 0, 24, 20, 20 }, { 0, 48, 20, 20 }, { 0, 72, 20, 20 }, { 0, 96, 20, 20 } } },
        // Two rows of two; the fifth button fills no row and is not placed (keeps its bounds).
        { 5, 2, true, 1, 2, { { 0, 0, 20, 20 }, { 21, 0, 20, 20 }, { 0, 22, 20, 20 }, { 21, 22, 20, 20 }, {} } },
        // Fractional gaps accumulate before truncation.
        { 3, 1, false, 0.5f, 0, { { 0, 0, 20, 20 }, { 20, 0, 20, 20 }, { 41, 0, 20, 20 } } },
        // A grid count of 0 is taken as 1 rather than dividing by zero.
        { 3, 0, false, 1, 0, { { 0, 0, 20, 20 }, { 21, 0, 20, 20 }, { 42, 0, 20, 20 } } },
    };
    for (const auto& c : cases)
    {
        GroupFixture f (c.n, 2);
        // Saved so that a button the grid does not place can be checked as having kept these
        // bounds.
        const auto lastBefore = f.button (c.n - 1).getBounds();
        arrange (f.group, c.vertical, c.gridCount, c.hGap, c.vGap);
        f.group.setBounds (0, 0, 200, 200);
        f.group.resized();
        for (int k = 0; k < c.n; ++k)
        {
            // An empty expected rectangle marks a button that is left where it was.
            const auto expected = c.bounds[(size_t) k].isEmpty() ? lastBefore : c.bounds[(size_t) k];
            EXPECT_EQ (f.button (k).getBounds(), expected) << "n " << c.n << " grid " << c.gridCount << " button " << k;
        }
    }
}

// Positions add the fractional sizes before truncating, and sizes are truncated too: the 10.5-wide
// buttons put button 2 at x = 21 rather than 20, while each is only 10 wide. Going down, 11.5 +
// 11.5 puts it at y = 23.
TEST (RadioGroupLayout, BaseGroupLinesItsButtonsUpWithoutGaps)
{
    for (bool vertical : { false, true })
    {
        // The base group is built by hand: slot sizes are set directly and no addButton is called.
        MKRadioButtons group;
        group.vertical = vertical;
        const float sizes[] = { 10.5f, 10.5f, 12.0f };
        for (int k = 0; k < 3; ++k)
        {
            group.slots[k].width = sizes[k];
            group.slots[k].height = sizes[k] + 1;
            group.addAndMakeVisible (group.slots[k].button);
        }
        // Set by hand because no addButton call counts the buttons.
        group.numButtons = 3;
        group.setBounds (0, 0, 100, 100);
        group.resized();
        if (vertical)
        {
            EXPECT_EQ (group.slots[1].button.getBounds(), juce::Rectangle<int> (0, 11, 10, 11));
            EXPECT_EQ (group.slots[2].button.getBounds(), juce::Rectangle<int> (0, 23, 12, 13));
        }
        else
        {
            EXPECT_EQ (group.slots[1].button.getBounds(), juce::Rectangle<int> (10, 0, 10, 11));
            EXPECT_EQ (group.slots[2].button.getBounds(), juce::Rectangle<int> (21, 0, 12, 13));
        }
    }
}

TEST (RadioGroupLayout, AddButtonTakesHalfTheActivePictureAndAtMostTenButtons)
{
    GroupFixture f (0, 2);
    // A 48 by 44 active picture gives a slot of 24 by 22; the default picture's size plays no
    // part.
    f.group.addButton (f.noArchive, solidImage (48, 44, activeFace), solidImage (10, 10, defaultFace), {}, "x");
    EXPECT_EQ (f.group.slots[0].width, 24.0f);
    EXPECT_EQ (f.group.slots[0].height, 22.0f);
    // The new button knows its slot index and reports to the group, which owns it as a visible
    // child.
    EXPECT_EQ (f.button (0).index, 0);
    EXPECT_EQ (f.button (0).delegate, &f.group);
    EXPECT_EQ (f.button (0).getParentComponent(), &f.group);
    EXPECT_TRUE (f.button (0).isVisible());

    // Without an active picture the default one gives the size; without any
    // (no archive) the button still shows its letter at 20 by 20.
    f.group.addButton (f.noArchive, {}, solidImage (30, 36, defaultFace), {}, "");
    // A 30 by 36 default picture gives 15 by 18.
    EXPECT_EQ (f.group.slots[1].width, 15.0f);
    EXPECT_EQ (f.group.slots[1].height, 18.0f);
    // No pictures at all falls back to 20 by 20.
    f.group.addButton (f.noArchive, {}, {}, {}, "");
    EXPECT_EQ (f.group.slots[2].width, 20.0f);
    EXPECT_EQ (f.group.slots[2].height, 20.0f);
    EXPECT_EQ (f.group.numButtons, 3);

    // Ten slots: an eleventh button is refused rather than written past them.
    for (int k = 3; k < 11; ++k)
        f.group.addButton (f.noArchive, {}, {}, {}, "");
    // Eleven additions in total, and the count stops at the limit.
    EXPECT_EQ (f.group.numButtons, MKRadioButtons::maxButtons);
}

TEST (RadioGroupCaptions, CaptionsArePaintedIntoTheBackgroundUnderTheirButtons)
{
    RecordingParameterModel model;
    WidgetSheet sheet (0xffffffff);
    sheet.setSize (200, 80);
    TavlaRadioButtons group;
    auto& archive = testassets::generatedArchive();
    // A horizontal gap of 30 puts button 1 at x = 50 in the group, and the 45-pixel height leaves
    // 25 pixels under the 20-pixel row.
    arrange (group, false, 1, 30, 25);
    group.addButton (archive, solidImage (40, 40, activeFace), solidImage (40, 40, defaultFace), {}, "1/16");
    group.addButton (archive, solidImage (40, 40, activeFace), solidImage (40, 40, defaultFace), {}, "");
    sheet.addAndMakeVisible (group);
    // In sheet coordinates, button 0 covers x 20 to 40 and y 10 to 30; button 1 starts at x 70.
    group.setBounds (20, 10, 70, 45);

    // The caption style a labelled button carries: its kind, offset, font height and colour, as
    // set up by addButton.
    const auto& style = group.slots[0].button.textStyle;
    EXPECT_EQ (style.kind, 2);
    EXPECT_EQ (style.offset, juce::Point<float> (0, -2));
    EXPECT_EQ (style.fontHeight, 24.0f);
    EXPECT_EQ (style.colour, 0xff4a4a4au);
    EXPECT_EQ (group.slots[0].button.label, "1/16");

    // The background layer has twice the sheet's pixels, so row 2 · (10 + 20) = 60 is just under
    // the buttons, and 40 layer pixels span one 20-pixel button.
    sheet.renderBackground();
    const auto& layer = sheet.background.getImage();
    // Dark caption pixels in the 40 x 30 background pixels below button 0, none below button 1.
    auto darkPixelsBelow = [&] (int x0)
    {
        int dark = 0;
        for (int y = 2 * (10 + 20); y < 2 * (10 + 20) + 30; ++y)
            for (int x = x0; x < x0 + 40; ++x)
                dark += layer.getPixelAt (x, y).getBrightness() < 0.5f;
        return dark;
    };
    EXPECT_GT (darkPixelsBelow (2 * 20), 20);
    // Button 1 has an empty label, so nothing dark is drawn under it.
    EXPECT_EQ (darkPixelsBelow (2 * (20 + 50)), 0);

    // The buttons themselves never paint the caption.
    const auto shot = gui::snapshot (group.slots[0].button);
    // Every pixel of the button is its default face, so no caption ink reaches it.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_TRUE (nearColour (shot.getPixelAt (x, y), defaultFace, 3)) << x << "," << y;
}

//==============================================================================
struct ChoiceRecorder : ParameterButton::Delegate
{
    // Each choice the button reports, in order.
    std::vector<int> choices;
    void parameterButtonValueChanged (ParameterButton*, int choice) override { choices.push_back (choice); }
};

TEST (ParameterButton, ValueMapsToOneOfSixChoices)
{
    struct Case { float value; int choice; };
    // The cases round 5 v to the nearest choice with halves going up: 0.19 · 5 = 0.95 gives 1, 0.5
    // · 5 = 2.5 gives 3 and 0.9999 gives 5. Values outside 0 to 5 are held at the ends.
    for (auto c : { Case { 0.19f, 1 }, Case { 0.5f, 3 }, Case { 1.0f, 5 }, Case { 0.0f, 0 }, Case { 0.7f, 4 },
                    Case { 0.8f, 4 }, Case { 0.6f, 3 }, Case { 0.2f, 1 }, Case { 0.9999f, 5 },
                    // Outside 0..1 and NaN still give a picture that exists.
                    Case { -0.5f, 0 }, Case { 1.5f, 5 }, Case { std::numeric_limits<float>::quiet_NaN(), 0 },
                    Case { std::numeric_limits<float>::infinity(), 5 } })
    {
        EXPECT_EQ (ParameterButton::choiceForValue (c.value), c.choice) << c.value;
        ParameterButton button;
        ChoiceRecorder recorder;
        button.buttonDelegate = &recorder;
        // Setting the value reports its choice to the button delegate exactly once.
        button.setValue (c.value);
        EXPECT_EQ (recorder.choices, std::vector<int> { c.choice }) << c.value;
    }
    // Written by a six-button group (k / 5), each value comes back as choice k.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (ParameterButton::choiceForValue ((float) k / 5.0f), k);
}

TEST (ParameterButton, ChoiceRuleDecidesTheChoiceWithinTheSix)
{
    ParameterButton button;
    ChoiceRecorder recorder;
    button.buttonDelegate = &recorder;
    // std::round rounds halves away from zero: 0.5 gives round (2.5) = 3, 0.7 gives 4 and 0.09
    // gives round (0.45) = 0.
    button.choiceRule = [] (float v) { return (int) std::round (5.0f * v); };
    for (float v : { 0.5f, 0.7f, 0.09f })
        button.setValue (v);
    button.choiceRule = [] (float) { return 9; };   // kept within the six
    button.setValue (0.1f);
    EXPECT_EQ (recorder.choices, (std::vector<int> { 3, 4, 0, 5 }));
}

TEST (ParameterButton, FirstRefreshAlwaysReachesItsOwnerAndTheButtonFillsIt)
{
    RecordingParameterModel model;
    juce::Component page;
    ParameterButton button;
    ChoiceRecorder recorder;
    page.addAndMakeVisible (button);
    button.setParameterIndex (29);
    button.setDelegate (&model);
    button.buttonDelegate = &recorder;
    button.setBounds (5, 5, 20, 24);
    // The inner button fills the ParameterButton from its own origin, whatever the outer position
    // is.
    EXPECT_EQ (button.button.getBounds(), juce::Rectangle<int> (0, 0, 20, 24));
    // The value starts at -1, outside 0 to 1, so the first refresh sees a change even when the
    // host holds 0.
    EXPECT_EQ (button.getValue(), -1.0f);
    EXPECT_EQ (button.button.getParentComponent(), &button);

    model.values[29] = 0.0f;
    MKParameterComponent::refreshAll (page);
    EXPECT_EQ (recorder.choices, std::vector<int> { 0 });
    // An unchanged value reaches the owner only once.
    MKParameterComponent::refreshAll (page);   // unchanged: not again
    EXPECT_EQ (recorder.choices.size(), 1u);
    model.values[29] = 0.7f;
    MKParameterComponent::refreshAll (page);
    EXPECT_EQ (recorder.choices, (std::vector<int> { 0, 4 }));
    // Refreshes only read the model; none writes back.
    EXPECT_TRUE (model.calls.empty());
}

// The pointer over a button changes none of the faces: the marked button
// keeps its active face, the others their default face (tabs are the same
// buttons).
TEST (RadioGroup, HoverPlaysNoPartInTheFaces)
{
    GroupFixture f (5, 2);
    // 0.25 · 4 = 1, so button 1 is marked.
    f.refreshFromHost (0.25f);   // button 1 marked
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);
    // Visits an unmarked button first, then the marked one, checking the faces each time.
    for (int k : { 3, 1 })
    {
        mouse.move (gui::centreOf (f.button (k)), &f.button (k));
        ASSERT_TRUE (f.button (k).hover) << k;
        f.expectFaces (1);
    }
}
}
