#pragma once

#include "synth/AdsrEnvelope.h"
#include "synth/MorphOscillator.h"
#include "synth/ResonantLowpass.h"
#include "synth/SynthBase.h"

#include <cstdint>
#include <limits>

class InstrumentChannel;
class SineTable;

// The smoothed parameter values and controller values every voice reads in
// one engine sample, read once for all of them.
struct VoiceSampleParameters
{
    float wobbleSpeed;     // radians per second
    float carrierMorph, carrierWidth;
    float modulatorMorph, modulatorWidth;
    float modFreqMult;
    float wobbleDepth;
    float modFeedback;
    float highcutReso;
    float highcutFreq;
    double pitchBend;      // -1..1
    double modWheel;       // 0..1

    static VoiceSampleParameters read (const InstrumentChannel& channel);
};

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

    // One engine sample in three steps, so that the channel can take the
    // oscillators' sines of all its voices at once between them: begin
    // returns the modulator's sine argument, continueWith (its sine) the
    // carrier's, finishWith (the carrier's sine) writes the frame and says
    // whether the voice has finished. renderSample is these three in a row.
    float beginSample (const VoiceSampleParameters& p);
    float continueWith (const VoiceSampleParameters& p, float modulatorSine);
    bool finishWith (const VoiceSampleParameters& p, float carrierSine, float* frame);

    // Renders one engine sample of count voices at once, taking their
    // oscillators' sines four at a time, and keeps each voice's frame for its
    // next renderSample of engine sample serial.
    static void renderTogether (InstrumentVoice* const* voices, int count, const VoiceSampleParameters& p, uint64_t serial);

    // For tests.
    const AdsrEnvelope& ampEnvelope() const { return ampEnv; }
    const AdsrEnvelope& modEnvelope() const { return modEnv; }
    const ResonantLowpass& highCutFilter() const { return highCut; }
    float fmScaleValue() const { return fmScale; }
    float highCutScaleValue() const { return highCutScale; }
    float volumeScaleValue() const { return volumeScale; }

private:
    float highCutStep (const VoiceSampleParameters& p, float y);
    bool finishedAfter (float a);

    // The three steps for four voices at a time (AVX2), the same arithmetic
    // lane by lane; used where the processor has it.
    static void beginFour (InstrumentVoice* const* v, const VoiceSampleParameters& p, float* arguments);
    static void continueFour (InstrumentVoice* const* v, const VoiceSampleParameters& p, float* sines);
    static void finishFour (InstrumentVoice* const* v, const VoiceSampleParameters& p, const float* sines, uint64_t serial);
    static bool fourLanes();
    static bool highCutsSettled (InstrumentVoice* const* v, const VoiceSampleParameters& p);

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

    // Carried between the steps of one sample.
    double pitch = 0.0;          // Hz
    float wobbleSine = 0.0f;

    // The parameters, pitch and rate the high cut's coefficients were last set for.
    struct HighCutSetting
    {
        float reso, freq;
        double pitch;
        double rate;
    };
    HighCutSetting highCutFor { 0.0f, 0.0f, std::numeric_limits<double>::quiet_NaN(), 0.0 };

    // A sample rendered ahead by the channel, for engine sample renderedSerial.
    uint64_t renderedSerial = 0;
    float renderedFrame[2] = {};
    bool renderedFinished = false;

    // 2^(bend / 6) for the last pitch bend seen; recomputed when the bend changes.
    double bendForFactor = std::numeric_limits<double>::quiet_NaN();
    float bendFactor = 1.0f;
};
