#pragma once

#include "synth/AdsrEnvelope.h"
#include "synth/BilinearPair.h"
#include "synth/ChorusLine.h"
#include "synth/DelayHighpass.h"
#include "synth/DelayLine.h"
#include "synth/ResonantLowpass.h"
#include "synth/SineTable.h"
#include "synth/SynthBase.h"
#include "synth/ParameterChoices.h"
#include "synth/VoiceLanes.h"

#include <limits>

class InstrumentVoice;

// The product's synth channel: 31 parameters, 24 instrument voices, the event
// handlers and the effects stage (delay, chorus, main volume). Everything runs
// at the engine rate, twice the host rate once the processor has prepared it.
class InstrumentChannel final : public SynthBase::Channel
{
public:
    static constexpr int voiceCount = 24;
    static constexpr int delayLengthCount = tovimbra::delayLengthChoices;

    // The lock guards the event queue; the processor passes its audio-callback
    // lock function with itself as user data. initialSampleRate is the engine
    // rate in Hz (the processor builds the channel at 88200).
    InstrumentChannel (SynthBase::LockCallback lock, void* lockUserData, float initialSampleRate);
    ~InstrumentChannel() override;

    double pitchBend() override { return pitchBendValue; }
    double modWheel() override { return modWheelValue; }
    double pitchBendNow() const { return pitchBendValue; }  // -1..1
    double modWheelNow() const { return modWheelValue; }    // 0..1
    void noteOn (int midiChannel, int note, float velocity, int time, bool alreadyLocked) override;
    void noteOff (int midiChannel, int note, float velocity, int time, bool alreadyLocked) override;
    void pitchBendChange (int midiChannel, float value, int time, bool alreadyLocked) override;
    void controllerChange (int midiChannel, int controller, float value, int time, bool alreadyLocked) override;
    int parameterCount() override;
    ParameterInfo parameterInfo (int index) override;
    void parameterChanged (int index, ParameterValue value) override;
    void dispatchEvent (const SynthEvent& event) override;
    void processEffects (float* frame) override;
    void setSampleRate (double rate) override;

    double engineRate() const { return engineSampleRate; }

    // The values getParameterValue (smoothed, engine units), getParameterTarget
    // (engine units) and getParameterNormalised return, read without a call:
    // the voices read a dozen of them per sample.
    float smoothedValue (int index) const { return parameterBank->slots[index].value.f; }
    float targetValue (int index) const { return parameterBank->slots[index].targetValue.f; }
    float normalisedTarget (int index) const { return parameterBank->slots[index].target; }

    // Frequency of MIDI note n in Hz: 440 * 2^((n - 69) / 12).
    static double noteFrequency (int note);
    // Delay length in eighth notes for the rounded Delay Length value 0..5.
    static float delayLengthInEighths (int index);
    // Delay length in engine samples for a Delay Length value, tempo (BPM) and
    // engine rate, kept within 1..DelayLine::capacity.
    static int delayLengthSamples (float delayLengthValue, double bpm, double rate);

    // What every voice reads in this engine sample.
    VoiceSampleParameters voiceParameters();

    // The smoothed values the effects read in this engine sample (the
    // targets they read do not move while a block renders).
    struct EffectSampleParameters
    {
        float feedback, highpassValue, lowpassValue, mix;
    };
    EffectSampleParameters effectParameters() const;

    // Every voice in use for this engine sample, in groups (VoiceLanes), added into
    // out in the order of the used list; finished voices are retired.
    bool renderVoices (int numChannels, float* out) override;

    // The base's renderSamples in runs of engine samples with no event due
    // after their first: each run steps the parameters through all its
    // samples, then renders the voices through them, then the effects, so
    // that the work of neighbouring samples overlaps. Every sample is
    // computed as renderSample computes it.
    void renderSamples (int firstIndex, int count, float* left, float* right);
    static constexpr int runLength = VoiceLanes::longestRun; // engine samples, at most

    // For tests and benchmarks.
    InstrumentVoice& voice (int index) { return *voices[index]; }
    const DelayLine& delayLine (int side) const { return side == 0 ? delayLeft : delayRight; }
    // A delay-path filter's record (cutoff, rate, coefficients) with its history.
    DelayHighpass delayHighpass (int side) const;
    ResonantLowpass delayLowpass (int side) const;
    const ChorusLine& chorusLine (int side) const { return side == 0 ? chorusLeft : chorusRight; }
    const SineTable& sineTable() const { return sine; }
    const VoiceLanes& voiceLanes() const { return lanes; }
    // How many voices render together, at most (VoiceLanes::limitGroups);
    // every kind sounds the same.
    void limitVoiceGroups (VoiceLanes::Groups most) { lanes.limitGroups (most); }
    int voicesInUse() const;
    SynthBase::Voice* voiceForNoteMap (int note) const { return (note >= 0 && note < noteCount) ? noteMap[note] : nullptr; }

private:
    using Handler = void (*) (InstrumentChannel&, const SynthEvent&);

