// Switch buttons, push buttons and checkboxes in real windows: clicks, presses
// that leave, enablement, the gesture of a toggle and which face is drawn.
#include "GuiTestRig.h"
#include "RecordingParameterModel.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/MKButton.h"
#include "ui/kit/MKCheckbox.h"
#include "ui/kit/MKSwitchButton.h"
#include "ui/kit/TavlaCheckbox.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Each face is a fully opaque colour unlike the others, so one pixel of a snapshot tells exactly
// which picture was drawn and can be compared with plain equality.
const juce::Colour onFace (0xff20c020), offFace (0xffc02020), pressedFace (0xff2020c0);

// Reads the pixel at integer half the width and height. For a 32 by 32 control this is (16, 16),
// inside the 20 by 20 picture that spans (6, 6) to (25, 25).
juce::Colour centrePixel (juce::Component& c)
{
    return gui::snapshot (c).getPixelAt (c.getWidth() / 2, c.getHeight() / 2);
}

// Pictures of 40 by 40 pixels, drawn at 20 by 20 in the middle of the control.
void giveFaces (MKSwitchButton& s, bool withPressedImage = true)
{
    s.onImage = solidImage (40, 40, onFace);
    s.offImage = solidImage (40, 40, offFace);
    // Passing false leaves the pressed picture null, which the switch tests use to reach the
    // dimmed pressed look.
    s.pressedImage = withPressedImage ? solidImage (40, 40, pressedFace) : juce::Image();
}

// A bound checkbox of 32 by 32 in a window, as an editor holds one.
struct CheckboxFixture
{
    // Records every call the checkbox makes on its delegate. The tests read it back through
    // edits(), calls and gesturesBalanced().
    RecordingParameterModel model;
    juce::Component root;
    MKCheckbox checkbox;

    // The default index 4 is the one that the oneGesture (4, ...) expectations and model.values[4]
    // refer to.
    explicit CheckboxFixture (int index = 4)
    {
        root.setSize (100, 60);
        root.addAndMakeVisible (checkbox);
        // At (30, 10) in a 100 by 60 root, the checkbox's centre is (46, 26) in root coordinates.
        // The deletion test presses there directly.
        checkbox.setBounds (30, 10, 32, 32);
        checkbox.setParameterIndex (index);
        // The fixture never refreshes, so every test starts with the value at 0 and the switch
        // off, whatever the model holds.
        checkbox.setDelegate (&model);
        // The faces go on the inner switch button, which draws them, so the checkbox's centre
        // pixel shows the switch's state.
        giveFaces (checkbox.switchButton);
    }
};

//==============================================================================
TEST (Checkbox, EachClickIsOneGestureWritingOneOrZero)
{
    CheckboxFixture f;
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    mouse.click (gui::centreOf (f.checkbox), &f.checkbox);
    // A single click produces one gesture on index 4 carrying 1.0. The checkbox writes exactly 1
    // or 0, never the switch's bool.
    EXPECT_EQ (f.model.edits(), oneGesture (4, 1.0f));
    EXPECT_EQ (f.checkbox.getValue(), 1.0f);
    EXPECT_TRUE (f.checkbox.switchButton.on);
    EXPECT_EQ (centrePixel (f.checkbox), onFace);

    // Clearing the record makes the second click's gesture compare on its own.
    f.model.calls.clear();
    mouse.click (gui::centreOf (f.checkbox), &f.checkbox);
    EXPECT_EQ (f.model.edits(), oneGesture (4, 0.0f));
    EXPECT_EQ (f.checkbox.getValue(), 0.0f);
    EXPECT_EQ (centrePixel (f.checkbox), offFace);

    // The editor's next refresh finds the value it wrote and changes nothing.
    EXPECT_FALSE (f.checkbox.updateFromDelegate (false));
}

