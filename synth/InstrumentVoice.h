#pragma once

#include "synth/AdsrEnvelope.h"
#include "synth/MorphOscillator.h"
#include "synth/ResonantLowpass.h"
#include "synth/SynthBase.h"

#include <limits>

class InstrumentChannel;
class SineTable;

// One note of the instrument: a modulator oscillator, shaped by its own
// envelope, modulates the phase of a carrier; the amplitude envelope shapes
// the carrier, a resonant low-pass (the high cut) follows, and a slow wobble
// moves the modulation depth and spreads the voice between left and right.
class InstrumentVoice final : public SynthBase::Voice
{
public:
    InstrumentVoice (InstrumentChannel& owner, const AdsrTimes& defaultTimes, const SineTable& sineTable);

    void setValue (int which, float value) override;
    void setValueAlt (int which, float value) override;
    float getValue (int which) override;
    void setSampleRate (double rate) override;
    bool isSustained() override;
    void start() override;
    void stop() override;
    bool isHeld() override;
    bool renderSample (int numChannels, float* frame) override;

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
    float frequency = 400.0f;    // Hz, the note's frequency
    float velocity = 0.0f;       // 0..1
    bool held = false;
    MorphOscillator carrier;
    MorphOscillator modulator;
    ResonantLowpass highCut;
    double wobblePhase = 0.0;    // radians
    double vibratoPhase = 0.0;   // advances 16 per second; the vibrato reads about twice it (radians)
    double samplePeriod = 0.0;   // seconds, 1 / sample rate
    AdsrTimes ampTimes;
    AdsrEnvelope ampEnv;
    AdsrEnvelope modEnv;
    AdsrTimes modTimes {};
    float velocitySquared = 0.0f;
    float highCutScale = 1.0f;
    float volumeScale = 0.7f;
    float fmScale = 1.0f;

    // 2^(bend / 6) for the last pitch bend seen; recomputed when the bend changes.
    double bendForFactor = std::numeric_limits<double>::quiet_NaN();
    float bendFactor = 1.0f;
};
