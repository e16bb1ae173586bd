// The product's value tooltip: texts in each parameter's own unit, the
// envelope's and the pads' texts from several parameters, sample texts wide
// enough for every text, no tooltip for the tempo knob, and the tooltip's
// place per control and layout.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"
#include "processor/ParameterTable.h"
#include "ui/editor/TovimbraDisplayTable.h"
#include "ui/kit/TavlaTooltip.h"

#include <cmath>

using namespace producttest;

namespace
{
TEST_F (ProductEditor, ValueTextsInEachParametersUnit)
{
    TovimbraAudioProcessorEditor editor (*processor);
    struct Case { int index; float value; const char* text; };
    const Case cases[] = {
        { 0, 0.75f, "75%" },
        { 0, 1.0f, "100%" },
        { 1, 0.4f, "0" },
        { 1, 0.6f, "1" },
        { 1, 0.5f, "0" },
        { 13, 0.5f, "1.000 s" },      // 0.01 + 1.98 * 0.5
        { 13, 0.0f, "10.0 ms" },
        { 15, 0.5f, "50%" },
        { 17, 0.2f, "20%" },          // the normalised value, whatever the range
        { 18, 0.0f, "0.5" },          // the frequency ratio the engine plays
        { 18, 0.25f, "1" },
        { 18, 0.5f, "2" },
        { 18, 0.75f, "3" },
        { 18, 1.0f, "4" },
        { 19, 0.5f, "2.50 Hz" },
        { 19, 1.0f, "5.00 Hz" },
        { 21, 0.9f, "16.20 kHz" },
        { 21, 0.01f, "20.00 Hz" },    // 2 Hz raised to the 20 Hz floor
        { 22, 0.1f, "10%" },
        { 24, 0.333f, "120" },
        { 24, 1.0f, "240" },
        { 26, 0.2f, "800 Hz" },
        { 27, 0.8f, "13 kHz" },       // 12.8 kHz without decimals
        { 29, 0.6f, "3" },
        { 30, 1.0f, "1" },
        { 30, 0.0f, "0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (editor.getValueText (c.index, c.value), c.text) << c.index << " at " << c.value;
}

TEST_F (ProductEditor, DisplayTableSpansTheEngineRanges)
{
    for (int index = 0; index < tovimbra::parameterCount; ++index)
    {
        EXPECT_EQ (tovimbra::displayTable[index].minimum, tovimbra::parameterTable[index].engineMinimum) << index;
        EXPECT_EQ (tovimbra::displayTable[index].maximum, tovimbra::parameterTable[index].engineMaximum) << index;
    }
    struct Case { int index; float value; float shown; };
    const Case cases[] = {
        { 5, 0.5f, std::sqrt (6.0f * 0.125f) }, { 8, 0.5f, std::sqrt (6.0f * 0.25f) }, { 19, 0.5f, 2.5f },
        { 7, 0.7f, 70.0f }, { 24, 0.5f, 150.0f }, { 13, 1.0f, 1.99f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (TovimbraAudioProcessorEditor::displayValue (c.index, c.value), c.shown) << c.index;
}

// Whichever handle moves, one text of all four envelope values as they stand.
TEST_F (ProductEditor, EnvelopeTextFromItsFourParameters)
{
    TovimbraAudioProcessorEditor editor (*processor);
    const float defaults[] = { 0.01f, 0.1f, 0.7f, 0.3f };
    for (int i = 0; i < 4; ++i)
        parameter (5 + i).setValue (defaults[i]);
    for (int index = 5; index <= 8; ++index)
        for (float passed : { 0.0f, 0.9f })
            EXPECT_EQ (editor.getValueText (index, passed), "A: 0.00s, D: 0.08s, S: 70%, R: 0.73s") << index;

    parameter (7).setValue (1.0f);
    EXPECT_EQ (editor.getValueText (5), "A: 0.00s, D: 0.08s, S: 100%, R: 0.73s");
    EXPECT_EQ (editor.getTooltipSampleText (6), "A: 2.45s, D: 2.45s, S: 100%, R: 2.45s");
}

TEST_F (ProductEditor, PadTextsNameWidthThenMorph)
{
    TovimbraAudioProcessorEditor editor (*processor);
    parameter (10).setValue (0.5f);
    parameter (9).setValue (0.0f);
    parameter (12).setValue (1.0f);
    parameter (11).setValue (0.25f);
    for (int index : { 9, 10 })
        EXPECT_EQ (editor.getValueText (index, 0.3f), "50%, 0.00%");
    for (int index : { 11, 12 })
        EXPECT_EQ (editor.getValueText (index, 0.3f), "100%, 25%");
    EXPECT_EQ (editor.getTooltipSampleText (11), "100%, 100%");
}

// The editor sizes the box from the sample text (its width plus 6 pixels;
// the editor's tooltip adds 5 more): every text a parameter can show must fit
// into it, or it is cut short with an ellipsis.
TEST_F (ProductEditor, EveryTextFitsTheBoxItsSampleSizes)
{
    TovimbraAudioProcessorEditor editor (*processor);
    const auto& font = editor.getTooltip()->font;
    const auto width = [&] (const juce::String& text) { return font.getStringWidthFloat (text); };

    // Each parameter over its range; the pads' and the envelope's texts come
    // from several parameters, so their partners are swept too.
    const auto partnersOf = [] (int index) -> std::vector<int> {
        if (index == 9 || index == 10) return { 9, 10 };
        if (index == 11 || index == 12) return { 11, 12 };
        if (index >= 5 && index <= 8) return { 5, 6, 7, 8 };
        return { index };
    };
    for (int index = 0; index < 31; ++index)
    {
        if (! editor.wantsValueTooltip (index))
            continue;
        const float box = std::ceil (width (editor.getTooltipSampleText (index))) + 6.0f + (float) TavlaTooltip::extraWidth;
        float widest = 0.0f;
        juce::String widestText;
        const auto partners = partnersOf (index);
        const int steps = partners.size() > 1 ? 40 : 1000;
        for (int step = 0; step <= steps; ++step)
            for (int other = 0; other <= (partners.size() > 1 ? steps : 0); ++other)
            {
                const float v = (float) step / (float) steps, w = (float) other / (float) steps;
                for (int partner : partners)
                    parameter (partner).setValue (partner == index ? v : w);
                const auto text = editor.getValueText (index, v);
                if (width (text) > widest)
                {
                    widest = width (text);
                    widestText = text;
                }
            }
        EXPECT_LE (widest, box) << index << ": \"" << widestText << "\" in a box for \""
                                << editor.getTooltipSampleText (index) << "\"";
    }
}

TEST_F (ProductEditor, OnlyTheTempoKnobShowsNoTooltip)
{
    TovimbraAudioProcessorEditor editor (*processor);
    for (int index = 0; index < 31; ++index)
        EXPECT_EQ (editor.wantsValueTooltip (index), index != 24) << index;

    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);
    auto* tooltip = editor.getTooltip();
    auto& knob = editor.delayTempoKnob;
    mouse.press (gui::centreOf (knob), &knob);
    mouse.drag (gui::centreOf (knob) - juce::Point<float> (0, 20), &knob);
    EXPECT_FALSE (tooltip->fadingIn);
    EXPECT_FALSE (tooltip->isVisible() && tooltip->getAlpha() > 0.0f);
    mouse.release (gui::centreOf (knob) - juce::Point<float> (0, 20), &knob);

    // Any other knob shows its text while dragged.
    auto& mix = editor.delayMixKnob;
    mouse.press (gui::centreOf (mix), &mix);
    mouse.drag (gui::centreOf (mix) - juce::Point<float> (0, 20), &mix);
    EXPECT_TRUE (tooltip->fadingIn);
    EXPECT_EQ (tooltip->text, editor.getValueText (28));
    mouse.release (gui::centreOf (mix) - juce::Point<float> (0, 20), &mix);
}

TEST_F (ProductEditor, TooltipOffsetsPerControlAndLayout)
{
    TovimbraAudioProcessorEditor editor (*processor);
    struct Case { juce::Component* control; float wide, compact; };
    const Case cases[] = {
        { &editor.carrierPad, -8, -8 },         { &editor.modulatorPad, -8, -8 },
        { &editor.outputKnob, 8, 8 },           { &editor.highCutResonanceKnob, 8, 8 },
        { &editor.delayTempoKnob, 8, 8 },       { &editor.feedbackFader, -8, 2 },
        { &editor.wobbleSpeedFader, -8, 2 },    { &editor.wobbleDepthFader, -8, 2 },
        { &editor.modAttackFader, 2, 2 },       { &editor.modReleaseFader, 2, 2 },
        { &editor.attackVelocitySwitch, 2, 2 }, { &editor.frequencyMultiplier, 2, 2 },
        { &editor.ampEnvelope, 2, 2 },          { &editor.delayLengthPicker.choices, 2, 2 },
    };
    for (int width : { 1024, 1000 })
    {
        editor.setSize (width, 335);
        for (const auto& c : cases)
            EXPECT_EQ (editor.getTooltipOffset (*c.control), width > 1000 ? c.wide : c.compact)
                << width << " " << c.control->getBounds().toString();
    }
}

// Dragged in a real window: the wide "FEEDBACK" fader's box overlaps its top
// by 8 pixels; in the compact layout it sits 2 pixels above it.
TEST_F (ProductEditor, TooltipSitsWhereTheLayoutWantsIt)
{
    TovimbraAudioProcessorEditor editor (*processor);
    gui::TestWindow window (editor);
    auto* tooltip = editor.getTooltip();
    auto& fader = editor.feedbackFader;
    for (int width : { 1024, 800 })
    {
        editor.setSize (width, 335);
        gui::MouseDriver mouse (window);
        const auto handle = gui::centreOf (fader);
        mouse.press (handle, &fader);
        mouse.drag (handle - juce::Point<float> (0, 10), &fader);
        ASSERT_EQ (tooltip->getParentComponent(), &editor.getContent());
        EXPECT_EQ (tooltip->getBottom(), fader.getY() + (width > 1000 ? 8 : -2)) << width;
        EXPECT_EQ (tooltip->getHeight(), TavlaTooltip::boxHeight);
        EXPECT_EQ (tooltip->text, editor.getValueText (17));
        mouse.release (handle - juce::Point<float> (0, 10), &fader);
    }
}
}