TEST (Checkbox, RefreshShowsOnFromOneHalf)
{
    struct Case { float value; bool on; };
    // The default rule shows on from 0.5 upwards. So 0.5, 0.75 and 1.0 show on, and 0.4999 and
    // 0.0001 show off. getValue keeps the raw value rather than 0 or 1.
    for (auto c : { Case { 0.5f, true }, Case { 0.4999f, false }, Case { 1.0f, true },
                    Case { 0.0001f, false }, Case { 0.75f, true } })
    {
        CheckboxFixture f;
        f.model.values[4] = c.value;
        // refreshAll starts from the root. The checkbox below it reads model.values[4] through its
        // delegate and index.
        MKParameterComponent::refreshAll (f.root);
        EXPECT_EQ (f.checkbox.getValue(), c.value);
        EXPECT_EQ (f.checkbox.switchButton.on, c.on) << c.value;
        EXPECT_EQ (centrePixel (f.checkbox), c.on ? onFace : offFace) << c.value;
        EXPECT_TRUE (f.model.calls.empty());   // a refresh never writes back
    }
}

TEST (Checkbox, OnRuleDecidesWhatShowsOn)
{
    CheckboxFixture f;
    f.model.values[4] = 0.5f;
    // The rule replaces the default test with a strict greater-than, so 0.5, which showed on
    // before, now shows off.
    f.checkbox.setOnRule ([] (float v) { return v > 0.5f; });
    EXPECT_FALSE (f.checkbox.switchButton.on);   // shown by the rule at once
    struct Case { float value; bool on; };
    // The cases sit on either side of the new boundary: 0.5 shows off and 0.5001 shows on.
    for (auto c : { Case { 0.75f, true }, Case { 0.5f, false }, Case { 0.5001f, true }, Case { 0.0f, false } })
    {
        f.model.values[4] = c.value;
        MKParameterComponent::refreshAll (f.root);
        EXPECT_EQ (f.checkbox.switchButton.on, c.on) << c.value;
        EXPECT_EQ (centrePixel (f.checkbox), c.on ? onFace : offFace) << c.value;
    }
}

TEST (Checkbox, ValueStoredWithoutRepaintLeavesTheSwitchAsItWas)
{
    CheckboxFixture f;
    // Storing without repaint updates the value but not the switch. The next setValue with the
    // same 0.8 finds no change, so the switch stays off. Only the later, different 0.9 moves it.
    f.checkbox.setValue (0.8f, false);
    EXPECT_EQ (f.checkbox.getValue(), 0.8f);
    EXPECT_FALSE (f.checkbox.switchButton.on);

    f.checkbox.setValue (0.8f);   // already held: nothing happens
    EXPECT_FALSE (f.checkbox.switchButton.on);

    f.checkbox.setValueForParameter (17, 0.9f);   // the index is ignored
    EXPECT_TRUE (f.checkbox.switchButton.on);
    EXPECT_EQ (f.checkbox.getValue(), 0.9f);
}

TEST (Checkbox, PressThatLeavesTogglesNothingUnlessReleasedOnTheFarEdge)
{
    // The release decides: a point still within 0 to 32 on both axes, the far edges included,
    // counts as a click. Points outside by as little as half a pixel do not.
    struct Case { juce::Point<float> release; bool toggles; };
    // Release points in the checkbox's coordinates (32 by 32).
    for (auto c : { Case { { 40.0f, 16.0f }, false }, Case { { 16.0f, -1.0f }, false },
                    Case { { -0.5f, 16.0f }, false }, Case { { 16.0f, 32.5f }, false },
                    Case { { 32.0f, 32.0f }, true }, Case { { 0.0f, 0.0f }, true },
                    Case { { 32.0f, 5.0f }, true } })
    {
        CheckboxFixture f;
        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);

        mouse.press (gui::centreOf (f.checkbox), &f.checkbox);
        EXPECT_TRUE (f.checkbox.switchButton.pressed);
        // The pressed picture shows as soon as the button goes down, before the release decides
        // anything.
        EXPECT_EQ (centrePixel (f.checkbox), pressedFace);
        // The drag is sent before the release so the control sees the pointer move to the release
        // point first.
        mouse.drag (c.release, &f.checkbox);
        mouse.release (c.release, &f.checkbox);

        EXPECT_FALSE (f.checkbox.switchButton.pressed);
        EXPECT_EQ (f.checkbox.switchButton.on, c.toggles) << c.release.toString();
        EXPECT_EQ (centrePixel (f.checkbox), c.toggles ? onFace : offFace) << c.release.toString();
        if (c.toggles)
            EXPECT_EQ (f.model.edits(), oneGesture (4, 1.0f));
        else
            EXPECT_TRUE (f.model.edits().empty()) << c.release.toString();
    }
}