    static void onNoteOn (InstrumentChannel& channel, const SynthEvent& event);
    static void onNoteOff (InstrumentChannel& channel, const SynthEvent& event);
    static void onSustain (InstrumentChannel& channel, const SynthEvent& event);
    static void onPitchBend (InstrumentChannel& channel, const SynthEvent& event);
    static void onModWheel (InstrumentChannel& channel, const SynthEvent& event);

    void pushNoteEvent (SynthEvent::Type type, int note, float velocity, int time, bool alreadyLocked);

    // renderVoices and processEffects for the parameters of one sample.
    void renderVoicesWith (const VoiceSampleParameters& p, float* out);
    // renderVoices for n samples in a row (a run), with parameters
    // p[0..n), into frames.
    void renderVoicesThrough (const VoiceSampleParameters* p, int n, float (*frames)[2]);
    // The used list's voices and lanes after any change of the list.
    void refreshInUse();
    // One sample of the lanes in use added into out; those that finished
    // retired and left out of inUse.
    void addAndRetire (const VoiceLanes::Sample& s, float* out);
    // The lanes of the voices retired since the last call emptied.
    void quietenRetired();
    // processEffects' work for each of n samples (at most runLength) with
    // the smoothed values e[0..n) and the chorus LFOs' phases (see
    // ChorusLine::processRun), on frames in place.
    void applyEffectsThrough (const EffectSampleParameters* e, const double* lfoLeft, const double* lfoRight, int n, float gain,
                              float (*frames)[2]);
    // The delay filters' coefficients for one sample's values.
    void setDelayFilters (const EffectSampleParameters& e);
    // processEffects' work that follows from the targets, the tempo and the
    // rate alone (the delay lengths, the chorus depth), the same for every
    // sample of a block; returns the output gain.
    float prepareEffects();

    SineTable sine;
    ChorusLine chorusLeft, chorusRight;
    // The delay-path filters' cutoffs, rates and coefficients; both sides of
    // a kind step together in a pair, which holds their history.
    ResonantLowpass lowpassLeft;
    DelayHighpass highpassLeft;
    ResonantLowpass lowpassRight;
    DelayHighpass highpassRight;
    BilinearPair highpasses, lowpasses;
    DelayLine delayLeft, delayRight;
    double engineSampleRate;      // Hz, the channel's own copy of its rate
    double pitchBendValue = 0.0;  // -1..1
    double modWheelValue = 0.0;   // 0..1
    AdsrTimes defaultTimes { 0.1f, 0.1f, 1.0f, 0.9f };
    Handler handlers[5];
    InstrumentVoice* voices[voiceCount] = {};

    VoiceLanes lanes;
    // The used list as it stood at usedListSeen changes: its voices in
    // order, and their lanes marked active.
    InstrumentVoice* inUse[voiceCount] = {};
    int inUseLane[voiceCount] = {};
    int inUseCount = 0;
    int retiredLanes[voiceCount] = {};
    int retiredCount = 0;
    uint64_t usedListSeen = ~(uint64_t) 0;
    // 2^(bend / 6) for the last pitch bend seen; recomputed when the bend changes.
    double bendForFactor = std::numeric_limits<double>::quiet_NaN();
    float bendFactor = 1.0f;

    // The delay length of the last Delay Length value, tempo and rate seen.
    struct DelayLengthMemo
    {
        float value;
        double bpm, rate;
        int samples;
    };
    DelayLengthMemo lengthFor { -1.0f, 0.0, 0.0, 1 };

    // The delay filters' cutoff inputs (Hz) and the Chorus value the effects
    // were last set for; not a number when they must be set afresh.
    struct CutoffInputs
    {
        float h, l;
    };
    CutoffInputs cutoffsFor { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN() };
    float chorusFor = std::numeric_limits<float>::quiet_NaN();
    void forgetEffectInputs();
    // A copy of a side's history from its pair into a filter record.
    static void withHistory (BilinearLowpass& filter, const BilinearPair& pair, int lane);
};
