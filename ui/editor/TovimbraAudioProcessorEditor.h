#pragma once

#include "DelayKnob.h"
#include "LayoutPlace.h"
#include "ui/kit/ResizeableTavlaKnob.h"
#include "ui/kit/TavlaADSR.h"
#include "ui/kit/TavlaCheckbox.h"
#include "ui/kit/TavlaEditor.h"
#include "ui/kit/TavlaKnob.h"
#include "ui/kit/TavlaPlate.h"
#include "ui/kit/TavlaPopupList.h"
#include "ui/kit/TavlaRadioButtons.h"
#include "ui/kit/TavlaSlider.h"
#include "ui/kit/TavlaXYPad.h"

#include <vector>

class TovimbraAudioProcessor;

// The instrument's own editor: three pages of controls (carrier, modulator,
// effects and master) side by side in the wide layout and as tabs in the
// compact one, every one of the 31 parameters on exactly one control, the
// value tooltip's texts in each parameter's own unit, and the delay tempo
// knob greyed while the delay follows the host's tempo.
class TovimbraAudioProcessorEditor : public TavlaEditor
{
public:
    explicit TovimbraAudioProcessorEditor (TovimbraAudioProcessor& processor);
    ~TovimbraAudioProcessorEditor() override;

    // Greys the tempo knob while host sync is on (every 16 ms).
    void tick() override;

    using TavlaEditor::getValueText;
    juce::String getValueText (int index, float normalisedValue) override;
    juce::String getTooltipSampleText (int index) override;
    float getTooltipOffset (juce::Component& control) override;
    bool wantsValueTooltip (int index) override;

    void layoutLarge() override;
    void layoutSmall() override;
    // The base's artwork, then in the wide layout the rule left of the delay
    // and the feedback arrows behind its knobs.
    void paintBackground (juce::Graphics& g, float width, float height) override;

    // The number a text shows for a normalised value: envelope stage seconds
    // for 5, 6 and 8, hertz for 19, whole percent for "%" rows, else the value
    // over the row's range.
    static float displayValue (int index, float normalisedValue);
    // "A: 0.00s, D: 0.08s, S: 70%, R: 0.73s".
    juce::String formatEnvelope (float attackSeconds, float decaySeconds, float sustainPercent, float releaseSeconds);

    // Appends a multiplier button drawn from "radio_value_<name>_{on,off,mousedown}.png".
    void addValueButton (TavlaRadioButtons& group, const juce::String& name);

    // One control's place in each layout, in the order the layouts place them.
    struct LayoutRow
    {
        juce::Component& control;
        LayoutPlace wide, compact;
    };
    std::vector<LayoutRow> layoutRows();

    // The pages and their controls, in construction order.
    juce::Component carrierPage;
    TavlaXYPad carrierPad;
    TavlaADSR ampEnvelope;
    TavlaCheckbox attackVelocitySwitch;
    TavlaSlider feedbackFader;
    TavlaCheckbox feedbackVelocitySwitch;

    juce::Component modulatorPage;
    TavlaXYPad modulatorPad;
    TavlaRadioButtons frequencyMultiplier;
    TavlaPlate modEnvelopePlate;
    TavlaPlate relativeCaption;
    TavlaSlider modAttackFader, modDecayFader, modSustainFader, modReleaseFader;
    TavlaPlate wobblePlate;
    TavlaSlider wobbleSpeedFader, wobbleDepthFader;

    juce::Component effectsPage;
    TavlaPlate highCutPlate;
    TavlaKnob highCutFrequencyKnob;
    ResizeableTavlaKnob highCutResonanceKnob;
    TavlaCheckbox highCutVelocitySwitch;
    DelayKnob delayTempoKnob;
    TavlaPlate delayPlate;
    TavlaPopupList delayLengthPicker;
    TavlaCheckbox delaySyncSwitch;
    TavlaKnob delayFeedbackKnob, delayHighpassKnob, delayLowpassKnob, delayMixKnob, chorusKnob, outputKnob;
    TavlaCheckbox volumeVelocitySwitch;

    juce::Image feedbackArrows;   // behind the delay feedback knob, wide layout only

private:
    void layOut (bool wide);
    void place (juce::Component& control, const LayoutPlace& where);
    float parameterValue (int index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovimbraAudioProcessorEditor)
};