TEST (Checkbox, DisabledCheckboxWritesNothing)
{
    // Disabled itself, or through a disabled parent (the page it sits on).
    for (bool parentDisabled : { false, true })
    {
        CheckboxFixture f;
        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);
        // Disabling the parent page blocks clicks the same way as disabling the checkbox itself.
        // Either way the value stays 0 and the off face stays.
        if (parentDisabled)
            f.root.setEnabled (false);
        else
            f.checkbox.setEnabled (false);

        mouse.click (gui::centreOf (f.checkbox), &f.checkbox);
        EXPECT_TRUE (f.model.edits().empty());
        EXPECT_FALSE (f.checkbox.switchButton.on);
        EXPECT_EQ (f.checkbox.getValue(), 0.0f);
        EXPECT_EQ (centrePixel (f.checkbox), offFace);
    }
}

TEST (Checkbox, DisabledWhilePressedLeavesNoGestureOpen)
{
    CheckboxFixture f;
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    mouse.press (gui::centreOf (f.checkbox), &f.checkbox);
    f.checkbox.setEnabled (false);
    // Disabled between press and release, the click writes nothing, and the model's balance check
    // must still pass.
    mouse.release (gui::centreOf (f.checkbox), &f.checkbox);

    EXPECT_TRUE (f.model.edits().empty());
    EXPECT_TRUE (f.model.gesturesBalanced());
    EXPECT_FALSE (f.checkbox.switchButton.pressed);
    EXPECT_EQ (centrePixel (f.checkbox), offFace);

    // Enabled again, it works as before.
    f.checkbox.setEnabled (true);
    // Re-enabling restores normal behaviour, so disabling mid-press leaves no stuck state behind.
    mouse.click (gui::centreOf (f.checkbox), &f.checkbox);
    EXPECT_EQ (f.model.edits(), oneGesture (4, 1.0f));
}

TEST (Checkbox, DeletedWhilePressedLeavesNoGestureOpen)
{
    RecordingParameterModel model;
    juce::Component root;
    root.setSize (100, 60);
    auto checkbox = std::make_unique<MKCheckbox>();
    root.addAndMakeVisible (*checkbox);
    checkbox->setBounds (30, 10, 32, 32);
    checkbox->setParameterIndex (1);
    checkbox->setDelegate (&model);

    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);
    // The press is at the checkbox's centre in root coordinates. The rest of the mouse sequence
    // targets the root, because the checkbox is destroyed in between.
    mouse.press ({ 46, 26 }, &root);
    // The control is deleted while still pressed. Nothing may be written for it, and the model's
    // balance check must still pass.
    checkbox.reset();
    mouse.drag ({ 47, 26 }, &root);
    mouse.release ({ 47, 26 }, &root);

    EXPECT_TRUE (model.edits().empty());
    EXPECT_TRUE (model.gesturesBalanced());
}

TEST (Checkbox, HoverIsReportedOncePerVisitThoughTheSwitchTakesThePointer)
{
    CheckboxFixture f;
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    // (5, 5) in the root lies outside the checkbox. The next moves are in checkbox coordinates,
    // where the inner switch receives the pointer.
    mouse.move ({ 5, 5 }, &f.root);
    mouse.move ({ 10, 10 }, &f.checkbox);
    mouse.move ({ 20, 20 }, &f.checkbox);
    mouse.click ({ 20, 20 }, &f.checkbox);
    mouse.move ({ 90, 50 }, &f.root);

    // Moving across the child switch produces no second hoverStarted. The click's start, value 1.0
    // and end fall inside one hover. Leaving to (90, 50) ends the hover once.
    const std::vector<ModelCall> expected = { { "hoverStarted", 4 }, { "start", 4 }, { "value", 4, 1.0f },
                                              { "end", 4 }, { "hoverEnded", 4 } };
    EXPECT_EQ (f.model.calls, expected);
}

