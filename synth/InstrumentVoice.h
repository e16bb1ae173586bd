#pragma once

#include "synth/AdsrEnvelope.h"
#include "synth/ResonantLowpass.h"
#include "synth/SynthBase.h"
#include "synth/VoiceLanes.h"

class InstrumentChannel;
class SineTable;

// One note of the instrument: a modulator oscillator, shaped by its own
// envelope, modulates the phase of a carrier; the amplitude envelope shapes
// the carrier, a resonant low-pass (the high cut) follows, and a slow wobble
// moves the modulation depth and spreads the voice between left and right.
// Its per-sample state (phases, envelopes, the high cut) lives in the
// channel's lane of this voice, so that the channel can step four voices at
// once; the voice starts, stops and describes the note.
class InstrumentVoice final : public SynthBase::Voice
{
public:
    InstrumentVoice (InstrumentChannel& owner, const AdsrTimes& defaultTimes, const SineTable& sineTable, VoiceLanes& lanes, int lane);

    void setValue (int which, float value) override;
    void setValueAlt (int which, float value) override;
    float getValue (int which) override;
    void setSampleRate (double rate) override;
    bool isSustained() override;
    void start() override;
    void stop() override;
    bool isHeld() override;
    // This voice alone; the channel renders all its voices together instead.
    bool renderSample (int numChannels, float* frame) override;

    int laneIndex() const { return lane; }
    // The voice has finished sounding (its lane said so).
    void finish() { held = false; }

    // For tests.
    const AdsrEnvelope& ampEnvelope() const { return ampEnv; }
    const AdsrEnvelope& modEnvelope() const { return modEnv; }
    const ResonantLowpass& highCutFilter() const { return highCut; }
    float fmScaleValue() const { return fmScale; }
    float highCutScaleValue() const { return highCutScale; }
    float volumeScaleValue() const { return volumeScale; }

private:
    InstrumentChannel& instrument;
    const SineTable& sine;
    VoiceLanes& lanes;
    const int lane;
    float frequency = 400.0f;    // Hz, the note's frequency
    float velocity = 0.0f;       // 0..1
    bool held = false;
    AdsrTimes ampTimes;
    AdsrEnvelope& ampEnv;        // in the lane
    AdsrEnvelope& modEnv;        // in the lane
    ResonantLowpass& highCut;    // in the lane
    AdsrTimes modTimes {};
    float velocitySquared = 0.0f;
    float highCutScale = 1.0f;
    float volumeScale = 0.7f;
    float fmScale = 1.0f;
};
