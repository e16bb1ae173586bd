// The product editor's pages and bindings: every parameter on exactly one
// control, the multi-parameter controls refreshed, the multiplier's and the
// note picker's choices as the engine plays them, the tempo knob's number and
// its greying while the delay follows the host.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"
#include "synth/InstrumentChannel.h"

#include <cmath>
#include <map>

using namespace producttest;

namespace
{
TEST_F (ProductEditor, EveryParameterReachesExactlyOneControl)
{
    TovimbraAudioProcessorEditor editor (*processor);
    std::vector<MKParameterComponent*> controls;
    collectControls (editor, controls);

    const std::map<int, juce::Component*> owner = {
        { 0, &editor.outputKnob }, { 1, &editor.attackVelocitySwitch }, { 2, &editor.highCutVelocitySwitch },
        { 3, &editor.volumeVelocitySwitch }, { 4, &editor.feedbackVelocitySwitch },
        { 5, &editor.ampEnvelope }, { 6, &editor.ampEnvelope }, { 7, &editor.ampEnvelope }, { 8, &editor.ampEnvelope },
        { 9, &editor.carrierPad }, { 10, &editor.carrierPad }, { 11, &editor.modulatorPad }, { 12, &editor.modulatorPad },
        { 13, &editor.modAttackFader }, { 14, &editor.modDecayFader }, { 15, &editor.modSustainFader },
        { 16, &editor.modReleaseFader }, { 17, &editor.feedbackFader }, { 18, &editor.frequencyMultiplier },
        { 19, &editor.wobbleSpeedFader }, { 20, &editor.wobbleDepthFader }, { 21, &editor.highCutFrequencyKnob },
        { 22, &editor.highCutResonanceKnob }, { 23, &editor.chorusKnob }, { 24, &editor.delayTempoKnob },
        { 25, &editor.delayFeedbackKnob }, { 26, &editor.delayHighpassKnob }, { 27, &editor.delayLowpassKnob },
        { 28, &editor.delayMixKnob }, { 29, &editor.delayLengthPicker.button }, { 30, &editor.delaySyncSwitch },
    };

    // Move one parameter at a time and ask every control whether it follows:
    // exactly one must, and it must be the control that shows that parameter.
    for (int index = 0; index < 31; ++index)
    {
        for (int i = 0; i < 31; ++i)
            parameter (i).setValue (0.2f);
        for (auto* control : controls)
            control->updateFromDelegate (false);

        parameter (index).setValue (0.8f);
        std::vector<MKParameterComponent*> following;
        for (auto* control : controls)
            if (control->updateFromDelegate (false))
                following.push_back (control);

        ASSERT_EQ (following.size(), 1u) << "parameter " << index;
        EXPECT_EQ (following.front(), owner.at (index)) << "parameter " << index;
    }

    // The pads and the envelope editor carry -2 and address their own indices.
    for (auto* several : std::initializer_list<MKParameterComponent*> { &editor.carrierPad, &editor.modulatorPad, &editor.ampEnvelope })
        EXPECT_EQ (several->getParameterIndex(), MKParameterComponent::severalParameters);
    EXPECT_EQ (editor.carrierPad.xIndex, 10);
    EXPECT_EQ (editor.carrierPad.yIndex, 9);
    EXPECT_EQ (editor.modulatorPad.xIndex, 12);
    EXPECT_EQ (editor.modulatorPad.yIndex, 11);
}

TEST_F (ProductEditor, PadsAndEnvelopeFollowTheParametersAtTheTimersRefresh)
{
    TovimbraAudioProcessorEditor editor (*processor);
    parameter (10).setValue (0.6f);
    parameter (9).setValue (0.3f);
    parameter (12).setValue (0.1f);
    parameter (7).setValue (0.25f);
    editor.timerCallback();
    EXPECT_FLOAT_EQ (editor.carrierPad.xValue, 0.6f);
    EXPECT_FLOAT_EQ (editor.carrierPad.yValue, 0.3f);
    EXPECT_FLOAT_EQ (editor.modulatorPad.xValue, 0.1f);
    EXPECT_FLOAT_EQ (editor.ampEnvelope.shownValues[2], 0.25f);
}

TEST_F (ProductEditor, ClickingTheMultipliersTwoWritesOneHalfInOneGesture)
{
    EditorInWindow w (*processor);
    auto& two = w.editor.frequencyMultiplier.slots[2].button;
    w.mouse.click (gui::centreOf (two), &two);
    EXPECT_FLOAT_EQ (parameter (18).getValue(), 0.5f);
    const std::vector<std::string> expected = { "begin 18", "value 18", "end 18" };
    EXPECT_EQ (w.host.events, expected);
    EXPECT_TRUE (two.active);
}

TEST_F (ProductEditor, MultiplierOpensOnTheButtonOfTheStoredValue)
{
    parameter (18).setValue (0.0f);
    TovimbraAudioProcessorEditor editor (*processor);
    EXPECT_TRUE (editor.frequencyMultiplier.slots[0].button.active);   // "05"
    for (int k = 1; k < 5; ++k)
        EXPECT_FALSE (editor.frequencyMultiplier.slots[k].button.active);
}

// The engine's own reading, after a block has handed it the parameters (the
// delay length follows the target at once) and two rate changes have brought
// every smoothed value to its target.
struct EngineReading
{
    double ratio;
    int noteLength;
};

EngineReading playAndRead (TovimbraAudioProcessor& processor)
{
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    processor.prepareToPlay (48000.0, 64);
    processor.prepareToPlay (44100.0, 64);
    const auto& channel = processor.getChannel();

    const double bpm = (double) tovimbra::engineValue (24, processor.getParameters()[24]->getValue());
    int noteLength = -1;
    for (int k = 0; k < InstrumentChannel::delayLengthCount; ++k)
        if (channel.delayLine (0).length == InstrumentChannel::delayLengthSamples ((float) k, bpm, channel.engineRate()))
            noteLength = k;
    return { processor.getChannel().voiceParameters().modulatorRatio, noteLength };
}

int markedButton (const MKRadioButtons& group)
{
    for (int k = 0; k < group.numButtons; ++k)
        if (group.slots[k].button.active)
            return k;
    return -1;
}

// Between the buttons (host automation and controllers write any value) the
// multiplier, the note picker closed and open, and both tooltips show what
// the engine plays: the ratio of 5 v truncated, the length of 5 v rounded.
TEST_F (ProductEditor, ChoicesShowWhatTheEnginePlaysForEveryValue)
{
    processor->prepareToPlay (44100.0, 64);
    TovimbraAudioProcessorEditor editor (*processor);
    auto& picker = editor.delayLengthPicker;
    picker.open();   // the panel's choices are refreshed while it is open

    std::vector<float> values;
    for (int i = 0; i <= 400; ++i)
        values.push_back ((float) i / 400.0f);
    for (float v : { 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 0.19999f, 0.2f, 0.7999f, 0.8f, 0.0999f, 0.6999f })
        values.push_back (v);

    for (float v : values)
    {
        parameter (18).setValue (v);
        parameter (29).setValue (v);
        const auto engine = playAndRead (*processor);
        editor.timerCallback();

        static const double buttonRatios[] = { 0.5, 1, 2, 3, 4 };
        const int multiplier = markedButton (editor.frequencyMultiplier);
        ASSERT_GE (multiplier, 0) << v;
        EXPECT_EQ (buttonRatios[multiplier], engine.ratio) << v;
        EXPECT_EQ (editor.getValueText (18), juce::String (engine.ratio, engine.ratio < 1 ? 1 : 0)) << v;

        ASSERT_GE (engine.noteLength, 0) << v;
        EXPECT_EQ (markedButton (picker.choices), engine.noteLength) << v;
        EXPECT_TRUE (picker.button.button.normalImage == picker.offImages[engine.noteLength]) << v;
        EXPECT_EQ (editor.getValueText (29), juce::String (engine.noteLength)) << v;
    }
}

// The cases that differ from the widgets' own rules, spelled out.
TEST_F (ProductEditor, ChoicesBetweenTheButtons)
{
    TovimbraAudioProcessorEditor editor (*processor);
    editor.delayLengthPicker.open();
    struct Case { int index; float value; int marked; const char* text; };
    const Case cases[] = {
        { 18, 0.7f, 3, "3" },      // 3.5: ratio 3 (four buttons' truncation would mark "2")
        { 18, 0.19f, 0, "0.5" },
        { 18, 0.79f, 3, "3" },     // 3.95: still ratio 3
        { 18, 0.8f, 4, "4" },
        { 18, 1.0f, 4, "4" },
        { 29, 0.5f, 3, "3" },      // 2.5 rounds away from zero: "1/8." (the panel alone would mark 2)
        { 29, 0.7f, 4, "4" },      // 3.5: "1/8" (the panel alone would mark 3)
        { 29, 0.09f, 0, "0" },
        { 29, 0.1f, 1, "1" },
    };
    for (const auto& c : cases)
    {
        parameter (c.index).setValue (c.value);
        editor.timerCallback();
        if (c.index == 18)
            EXPECT_EQ (markedButton (editor.frequencyMultiplier), c.marked) << c.value;
        else
        {
            EXPECT_EQ (markedButton (editor.delayLengthPicker.choices), c.marked) << c.value;
            EXPECT_TRUE (editor.delayLengthPicker.button.button.normalImage == editor.delayLengthPicker.offImages[c.marked]);
        }
        EXPECT_EQ (editor.getValueText (c.index), c.text) << c.index << " at " << c.value;
    }
}

// The four velocity switches act only above one half, host sync from one half.
TEST_F (ProductEditor, SwitchesShowWhatTheEnginePlaysAtOneHalf)
{
    TovimbraAudioProcessorEditor editor (*processor);
    struct Case { int index; TavlaCheckbox* box; bool onAtHalf; };
    const Case cases[] = {
        { 1, &editor.attackVelocitySwitch, false }, { 2, &editor.highCutVelocitySwitch, false },
        { 3, &editor.volumeVelocitySwitch, false }, { 4, &editor.feedbackVelocitySwitch, false },
        { 30, &editor.delaySyncSwitch, true },
    };
    for (const auto& c : cases)
    {
        parameter (c.index).setValue (0.5f);
        editor.timerCallback();
        EXPECT_EQ (c.box->switchButton.on, c.onAtHalf) << c.index;
        EXPECT_EQ (editor.getValueText (c.index), c.onAtHalf ? "1" : "0") << c.index;
        parameter (c.index).setValue (0.51f);
        editor.timerCallback();
        EXPECT_TRUE (c.box->switchButton.on) << c.index;
        EXPECT_EQ (editor.getValueText (c.index), "1") << c.index;
    }
}

// The velocity switches' look at one half also holds when the editor opens on it.
TEST_F (ProductEditor, VelocitySwitchOpensOffAtOneHalf)
{
    parameter (1).setValue (0.5f);
    TovimbraAudioProcessorEditor editor (*processor);
    EXPECT_FALSE (editor.attackVelocitySwitch.switchButton.on);
}

TEST_F (ProductEditor, TempoKnobPrintsItsTempo)
{
    struct Case { float value; int bpm; };
    const Case cases[] = { { 0.333f, 120 }, { 0.0f, 60 }, { 1.0f, 240 }, { 0.5f, 150 } };
    for (const auto& c : cases)
        EXPECT_EQ (DelayKnob::bpmFor (c.value), c.bpm) << c.value;

    // The number is drawn over the knob in the caption grey.
    TovimbraAudioProcessorEditor editor (*processor);
    auto& knob = editor.delayTempoKnob;
    knob.setValue (0.333f);
    const auto withNumber = gui::snapshot (knob);
    const auto colour = knob.valueColour;
    knob.valueColour = juce::Colours::transparentBlack;
    const auto without = gui::snapshot (knob);
    knob.valueColour = colour;
    int inked = 0;
    for (int y = 0; y < withNumber.getHeight(); ++y)
        for (int x = 0; x < withNumber.getWidth(); ++x)
            inked += withNumber.getPixelAt (x, y) != without.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (inked, 20);
}

TEST_F (ProductEditor, TempoKnobGreyedAndDeafWhileSyncedToTheHost)
{
    EditorInWindow w (*processor);
    auto& editor = w.editor;
    auto& host = w.host;
    auto& mouse = w.mouse;
    auto& knob = editor.delayTempoKnob;

    parameter (30).setValue (0.5f);
    EXPECT_TRUE (gui::pumpUntil ([&] { return ! knob.isEnabled(); }, 1000));   // the editor's own timer
    EXPECT_NEAR (knob.getAlpha(), 0.6f, 0.01f);
    const float before = parameter (24).getValue();
    mouse.dragFromTo (gui::centreOf (knob), gui::centreOf (knob) - juce::Point<float> (0, 40), 4, &knob);
    mouse.wheel (gui::centreOf (knob), 0.5f, &knob);
    mouse.doubleClick (gui::centreOf (knob), &knob);
    EXPECT_EQ (parameter (24).getValue(), before);
    EXPECT_EQ (host.count ("begin 24"), 0);

    parameter (30).setValue (0.49f);
    editor.timerCallback();
    EXPECT_TRUE (knob.isEnabled());
    EXPECT_FLOAT_EQ (knob.getAlpha(), 1.0f);
    mouse.dragFromTo (gui::centreOf (knob), gui::centreOf (knob) - juce::Point<float> (0, 40), 4, &knob);
    EXPECT_GT (parameter (24).getValue(), before);
    EXPECT_EQ (host.count ("begin 24"), 1);
    EXPECT_EQ (host.count ("end 24"), 1);
}

TEST_F (ProductEditor, TempoKnobGreyedFromTheFirstFrameWhenOpenedSynced)
{
    parameter (30).setValue (1.0f);
    TovimbraAudioProcessorEditor editor (*processor);
    EXPECT_FALSE (editor.delayTempoKnob.isEnabled());
}

TEST_F (ProductEditor, NotePickerOpensAndPicksALength)
{
    EditorInWindow w (*processor);
    auto& editor = w.editor;
    auto& host = w.host;
    auto& mouse = w.mouse;
    auto& picker = editor.delayLengthPicker;

    mouse.click (gui::centreOf (picker.button), &picker.button);
    ASSERT_EQ (picker.getParentComponent(), &editor.getContent());
    auto& sixteenth = picker.choices.slots[5].button;
    mouse.click (gui::centreOf (sixteenth), &sixteenth);
    EXPECT_FLOAT_EQ (parameter (29).getValue(), 1.0f);
    EXPECT_EQ (host.count ("begin 29"), 1);
    EXPECT_EQ (host.count ("end 29"), 1);
    editor.timerCallback();
    EXPECT_TRUE (picker.button.button.normalImage == picker.offImages[5]);
}
}