//==============================================================================
TEST (SwitchButton, ToggleGoesToTheDelegateThenToTheCallback)
{
    struct Listener : MKSwitchButton::Delegate
    {
        std::vector<std::string>* log = nullptr;
        // Logs from the delegate hook so the order against onChange can be checked.
        void switchChanged (MKSwitchButton*, bool on) override { log->push_back (on ? "delegate on" : "delegate off"); }
    };
    std::vector<std::string> log;
    Listener listener;
    listener.log = &log;

    MKSwitchButton button;
    button.setSize (40, 20);
    button.delegate = &listener;
    // The callback also checks that it is given the switch itself as the source.
    button.onChange = [&] (MKSwitchButton* source, bool on)
    {
        EXPECT_EQ (source, &button);
        log.push_back (on ? "callback on" : "callback off");
    };

    gui::TestWindow window (button);
    gui::MouseDriver mouse (window);
    mouse.click ({ 20, 10 }, &button);
    mouse.click ({ 20, 10 }, &button);

    // Two clicks toggle on, then off. Each time the delegate runs before the callback.
    const std::vector<std::string> expected = { "delegate on", "callback on", "delegate off", "callback off" };
    EXPECT_EQ (log, expected);
}

TEST (SwitchButton, DelegateThatDeletesTheSwitchEndsTheClick)
{
    juce::Component root;
    root.setSize (60, 30);
    auto button = std::make_unique<MKSwitchButton>();
    root.addAndMakeVisible (*button);
    button->setBounds (0, 0, 40, 20);

    struct Deleter : MKSwitchButton::Delegate
    {
        std::unique_ptr<MKSwitchButton>* owner = nullptr;
        // Resetting the owner destroys the switch from inside its own delegate call.
        void switchChanged (MKSwitchButton*, bool) override { owner->reset(); }
    } deleter;
    deleter.owner = &button;
    button->delegate = &deleter;
    bool callbackRan = false;
    button->onChange = [&] (MKSwitchButton*, bool) { callbackRan = true; };

    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);
    // (20, 10) in the root falls on the switch at (0, 0, 40, 20). After the delegate deletes it,
    // the click must end there, so onChange never runs.
    mouse.click ({ 20, 10 }, &root);
    EXPECT_EQ (button, nullptr);
    EXPECT_FALSE (callbackRan);
}

TEST (SwitchButton, PressedFaceIsThePressedPictureOrTheCurrentOneDimmed)
{
    MKSwitchButton button;
    button.setSize (32, 32);
    giveFaces (button, false);
    gui::TestWindow window (button);
    gui::MouseDriver mouse (window);

    mouse.press ({ 16, 16 }, &button);
    const auto dimmed = centrePixel (button);
    // With no pressed picture, pressing draws the current face, off, at 0.8 opacity. nearColour
    // allows for rounding.
    EXPECT_TRUE (nearColour (dimmed, offFace.withAlpha (0.8f)));   // the off picture at opacity 0.8
    mouse.release ({ 16, 16 }, &button);
    // The release toggles the switch, so the on face now shows.
    EXPECT_EQ (centrePixel (button), onFace);

    // Pictures are drawn at half their pixel size, centred: 20 by 20 from (6, 6).
    const auto shot = gui::snapshot (button);
    // 40 pixel pictures are drawn at 20 by 20 in a 32 by 32 switch, from 32 / 2 - 10 = 6 to 25
    // inclusive. Columns 5 and 26 stay transparent.
    EXPECT_EQ (shot.getPixelAt (6, 6), onFace);
    EXPECT_EQ (shot.getPixelAt (25, 25), onFace);
    EXPECT_EQ (shot.getPixelAt (5, 16).getAlpha(), 0);
    EXPECT_EQ (shot.getPixelAt (26, 16).getAlpha(), 0);

    // Without an off picture it falls back to its own box, whatever else it has.
    button.offImage = {};
    // The repaint makes the next snapshot show the fallback box, as the off picture is now null.
    button.repaint();
    // (16, 3) lies near the top edge, inside the fallback box and away from its text.
    EXPECT_TRUE (nearColour (gui::snapshot (button).getPixelAt (16, 3), juce::Colour (0xa0222222)));
}

