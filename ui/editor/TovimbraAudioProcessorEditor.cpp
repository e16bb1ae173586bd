/*
 * Builds the instrument's editor: artwork and label styles first, then each control is set up
 * against its parameter index, with this editor as delegate and the shared asset archive, and
 * added to one of three page components. The multiplier, the delay-length picker and the switches
 * take their display rules from the synth's choice functions, so each marks the choice the engine
 * plays. The pages then become tabs hosted in `content`. `setUp` sizes the editor for the wide
 * layout, and one `tick` call sets the tempo knob's enabled state from the sync parameter read
 * through `parameterValue`.
 */
#include "TovimbraAudioProcessorEditor.h"

#include "processor/ParameterTable.h"
#include "processor/TovimbraAudioProcessor.h"
#include "synth/ParameterChoices.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaLabelStyles.h"

using namespace tovimbra;

namespace
{
// The page does not own the control; every control is a member of the editor.
void addToPage (juce::Component& page, juce::Component& control)
{
    page.addAndMakeVisible (control);
}

// Copies the whole style, so a `moveLabel` made before this call would be lost; the feedback
// switch calls `moveLabel` after `setup` for this reason.
void titleWith (MKBackgroundElement& element, const MKTextStyle& style, const juce::String& title)
{
    element.textStyle = style;
    element.label = title;
}

// Adds to the current offset instead of replacing it, so the caption shifts from wherever `setup`
// or `titleWith` left it; for example, the feedback fader's caption ends 6 px below its setup
// position.
void moveLabel (MKBackgroundElement& element, juce::Point<float> by)
{
    element.textStyle.offset += by;
}
}

