// Quick presses in the wide product editor, as a musician's hand lands them:
// on a neighbour a few pixels away, or right after a press that only closed
// the note panel. JUCE counts both as double-clicks; the knob or fader under
// the second press keeps its value. A double-click on the knob itself still
// sets its default.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"

using namespace producttest;

namespace
{
constexpr int mainVolume = 0, volumeVelMod = 3, modAttack = 13;
constexpr int quickly = 80;   // milliseconds from a release to the next press

// Whether the press at a content point reaches that control (or a part of it).
bool lands (ContentComponent& content, juce::Point<float> at, juce::Component& control)
{
    auto* hit = content.getComponentAt (at.roundToInt());
    return hit == &control || control.isParentOf (hit);
}

TEST_F (ProductEditor, AQuickPressBesideTheOutputVelocitySwitchLeavesTheOutputKnob)
{
    // The switch's 32-pixel square (890, 224) ends at x = 921, and the 64-pixel
    // knob begins at 922: 920 lies in the square's margin right of its 14-pixel
    // box (x 899 to 912), where nothing lies beneath.
    const juce::Point<float> onSwitch (920, 240), onKnob (924, 240);
    struct Order { const char* what; bool switchFirst; };
    for (const auto& order : { Order { "switch, then knob", true }, Order { "knob, then switch", false } })
    {
        SCOPED_TRACE (order.what);
        parameter (mainVolume).setValue (0.911f);
        parameter (volumeVelMod).setValue (0.0f);
        const float volume = parameter (mainVolume).getValue();
        EditorInWindow w (*processor);
        auto& content = w.editor.getContent();
        w.editor.timerCallback();
        ASSERT_TRUE (lands (content, onSwitch, w.editor.volumeVelocitySwitch));
        ASSERT_TRUE (lands (content, onKnob, w.editor.outputKnob));

        w.mouse.click (order.switchFirst ? onSwitch : onKnob, &content);
        w.mouse.clickAfter (quickly, order.switchFirst ? onKnob : onSwitch, &content);

        EXPECT_EQ (parameter (mainVolume).getValue(), volume);
        EXPECT_EQ (w.host.count ("value 0"), 0);
        EXPECT_EQ (w.host.count ("begin 0"), 1);
        EXPECT_EQ (w.host.count ("end 0"), 1);
        // The switch toggled once, in one gesture.
        EXPECT_EQ (parameter (volumeVelMod).getValue(), 1.0f);
        EXPECT_EQ (w.host.count ("value 3"), 1);
        EXPECT_EQ (w.host.count ("begin 3"), 1);
        EXPECT_EQ (w.host.count ("end 3"), 1);
    }
}

TEST_F (ProductEditor, APressThatOnlyClosedTheNotePanelLeavesTheFaderBeneath)
{
    parameter (modAttack).setValue (0.765f);
    const float attack = parameter (modAttack).getValue();
    EditorInWindow w (*processor);
    auto& content = w.editor.getContent();
    auto& picker = w.editor.delayLengthPicker;
    w.editor.timerCallback();

    w.mouse.click (gui::centreOf (picker.button), &picker.button);
    ASSERT_TRUE (picker.isOpen());
    const juce::Point<float> onFader (395, 249);   // the MOD ATTACK fader, under the backdrop
    ASSERT_TRUE (lands (content, onFader, picker.plate));
    w.mouse.click (onFader, &content);
    ASSERT_FALSE (picker.isOpen());
    ASSERT_TRUE (lands (content, onFader, w.editor.modAttackFader));
    w.mouse.clickAfter (quickly, onFader, &content);

    EXPECT_EQ (parameter (modAttack).getValue(), attack);
    const std::vector<std::string> pressOnly = { "begin 13", "end 13" };
    EXPECT_EQ (w.host.events, pressOnly);
}

TEST_F (ProductEditor, ADoubleClickOnTheOutputKnobSetsItsDefault)
{
    parameter (mainVolume).setValue (0.911f);
    EditorInWindow w (*processor);
    auto& content = w.editor.getContent();
    w.editor.timerCallback();
    w.mouse.click ({ 924, 240 }, &content);
    w.mouse.clickAfter (quickly, { 926, 241 }, &content);

    EXPECT_FLOAT_EQ (parameter (mainVolume).getValue(), 0.7f);
    const std::vector<std::string> expected = { "begin 0", "end 0", "begin 0", "end 0", "begin 0", "value 0", "end 0" };
    EXPECT_EQ (w.host.events, expected);
}
}