TEST (SwitchButton, WithoutImagesSaysOffInADarkBoxThenOn)
{
    MKSwitchButton button;
    button.setSize (60, 24);
    gui::TestWindow window (button);
    gui::MouseDriver mouse (window);

    const auto off = gui::snapshot (button);
    // The box colour at (5, 3) is the same whether off or on. Only the word inside it differs.
    EXPECT_TRUE (nearColour (off.getPixelAt (5, 3), juce::Colour (0xa0222222)));
    mouse.click ({ 30, 12 }, &button);
    EXPECT_TRUE (button.on);
    const auto on = gui::snapshot (button);
    EXPECT_TRUE (nearColour (on.getPixelAt (5, 3), juce::Colour (0xa0222222)));

    // The words differ: "Off" is wider than "On", and the text is light.
    auto lightColumns = [] (const juce::Image& image)
    {
        // Counts columns holding any pixel brighter than 0.6. This measures the width of the light
        // text.
        int columns = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                {
                    ++columns;
                    // The break counts a column once, however many light pixels it holds.
                    break;
                }
        return columns;
    };
    EXPECT_GT (lightColumns (off), lightColumns (on));
    EXPECT_GT (lightColumns (on), 5);
}

//==============================================================================
struct ClickCounter : MKButton::Delegate
{
    int clicks = 0;
    // Counts delegate calls. The onClick callback reads the count at the moment it runs, which
    // shows the order.
    void buttonClicked (MKButton*) override { ++clicks; }
};

struct ButtonFixture
{
    juce::Component root;
    MKButton button;
    ClickCounter counter;

    ButtonFixture()
    {
        root.setSize (80, 40);
        root.addAndMakeVisible (button);
        button.setBounds (10, 5, 40, 30);
        // The 40 pixel pictures are shown at a display size of 20 by 20, centred in the 40 by 30
        // button.
        button.setImages (solidImage (40, 40, offFace), 20.0f, 20.0f, &counter, solidImage (40, 40, pressedFace));
    }
};

TEST (Button, ClickGoesToTheDelegateThenToTheCallbackOnlyWhenReleasedInside)
{
    ButtonFixture f;
    std::vector<std::string> order;
    // Recording the counter inside the callback shows the delegate had already counted the click:
    // "callback after 1".
    f.button.onClick = [&] (MKButton*) { order.push_back ("callback after " + std::to_string (f.counter.clicks)); };
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    mouse.press (gui::centreOf (f.button), &f.button);
    EXPECT_EQ (centrePixel (f.button), pressedFace);
    mouse.release (gui::centreOf (f.button), &f.button);
    EXPECT_EQ (f.counter.clicks, 1);
    EXPECT_EQ (order, std::vector<std::string> { "callback after 1" });
    EXPECT_EQ (centrePixel (f.button), offFace);

    mouse.press (gui::centreOf (f.button), &f.button);
    // The button spans x 10 to 50 in the root, so (70, 20) is outside. Releasing there gives no
    // click and clears the pressed state.
    mouse.drag ({ 70, 20 }, &f.root);
    mouse.release ({ 70, 20 }, &f.root);
    EXPECT_EQ (f.counter.clicks, 1);
    EXPECT_FALSE (f.button.pressed);

    // The far edges still count.
    mouse.press (gui::centreOf (f.button), &f.button);
    // (40, 30) is the button's own width and height, the far corner, and it still counts as
    // inside.
    mouse.release ({ 40, 30 }, &f.button);
    EXPECT_EQ (f.counter.clicks, 2);
}