TovimbraAudioProcessorEditor::TovimbraAudioProcessorEditor (TovimbraAudioProcessor& p)
    : TavlaEditor (p, "appdata/Assets.tva")
{
    background.fillColour = 0xffd3e6f2;
    background.baseImage = getImage ("tovimbra/bg.png");
    titleImage = getImage ("tovimbra/title.png");
    titlePlacement = 5;   // top-right
    // Matches what `layOut(true)` sets, because the editor opens in the wide layout.
    setPresetBarAtTop (false);

    // The offset { 27, 10 } equals the wide layout's `labelOffsetOnly` for the pads and the delay
    // plate, so titles sit the same before and after the first layout.
    const auto titleStyle = semiboldLabelStyle (archive, { 27.0f, 10.0f }, 4);
    // A copy that is then edited, so its kind and offset override what `regularLabelStyle`
    // returned.
    auto relativeStyle = regularLabelStyle (archive, { 0.0f, 0.0f }, 2);
    relativeStyle.kind = 5;
    relativeStyle.offset = { -27.0f, 8.0f };
    const auto multiplierCaptionStyle = regularLabelStyle (archive, { 0.0f, 0.0f }, 0);
    const auto wobbleTitleStyle = semiboldLabelStyle (archive, { 0.0f, 30.0f }, 0);
    const auto highCutTitleStyle = semiboldLabelStyle (archive, { 0.0f, 0.0f }, 0);   // each layout sets kind and offset

    // Carrier page.
    carrierPad.setup (osc1Width, osc1Morph, this, archive, "PWM", "MORPH");
    titleWith (carrierPad, titleStyle, "CARRIER");
    addToPage (carrierPage, carrierPad);

    ampEnvelope.setup (this, archive);
    titleWith (ampEnvelope, titleStyle, "ADSR");
    addToPage (carrierPage, ampEnvelope);

    attackVelocitySwitch.setup (attackVelMod, this, archive, "VEL MOD", 1);
    addToPage (carrierPage, attackVelocitySwitch);

    feedbackFader.setup (modFeedback, this, archive, 0, "FEEDBACK");
    // Applied after `setup`, so the shift starts from the offset `setup` gave the caption.
    moveLabel (feedbackFader, { 0.0f, 6.0f });
    addToPage (carrierPage, feedbackFader);

    feedbackVelocitySwitch.setup (feedbackVelMod, this, archive, "VEL MOD", 2);
    moveLabel (feedbackVelocitySwitch, { 0.0f, 20.0f });
    addToPage (carrierPage, feedbackVelocitySwitch);

    // Modulator page.
    modulatorPad.setup (osc2Width, osc2Morph, this, archive, "PWM", "MORPH");
    titleWith (modulatorPad, titleStyle, "MODULATOR");
    addToPage (modulatorPage, modulatorPad);

    modEnvelopePlate.setup (archive);
    titleWith (modEnvelopePlate, titleStyle, "MOD ADSR");
    addToPage (modulatorPage, modEnvelopePlate);

    // Without a panel, only its caption shows; both layouts give it the same box as the modulator
    // envelope plate, so the caption lies over that plate.
    relativeCaption.showPanel = false;
    titleWith (relativeCaption, relativeStyle, "(relative)");
    addToPage (modulatorPage, relativeCaption);

    // References to the member faders, so one `setup` call in the loop serves all four; the array
    // lives only in the constructor.
    const struct { TavlaSlider& fader; ParameterIndex index; const char* caption; } envelopeFaders[] = {
        { modAttackFader, modAttack, "ATTACK" },
        { modDecayFader, modDecay, "DECAY" },
        { modSustainFader, modSustain, "SUSTAIN" },
        { modReleaseFader, modRelease, "RELEASE" },
    };
    for (const auto& f : envelopeFaders)
    {
        f.fader.setup (f.index, this, archive, 2, f.caption);
        addToPage (modulatorPage, f.fader);
    }

    // Button k writes k / 4; the engine plays the ratio of 5 v truncated
    // (0.5, 1, 2, 3, 4), which marks the button for any value in between.
    frequencyMultiplier.horizontalGap = 0.0f;
    // These grid values equal the wide layout row's `grid (true, 0, 4, 1)`, so the group is
    // already arranged as it will be once the wide layout places it.
    frequencyMultiplier.verticalGap = 4.0f;
    frequencyMultiplier.gridCount = 1;
    frequencyMultiplier.vertical = true;
    frequencyMultiplier.setParameterIndex (modFreqMult);
    frequencyMultiplier.setDelegate (this);
    frequencyMultiplier.mode = 2;
    // Maps any normalised value, including one a host writes between button steps, to the index of
    // the button to mark, through the value the engine reads.
    frequencyMultiplier.choiceRule = [] (float normalised) {
        return modulatorRatioIndex (engineValue (modFreqMult, normalised));
    };
    // Buttons are appended in ratio order, so button k lines up with ratio index k; each name
    // picks an image set in `addValueButton`.
    for (const char* name : { "05", "1", "2", "3", "4" })
        addValueButton (frequencyMultiplier, name);
    titleWith (frequencyMultiplier, multiplierCaptionStyle, "x");
    // Runs after all five buttons exist, so the selection is worked out against the full set.
    frequencyMultiplier.refreshSelection();
    addToPage (modulatorPage, frequencyMultiplier);

    wobblePlate.showPanel = false;
    titleWith (wobblePlate, wobbleTitleStyle, "WOBBLE");
    addToPage (modulatorPage, wobblePlate);

    wobbleSpeedFader.setup (wobbleSpeed, this, archive, 2, "SPEED");
    addToPage (modulatorPage, wobbleSpeedFader);
    wobbleDepthFader.setup (wobbleDepth, this, archive, 2, "DEPTH");
    addToPage (modulatorPage, wobbleDepthFader);

    // Effects and master page.
    highCutPlate.setup (archive);
    highCutPlate.showPanel = false;
    titleWith (highCutPlate, highCutTitleStyle, "LP FILTER");
    addToPage (effectsPage, highCutPlate);

    highCutFrequencyKnob.setup (highcutFreq, this, archive, TavlaKnob::s, 3, "FREQ");
    addToPage (effectsPage, highCutFrequencyKnob);

    highCutResonanceKnob.setup (highcutReso, this, archive, "RESO");
    // Size is chosen apart from `setup`; `place` later re-selects it per layout and keeps the
    // current marks kind.
    highCutResonanceKnob.selectSize (TavlaKnob::s, 3);
    addToPage (effectsPage, highCutResonanceKnob);

    highCutVelocitySwitch.setup (highCutVelMod, this, archive, "VEL MOD", 2);
    moveLabel (highCutVelocitySwitch, { 0.0f, 20.0f });
    addToPage (effectsPage, highCutVelocitySwitch);

    delayPlate.setup (archive);
    titleWith (delayPlate, titleStyle, "DELAY");
    addToPage (effectsPage, delayPlate);

    // The closed button and the panel show the length the engine plays (5 v
    // rounded), for any value a host or a controller writes.
    delayLengthPicker.setup (content, this, archive);
    // Same idea as the multiplier's rule: the button and the panel follow the length the engine
    // plays.
    delayLengthPicker.setChoiceRule ([] (float normalised) {
        return delayLengthIndex (engineValue (delayLength, normalised));
    });
    // Only the picker's button goes on the page; the layout table places
    // `delayLengthPicker.button`, and `place` lays out its choices.
    addToPage (effectsPage, delayLengthPicker.button);

    delaySyncSwitch.setup (delaySyncToHost, this, archive, "SYNC", 2);
    // The sync switch uses the same on-rule that `tick` and the tooltip's `switchOn` use, so the
    // switch, the greyed knob and the text agree.
    delaySyncSwitch.setOnRule (delaySyncOn);
    moveLabel (delaySyncSwitch, { 0.0f, 20.0f });
    addToPage (effectsPage, delaySyncSwitch);

    delayTempoKnob.setup (delayTempo, this, archive, TavlaKnob::s, 3, "BPM");
    // The tempo knob draws its own number; `wantsValueTooltip` turns the tooltip off for its
    // index.
    delayTempoKnob.loadValueFont (archive);
    addToPage (effectsPage, delayTempoKnob);

    delayFeedbackKnob.setup (delayFeedback, this, archive, TavlaKnob::s, 3, "FEEDBACK");
    addToPage (effectsPage, delayFeedbackKnob);

    // Drawn only in the wide layout by `paintBackground`, and skipped if the image did not load.
    feedbackArrows = getImage ("tovimbra/feedback_arrows.png");

    // Index 26 drives the delay path's high-pass, 27 its low-pass.
    delayHighpassKnob.setup (delayLowpassFilter, this, archive, TavlaKnob::xs, 5, "HP");
    addToPage (effectsPage, delayHighpassKnob);
    delayLowpassKnob.setup (delayHighpassFilter, this, archive, TavlaKnob::xs, 5, "LP");
    addToPage (effectsPage, delayLowpassKnob);

    delayMixKnob.setup (delayMix, this, archive, TavlaKnob::s, 3, "MIX");
    addToPage (effectsPage, delayMixKnob);
    chorusKnob.setup (chorus, this, archive, TavlaKnob::s, 3, "CHORUS");
    addToPage (effectsPage, chorusKnob);
    outputKnob.setup (mainVolume, this, archive, TavlaKnob::m, 3, "OUTPUT");
    addToPage (effectsPage, outputKnob);

    volumeVelocitySwitch.setup (volumeVelMod, this, archive, "VEL MOD", 3);
    addToPage (effectsPage, volumeVelocitySwitch);

    // The velocity switches act only above one half: at exactly 0.5 they
    // show off, as the engine plays them.
    for (auto* velocitySwitch : { &attackVelocitySwitch, &feedbackVelocitySwitch, &highCutVelocitySwitch, &volumeVelocitySwitch })
        velocitySwitch->setOnRule (velocitySwitchOn);

    // Set before `addTab`, which hosts the three pages in `content`.
    tabBar.pageHost = &content;
    addTab (carrierPage, "tovimbra/tabbar_carrier");
    addTab (modulatorPage, "tovimbra/tabbar_mod");
    addTab (effectsPage, "tovimbra/tabbar_fx-master");

    // Opens at the wide size, which leads to the wide layout.
    setUp (wideWidth, wideHeight);
    tick();   // the tempo knob as host sync stands now, not one tick later
}

TovimbraAudioProcessorEditor::~TovimbraAudioProcessorEditor() = default;

// For the name "05", for example, the on, off and mouse-down images are `radio_value_05_on.png`,
// `radio_value_05_off.png` and `radio_value_05_mousedown.png`; the button gets an empty caption.
void TovimbraAudioProcessorEditor::addValueButton (TavlaRadioButtons& group, const juce::String& name)
{
    const juce::String base = "radio_value_" + name;
    group.addButton (archive, getImage (base + "_on.png"), getImage (base + "_off.png"),
                     getImage (base + "_mousedown.png"), "");
}

float TovimbraAudioProcessorEditor::parameterValue (int index) const
{
    const auto& parameters = processor.getParameters();
    // Any index outside the processor's parameter list yields 0 instead of indexing past it.
    return index >= 0 && index < parameters.size() ? parameters[index]->getValue() : 0.0f;
}

void TovimbraAudioProcessorEditor::tick()
{
    // The knob is enabled only while sync is off under the same `delaySyncOn` rule the switch
    // shows; this runs at construction and on each later tick.
    setEnabledWithAlpha (delayTempoKnob, ! delaySyncOn (parameterValue (delaySyncToHost)));
}
