// The value tooltip's texts, sample texts and places for the product editor.

#include "TovimbraAudioProcessorEditor.h"
#include "TovimbraDisplayTable.h"

#include "processor/ParameterTable.h"
#include "synth/ParameterChoices.h"
#include "ui/kit/MKValueText.h"

#include <cmath>

using namespace tovimbra;

namespace
{
bool isUnit (const DisplayRow& row, const char* unit)
{
    // A row's unit of "" compares equal only to "", which stands for "no unit".
    return juce::String (row.unit) == unit;
}

bool switchOn (int index, float normalised)
{
    // The sync switch has its own on-rule; the four velocity switches share the other one.
    return index == delaySyncToHost ? delaySyncOn (normalised) : velocitySwitchOn (normalised);
}

juce::String ratioText (double ratio)
{
    // A ratio below 1 shows one decimal (0.5 gives "0.5"); any other ratio is cut to a whole
    // number (2.0 gives "2").
    return ratio < 1.0 ? juce::String (ratio, 1) : juce::String ((int) ratio);
}

// Seconds an envelope stage lasts for its normalised value: the engine takes
// 6 p^3 (attack, decay) or 6 p^2 (release) as the stage value, and a stage
// lasts its square root.
float cubeStageSeconds (float v) { return std::sqrt (6.0f * v * v * v); }
// For example, v = 0.5 gives a release of √(6·0.25) ≈ 1.22 s and an attack or decay of √(6·0.125)
// ≈ 0.87 s; v = 1 gives √6 ≈ 2.45 s for any of the three.
float squareStageSeconds (float v) { return std::sqrt (6.0f * v * v); }
}

float TovimbraAudioProcessorEditor::displayValue (int index, float normalisedValue)
{
    const float v = normalisedValue;
    // These four indices are handled before the range check and the table lookup, so their table
    // ranges are not used here.
    switch (index)
    {
        case adsrAttack:
        case adsrDecay: return cubeStageSeconds (v);
        case adsrRelease: return squareStageSeconds (v);
        case wobbleSpeed: return 5.0f * v;
        default: break;
    }
    if (index < 0 || index >= parameterCount)
        return v;
    const auto& row = displayTable[index];
    const float m = row.minimum + (row.maximum - row.minimum) * v;
    // Percent rows show the mapped value × 100, rounded. For example, delay feedback (0 to 0.9) at
    // v = 0.5 maps to 0.45, which shows as 45.
    return isUnit (row, "%") ? (float) juce::roundToInt (m * 100.0f) : m;
}

juce::String TovimbraAudioProcessorEditor::formatEnvelope (float attackSeconds, float decaySeconds,
                                                           float sustainPercent, float releaseSeconds)
{
    // Each part takes its unit from its own table row (s, s, %, s), so changing a row's unit
    // changes the envelope text too.
    const auto part = [this] (const char* name, float value, int decimals, int row) {
        return juce::String (name) + formatNumber (value, decimals) + displayTable[row].unit;
    };
    return part ("A: ", attackSeconds, 2, adsrAttack) + ", " + part ("D: ", decaySeconds, 2, adsrDecay) + ", "
           + part ("S: ", sustainPercent, 0, adsrSustain) + ", " + part ("R: ", releaseSeconds, 2, adsrRelease);
}

juce::String TovimbraAudioProcessorEditor::getValueText (int index, float normalisedValue)
{
    // Any index outside the table is shown as a plain percentage.
    if (index < 0 || index >= parameterCount)
        return formatPercent (normalisedValue);

    const auto& row = displayTable[index];
    const float v = normalisedValue;
    switch (row.rule)
    {
        case TextRule::envelope:
        {
            // Whichever handle moves, all four values, as they stand now.
            const float attack = ampEnvelope.getValueForParameter (adsrAttack);
            const float decay = ampEnvelope.getValueForParameter (adsrDecay);
            const float sustain = ampEnvelope.getValueForParameter (adsrSustain);
            const float release = ampEnvelope.getValueForParameter (adsrRelease);
            return formatEnvelope (cubeStageSeconds (attack), cubeStageSeconds (decay), displayValue (adsrSustain, sustain),
                                   squareStageSeconds (release));
        }
        case TextRule::carrierPad:
            // Reads both pad parameters, not `v`, and shows each as a normalised percentage, so
            // width shows 0–100% even though its engine range ends at 0.9.
            return formatPercent (parameterValue (osc1Width)) + ", " + formatPercent (parameterValue (osc1Morph));
        case TextRule::modulatorPad:
            return formatPercent (parameterValue (osc2Width)) + ", " + formatPercent (parameterValue (osc2Morph));
        case TextRule::wobbleSpeed:
            return formatHertz (5.0f * v, 2);
        case TextRule::percent:
            return formatPercent (v);
        case TextRule::seconds:
            return formatSeconds (displayValue (index, v));
        case TextRule::hertz:
        {
            const float level = displayValue (index, v);
            // For example, v = 0.5 gives 0.25 × 20000 = 5000 Hz, while v = 0.02 gives 8 Hz, which
            // is raised to 20 Hz.
            return formatHertz (juce::jmax (20.0f, level * level * 20000.0f), row.decimals);
        }
        case TextRule::switchState:
            return formatNumber (switchOn (index, v) ? 1.0f : 0.0f, 0);
        case TextRule::modulatorRatio:
            return ratioText (modulatorRatio (engineValue (index, v)));
        case TextRule::noteLength:
            return formatNumber ((float) delayLengthIndex (engineValue (index, v)), 0);
        case TextRule::number:
            // Falls through to the generic text. For example, delay tempo (60 to 240) at v = 0.5
            // shows "150", with no unit.
            break;
    }
    return formatNumber (displayValue (index, v), row.decimals) + row.unit;
}

juce::String TovimbraAudioProcessorEditor::getTooltipSampleText (int index)
{
    if (index < 0 || index >= parameterCount)
        return getValueText (index, 1.0f);
    const auto rule = displayTable[index].rule;
    // Uses the envelope's top values, v = 1 for each stage: three stages of √6 ≈ 2.45 s and a
    // sustain of 100.
    if (rule == TextRule::envelope)
        return formatEnvelope (std::sqrt (6.0f), std::sqrt (6.0f), 100.0f, std::sqrt (6.0f));
    if (rule == TextRule::carrierPad || rule == TextRule::modulatorPad)
        return "100%, 100%";
    if (rule == TextRule::modulatorRatio)
        return ratioText (modulatorRatios[0]);   // the widest ratio is the smallest
    return getValueText (index, 1.0f);
}

float TovimbraAudioProcessorEditor::getTooltipOffset (juce::Component& control)
{
    // XY pads, knobs and the three wide-layout tall faders have their own offsets; every other
    // control gets 2.
    if (dynamic_cast<TavlaXYPad*> (&control) != nullptr)
        return -8.0f;
    if (dynamic_cast<TavlaKnob*> (&control) != nullptr)
        return 8.0f;
    // The three tall faders of the wide layout let the box overlap their top.
    if (isWide() && (&control == &feedbackFader || &control == &wobbleSpeedFader || &control == &wobbleDepthFader))
        return -8.0f;
    return 2.0f;
}

bool TovimbraAudioProcessorEditor::wantsValueTooltip (int index)
{
    // The tempo knob prints its own number.
    return index != delayTempo;
}