TEST (Button, PicturesAtTheirDisplaySizeAndThePressedLookWithoutAPressedPicture)
{
    ButtonFixture f;
    // Both the flag and the picture are cleared, so pressing falls back to the dimmed normal face.
    f.button.hasPressedImage = false;
    f.button.pressedImage = {};
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    // 20 by 20 centred in 40 by 30: from (10, 5).
    auto shot = gui::snapshot (f.button);
    // 20 by 20 centred in 40 by 30 covers (10, 5) to (29, 24). Columns 9 and 30 are transparent.
    EXPECT_EQ (shot.getPixelAt (10, 5), offFace);
    EXPECT_EQ (shot.getPixelAt (29, 24), offFace);
    EXPECT_EQ (shot.getPixelAt (9, 15).getAlpha(), 0);
    EXPECT_EQ (shot.getPixelAt (30, 15).getAlpha(), 0);

    mouse.press (gui::centreOf (f.button), &f.button);
    // The dimmed face is drawn at opacity 0.8: 0.8 × 255 ≈ 204.
    EXPECT_NEAR (centrePixel (f.button).getAlpha(), 204, 2);
    mouse.release (gui::centreOf (f.button), &f.button);
}

TEST (Button, SetImagesKeepsAnEarlierPressedPicture)
{
    MKButton button;
    ClickCounter counter;
    button.setImages (solidImage (8, 8, offFace), 4, 4, &counter, solidImage (8, 8, pressedFace));
    // A null pressed picture in the second call keeps the first one and its flag. The normal
    // picture, display size and delegate, here null, are replaced.
    button.setImages (solidImage (8, 8, onFace), 6, 6, nullptr, juce::Image());
    EXPECT_TRUE (button.hasPressedImage);
    EXPECT_EQ (button.pressedImage.getPixelAt (0, 0), pressedFace);
    EXPECT_EQ (button.normalImage.getPixelAt (0, 0), onFace);
    EXPECT_EQ (button.displayWidth, 6.0f);
    EXPECT_EQ (button.delegate, nullptr);
}

TEST (Button, UnclickableOrDisabledButtonIgnoresTheMouse)
{
    enum class Off { unclickable, disabled, parentDisabled };
    for (auto how : { Off::unclickable, Off::disabled, Off::parentDisabled })
    {
        ButtonFixture f;
        bool callbackRan = false;
        f.button.onClick = [&] (MKButton*) { callbackRan = true; };
        // An unclickable button still draws, at opacity 0.3 (0.3 × 255 ≈ 77). A disabled button,
        // directly or through its parent, draws its normal face.
        if (how == Off::unclickable)
            f.button.clickable = false;
        else if (how == Off::disabled)
            f.button.setEnabled (false);
        else
            f.root.setEnabled (false);

        gui::TestWindow window (f.root);
        gui::MouseDriver mouse (window);
        mouse.press (gui::centreOf (f.button), &f.button);
        EXPECT_FALSE (f.button.pressed);
        mouse.release (gui::centreOf (f.button), &f.button);
        EXPECT_EQ (f.counter.clicks, 0);
        EXPECT_FALSE (callbackRan);

        const auto face = centrePixel (f.button);
        if (how == Off::unclickable)
            EXPECT_NEAR (face.getAlpha(), 77, 2);   // opacity 0.3
        else
            EXPECT_EQ (face, offFace);
    }
}

TEST (Button, DisabledWhilePressedEndsItsPressedLookAndClicksNothing)
{
    ButtonFixture f;
    gui::TestWindow window (f.root);
    gui::MouseDriver mouse (window);

    mouse.press (gui::centreOf (f.button), &f.button);
    // Disabling mid-press must end the pressed look as well as cancel the click.
    f.button.setEnabled (false);
    mouse.release (gui::centreOf (f.button), &f.button);
    EXPECT_EQ (f.counter.clicks, 0);
    EXPECT_FALSE (f.button.pressed);
    EXPECT_EQ (centrePixel (f.button), offFace);
}

TEST (Button, FallbackBoxDarkensWhilePressedAndDimsWhenUnclickable)
{
    MKButton button;
    button.setSize (60, 24);
    gui::TestWindow window (button);
    gui::MouseDriver mouse (window);

    EXPECT_TRUE (nearColour (gui::snapshot (button).getPixelAt (5, 3), juce::Colour (0xa0222222)));
    mouse.press ({ 30, 12 }, &button);
    // While pressed, the fallback box's alpha drops from 0xa0 to 0x80.
    EXPECT_TRUE (nearColour (gui::snapshot (button).getPixelAt (5, 3), juce::Colour (0x80222222)));
    mouse.release ({ 30, 12 }, &button);

    button.clickable = false;
    // When unclickable, the box is drawn at opacity 0.3: 0xa0 × 0.3 = 48.
    EXPECT_NEAR (gui::snapshot (button).getPixelAt (5, 3).getAlpha(), 0xa0 * 0.3, 2);

    button.clickable = true;
    button.showText = false;
    const auto plain = gui::snapshot (button);
    // With showText off, the middle row from x 4 to 55 is box colour throughout, so no caption is
    // drawn.
    for (int x = 4; x < 56; ++x)
        ASSERT_TRUE (nearColour (plain.getPixelAt (x, 12), juce::Colour (0xa0222222))) << x;
}

//==============================================================================
TEST (TavlaCheckbox, SetupTakesTheArchivePicturesTheStateAndTheCaption)
{
    struct Case { int kind; juce::Point<float> offset; };
    // Each caption kind fixes an offset: 1 gives (10, 0), 3 gives (-10, 0), 2 gives (0, -10), and
    // 0 and 5 give (0, 0).
    for (auto c : { Case { 1, { 10, 0 } }, Case { 3, { -10, 0 } }, Case { 2, { 0, -10 } }, Case { 0, { 0, 0 } },
                    Case { 5, { 0, 0 } } })
    {
        RecordingParameterModel model;
        model.values[30] = 0.5f;
        TavlaCheckbox checkbox;
        checkbox.setup (30, &model, testassets::generatedArchive(), "SYNC", c.kind);

        EXPECT_TRUE (checkbox.switchButton.onImage.isValid());
        EXPECT_TRUE (checkbox.switchButton.offImage.isValid());
        EXPECT_TRUE (checkbox.switchButton.pressedImage.isValid());
        // Setup sets the switch from the model's 0.5, which shows on. It still leaves the stored
        // value at 0 and writes nothing back.
        EXPECT_TRUE (checkbox.switchButton.on);
        EXPECT_EQ (checkbox.switchButton.getParentComponent(), &checkbox);
        EXPECT_TRUE (checkbox.switchButton.isVisible());
        EXPECT_EQ (checkbox.getValue(), 0.0f);   // until the first refresh
        EXPECT_EQ (checkbox.getParameterIndex(), 30);
        EXPECT_EQ (checkbox.getDelegate(), &model);
        EXPECT_EQ (checkbox.label, "SYNC");
        EXPECT_FALSE (checkbox.image.isValid());
        EXPECT_EQ (checkbox.textStyle.kind, c.kind);
        EXPECT_EQ (checkbox.textStyle.offset, c.offset);
        EXPECT_EQ (checkbox.textStyle.fontHeight, 24.0f);
        EXPECT_EQ (checkbox.textStyle.colour, 0xff4a4a4au);
        EXPECT_TRUE (model.calls.empty());
    }
}

TEST (TavlaCheckbox, MissingArchiveGivesTheFallbackBoxAndAWorkingControl)
{
    // With the default-constructed archive, the switch has no pictures and draws its fallback box.
    MKAssetArchive missing;   // no archive: every image null, every font the default
    RecordingParameterModel model;
    juce::Component root;
    root.setSize (80, 60);
    TavlaCheckbox checkbox;
    checkbox.setup (2, &model, missing, "VEL MOD", 2);
    root.addAndMakeVisible (checkbox);
    // placeAt (20, 20) gives the box (12, 12, 32, 32), so the click lands on a 32 by 32 control.
    checkbox.placeAt (20, 20);

    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);
    EXPECT_TRUE (nearColour (gui::snapshot (checkbox).getPixelAt (16, 3), juce::Colour (0xa0222222)));
    mouse.click (gui::centreOf (checkbox), &checkbox);
    EXPECT_EQ (model.edits(), oneGesture (2, 1.0f));
}

TEST (TavlaCheckbox, PlaceAtMakesTheBoxAndFixesTheLabelOffsetAtTheFirstCall)
{
    struct Case { juce::Point<float> before, after; };
    for (auto c : { Case { { 10, 0 }, { -6, 0 } }, Case { { 0, -10 }, { 0, 6 } }, Case { { -10, 0 }, { 6, 0 } },
                    Case { { 0, 10 }, { 0, -6 } }, Case { { 0, 0 }, { 0, 0 } }, Case { { 20, -30 }, { 4, -14 } } })
    {
        TavlaCheckbox checkbox;
        checkbox.textStyle.offset = c.before;
        checkbox.placeAt (100, 50);
        // placeAt (x, y) puts a 32 by 32 box at (x - 8, y - 8): (100, 50) gives (92, 42). The
        // switch fills it from (0, 0).
        EXPECT_EQ (checkbox.getBounds(), juce::Rectangle<int> (92, 42, 32, 32));
        EXPECT_EQ (checkbox.switchButton.getBounds(), juce::Rectangle<int> (0, 0, 32, 32));
        EXPECT_EQ (checkbox.firstLabelOffset, c.before);
        EXPECT_EQ (checkbox.textStyle.offset, c.after);
        EXPECT_TRUE (checkbox.labelOffsetAdjusted);

        // A later offset is replaced by the one fixed at the first call.
        checkbox.textStyle.offset = { 0, 14 };
        // Each later call recomputes the offset from firstLabelOffset, so the { 0, 14 } set
        // meanwhile is overwritten. Only the box moves, to (12, 22).
        checkbox.placeAt (20, 30);
        EXPECT_EQ (checkbox.textStyle.offset, c.after);
        EXPECT_EQ (checkbox.firstLabelOffset, c.before);
        EXPECT_EQ (checkbox.getBounds(), juce::Rectangle<int> (12, 22, 32, 32));
    }
}

TEST (TavlaCheckbox, PlacedLabelOffsetMovesSixteenTowardsZero)
{
    struct Case { juce::Point<float> given, placed; };
    // Each non-zero coordinate moves 16 towards zero and may cross it: 10 gives -6, -10 gives 6,
    // 14 gives -2, and 20 gives 4. Zero stays zero.
    for (auto c : { Case { { 10, 0 }, { -6, 0 } }, Case { { 0, -10 }, { 0, 6 } }, Case { { 0, 14 }, { 0, -2 } },
                    Case { { -10, 20 }, { 6, 4 } }, Case { { 0, 0 }, { 0, 0 } } })
        EXPECT_EQ (TavlaCheckbox::placedLabelOffset (c.given), c.placed) << c.given.toString();
}

TEST (TavlaCheckbox, PicturesCentreOnThePlacedPoint)
{
    juce::Component root;
    root.setSize (200, 100);
    TavlaCheckbox checkbox;
    root.addAndMakeVisible (checkbox);
    giveFaces (checkbox.switchButton);
    checkbox.placeAt (100, 50);

    // The box sits at (92, 42). Its 20 by 20 picture starts 6 pixels in, covering (98, 48) to
    // (117, 67) in the root. Columns 97 and 118 are empty.
    const auto shot = gui::snapshot (root);
    // 20 by 20 around (108, 58).
    EXPECT_EQ (shot.getPixelAt (98, 48), offFace);
    EXPECT_EQ (shot.getPixelAt (117, 67), offFace);
    EXPECT_EQ (shot.getPixelAt (97, 58).getAlpha(), 0);
    EXPECT_EQ (shot.getPixelAt (118, 58).getAlpha(), 0);
}
}
