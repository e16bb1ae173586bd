// The instrument channel and its voices: parameters, events, voice
// allocation, the delay's lengths and filters, and the voice's edge cases.
#include "EngineDriver.h"
#include "synth/InstrumentVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace tovimbra;
using Midi = EngineDriver::Midi;

TEST (InstrumentChannel, ParameterRowsComeFromTheTable)
{
    EngineDriver d (44100.0);
    ASSERT_EQ (d.channel.parameterCount(), 31);
    for (int i = 0; i < 31; ++i)
    {
        const ParameterInfo info = d.channel.parameterInfo (i);
        EXPECT_STREQ (info.name, parameterTable[i].id);
        EXPECT_EQ (info.curve, 0);
        EXPECT_EQ (info.defaultValue, parameterTable[i].defaultValue);
        EXPECT_EQ (info.minimum.f, parameterTable[i].engineMinimum);
        EXPECT_EQ (info.maximum.f, parameterTable[i].engineMaximum);
    }
    EXPECT_NEAR (d.channel.targetValue (delayTempo), 119.94f, 0.001f);
}

// The three reads the voices and effects take: the target in engine units
// at once, the smoothed value as the ramp moves it, the normalised target.
TEST (InstrumentChannel, ReadsGiveTheTargetTheGlidingValueAndTheNormalisedTarget)
{
    EngineDriver d (44100.0);
    d.channel.setParameter (delayTempo, 1.0f, 100.0 / 88200.0); // a ramp of 100 engine samples
    EXPECT_EQ (d.channel.targetValue (delayTempo), 240.0f);
    EXPECT_NEAR (d.channel.smoothedValue (delayTempo), 119.94f, 0.001f);
    EXPECT_EQ (d.channel.normalisedTarget (delayTempo), 1.0f);

    d.channel.beginBlock (0);
    for (int i = 0; i < 50; ++i)
    {
        float out[2] = {};
        d.channel.renderSample (i, out);
    }
    EXPECT_NEAR (d.channel.smoothedValue (delayTempo), 0.5f * (119.94f + 240.0f), 0.01f);
    EXPECT_EQ (d.channel.targetValue (delayTempo), 240.0f);
    EXPECT_EQ (d.channel.normalisedTarget (delayTempo), 1.0f);
}

TEST (InstrumentChannel, NoteFrequencyTable)
{
    EXPECT_EQ (InstrumentChannel::noteFrequency (69), 440.0);
    EXPECT_NEAR (InstrumentChannel::noteFrequency (60), 261.6255653, 1e-6);
    EXPECT_NEAR (InstrumentChannel::noteFrequency (0), 8.1757989, 1e-6);
    EXPECT_NEAR (InstrumentChannel::noteFrequency (127), 12543.8539514, 1e-6);
}

TEST (InstrumentChannel, DelayLengthsInEngineSamples)
{
    struct Case { float lengthValue; double bpm, rate; int samples; };
    for (const Case c : {
             Case { 3.0f, 120.0, 88200.0, 33075 },   // a dotted eighth at 120 BPM: 0.375 s
             Case { 0.0f, 60.0, 88200.0, 176400 },   // a half note at 60 BPM: 2 s
             Case { 5.0f, 240.0, 88200.0, 5512 },    // a sixteenth at 240 BPM, truncated
             Case { 2.49f, 120.0, 96000.0, 48000 },  // rounds to a quarter
             Case { 2.5f, 120.0, 96000.0, 36000 },   // halves round away from zero: a dotted eighth
             Case { 0.0f, 60.0, 384000.0, 600000 },  // host rate 192 kHz: the line's capacity
             Case { 9.0f, 120.0, 88200.0, 11025 },   // odd values pick the nearest end of the table
             Case { -3.0f, 120.0, 88200.0, 88200 },
             Case { 3.0f, 0.0, 88200.0, 600000 },    // no tempo at all: the capacity, never outside it
             Case { 3.0f, -10.0, 88200.0, 1 } })
        EXPECT_EQ (InstrumentChannel::delayLengthSamples (c.lengthValue, c.bpm, c.rate), c.samples)
            << c.lengthValue << " " << c.bpm << " " << c.rate;
    EXPECT_GE (InstrumentChannel::delayLengthSamples (std::nanf (""), 120.0, 88200.0), 1);
}

TEST (InstrumentChannel, DelayFollowsTheDefaultPatchAndTheHostTempo)
{
    struct Case { float sync; double hostTempo; int expected; };
    // A dotted eighth at Delay Tempo 0.333 (119.94 BPM): 33091.5 samples at 88200 Hz.
    const int defaultLength = 33091;
    for (const Case c : { Case { 0.0f, 120.0, defaultLength }, Case { 1.0f, 0.0, defaultLength }, Case { 1.0f, 120.0, 33075 } })
    {
        EngineDriver d (44100.0);
        d.parameters[delaySyncToHost] = c.sync;
        d.hostTempo = c.hostTempo;
        d.block (16);
        EXPECT_EQ (d.channel.delayLine (0).length, c.expected);
        EXPECT_EQ (d.channel.delayLine (1).length, c.expected);
    }
}

TEST (InstrumentChannel, ParameterTwentySixDrivesTheHighPassAndTwentySevenTheLowPass)
{
    struct Case { float p26, p27; double highpass, lowpass; };
    for (const Case c : { Case { 1.0f, 0.0f, 20000.0, 60.0 }, Case { 0.0f, 1.0f, 20.0, 15000.0 }, Case { 0.5f, 0.5f, 5000.0, 5000.0 } })
    {
        EngineDriver d (44100.0);
        d.parameters[delayLowpassFilter] = c.p26;
        d.parameters[delayHighpassFilter] = c.p27;
        d.setAllNow();
        d.block (1);
        for (int side : { 0, 1 })
        {
            EXPECT_EQ (d.channel.delayHighpass (side).cutoff, c.highpass);
            EXPECT_EQ (d.channel.delayLowpass (side).cutoff, c.lowpass);
        }
    }
}

TEST (InstrumentChannel, DelayHighPassStaysBelowNyquistAtLowHostRates)
{
    // Asked for 20000 Hz: 46 % of the engine rate where that is lower.
    struct Case { double hostRate, cutoff; };
    for (const Case c : { Case { 11025.0, 10143.0 }, Case { 16000.0, 14720.0 }, Case { 22050.0, 20000.0 } })
    {
        EngineDriver d (c.hostRate);
        d.parameters[delayLowpassFilter] = 1.0f;
        d.setAllNow();
        d.block (1);
        EXPECT_NEAR (d.channel.delayHighpass (0).cutoff, c.cutoff, 1e-9) << c.hostRate;
        EXPECT_LT (d.channel.delayHighpass (0).cutoff, c.hostRate) << "below the engine's Nyquist frequency";
    }
}

TEST (InstrumentChannel, ControllersOtherThanWheelAndPedalDoNothing)
{
    EngineDriver d (44100.0);
    d.block (4, { EngineDriver::controller (0, 7, 127), EngineDriver::controller (0, 2, 127), EngineDriver::controller (1, 1, 127), EngineDriver::bend (2, 16383) });
    EXPECT_EQ (d.channel.modWheel(), 1.0);
    EXPECT_EQ (d.channel.pitchBend(), 1.0);
    EXPECT_EQ (d.channel.getSustain(), 0.0f);
    d.block (4, { { 0, 0xBF, 64, 127 } }); // pedal on MIDI channel 16
    EXPECT_EQ (d.channel.getSustain(), 1.0f);
}

TEST (InstrumentChannel, NotesOutsideTheTableAreIgnored)
{
    EngineDriver d (44100.0);
    d.channel.noteOn (1, 128, 1.0f, 0, true);
    d.channel.noteOn (1, -1, 1.0f, 0, true);
    d.channel.noteOn (1, 1000, 1.0f, 0, true);
    d.block (8);
    EXPECT_EQ (d.channel.voicesInUse(), 0);
}

TEST (InstrumentChannel, TwentyFourHeldNotesSoundAndTheTwentyFifthStealsTheOldest)
{
    EngineDriver d (44100.0);
    std::vector<Midi> midi;
    for (int i = 0; i < 24; ++i)
        midi.push_back (EngineDriver::noteOn (i, 40 + i));
    d.block (64, midi);
    EXPECT_EQ (d.channel.voicesInUse(), 24);
    SynthBase::Voice* oldest = d.channel.voiceForNoteMap (40);
    ASSERT_NE (oldest, nullptr);
    for (int i = 0; i < 24; ++i)
        EXPECT_TRUE (d.channel.voiceForNoteMap (40 + i)->isHeld());

    d.block (64, { EngineDriver::noteOn (0, 90) });
    EXPECT_EQ (d.channel.voicesInUse(), 24);
    EXPECT_EQ (d.channel.voiceForNoteMap (90), oldest);
    EXPECT_EQ (d.channel.voiceForNoteMap (40), nullptr);
    EXPECT_EQ (oldest->getValue (0), (float) InstrumentChannel::noteFrequency (90));

    // A released voice that still sounds is taken before any held one.
    d.block (64, { EngineDriver::noteOff (0, 50) });
    SynthBase::Voice* released = nullptr;
    for (int i = 0; i < 24; ++i)
        if (! d.channel.voice (i).isHeld())
            released = &d.channel.voice (i);
    ASSERT_NE (released, nullptr);
    d.block (64, { EngineDriver::noteOn (0, 91) });
    EXPECT_EQ (d.channel.voiceForNoteMap (91), released);
}

TEST (InstrumentChannel, SustainPedalHoldsReleasedNotes)
{
    EngineDriver d (44100.0);
    d.block (64, { EngineDriver::controller (0, 64, 127), EngineDriver::noteOn (1, 60) });
    d.block (64, { EngineDriver::noteOff (0, 60) });
    EXPECT_EQ (d.channel.voicesInUse(), 1);
    int heldVoices = 0;
    for (int i = 0; i < 24; ++i)
        heldVoices += d.channel.voice (i).isHeld() ? 1 : 0;
    EXPECT_EQ (heldVoices, 1);
    d.run (4410, 64);
    EXPECT_EQ (d.channel.voicesInUse(), 1);
    d.block (64, { EngineDriver::controller (0, 64, 0) });
    heldVoices = 0;
    for (int i = 0; i < 24; ++i)
        heldVoices += d.channel.voice (i).isHeld() ? 1 : 0;
    EXPECT_EQ (heldVoices, 0);
    d.run (44100, 64); // release 6 * 0.3001² s ≈ 0.74 s
    EXPECT_EQ (d.channel.voicesInUse(), 0);
}

TEST (InstrumentChannel, AVoiceFreesItselfOnTheSampleItsReleaseEnds)
{
    EngineDriver d (44100.0);
    d.block (64, { EngineDriver::noteOn (0, 69) });
    d.run (22050, 64);
    d.block (64, { EngineDriver::noteOff (0, 69) });
    // Find the engine sample at which the voice leaves the used list and
    // compare it with its release length.
    InstrumentVoice* voice = nullptr;
    for (int i = 0; i < 24; ++i)
        if (d.channel.voice (i).getValue (0) == (float) InstrumentChannel::noteFrequency (69))
            voice = &d.channel.voice (i);
    ASSERT_NE (voice, nullptr);
    const AdsrEnvelope& amp = voice->ampEnvelope();
    ASSERT_EQ (amp.stage, AdsrEnvelope::releaseStage);
    int remaining = amp.releaseSamples - amp.counter;
    d.channel.beginBlock (0);
    int sample = 0;
    while (d.channel.voicesInUse() > 0 && sample < 10 * amp.releaseSamples)
    {
        float out[2] = { 0.0f, 0.0f };
        d.channel.renderSample (sample++, out);
        if (d.channel.voicesInUse() > 0)
            ASSERT_FALSE (amp.stage == AdsrEnvelope::idleStage);
    }
    EXPECT_EQ (sample, remaining);
    EXPECT_EQ (amp.stage, AdsrEnvelope::idleStage);
    EXPECT_FALSE (voice->isHeld());
}

TEST (InstrumentChannel, NoteOnForAHeldVoiceDoesNotRestartIt)
{
    EngineDriver d (44100.0);
    d.block (512, { EngineDriver::noteOn (0, 64, 100) });
    InstrumentVoice* voice = static_cast<InstrumentVoice*> (d.channel.voiceForNoteMap (64));
    ASSERT_NE (voice, nullptr);
    const float level = voice->ampEnvelope().level;
    const int stage = voice->ampEnvelope().stage;
    d.channel.noteOn (1, 64, 0.2f, 0, true);
    d.channel.beginBlock (0);
    float out[2] = {};
    d.channel.renderSample (0, out);
    EXPECT_EQ (voice->getValue (1), 100.0f / 127.0f);
    EXPECT_EQ (voice->ampEnvelope().stage, stage);
    EXPECT_GE (voice->ampEnvelope().level, level * 0.99f);
}

TEST (InstrumentChannel, RateChangeClearsTheHighPassesButKeepsTheDelayLines)
{
    EngineDriver d (44100.0);
    d.parameters[delayMix] = 1.0f;
    d.run (8000, 64, { EngineDriver::noteOn (0, 60), EngineDriver::noteOff (4000, 60) });
    d.run (44100, 512);
    const auto& line = d.channel.delayLine (0);
    double stored = 0.0;
    for (int i = 0; i < DelayLine::capacity; ++i)
        stored += std::fabs (line.buffer[i]);
    ASSERT_GT (stored, 0.0);
    ASSERT_NE (d.channel.delayHighpass (0).y1, 0.0);

    const double x1 = d.channel.delayLowpass (0).x1;
    d.channel.setSampleRate (88200.0); // the rate it already has: nothing changes
    EXPECT_NE (d.channel.delayHighpass (0).y1, 0.0);

    d.channel.setSampleRate (96000.0);
    EXPECT_EQ (d.channel.delayHighpass (0).y1, 0.0);
    EXPECT_EQ (d.channel.delayHighpass (1).x1, 0.0);
    EXPECT_EQ (d.channel.delayLowpass (0).x1, x1);
    EXPECT_EQ (d.channel.delayLowpass (0).sampleRate, 96000.0);
    EXPECT_EQ (d.channel.chorusLine (0).sampleRate, 96000.0f);
    EXPECT_EQ (d.channel.voice (3).sampleRate, 96000.0);
    double after = 0.0;
    for (int i = 0; i < DelayLine::capacity; ++i)
        after += std::fabs (line.buffer[i]);
    EXPECT_EQ (after, stored);
}

TEST (InstrumentChannel, MainVolumeZeroSilencesEverythingIncludingTheDelayTail)
{
    EngineDriver d (44100.0);
    d.parameters[delayMix] = 1.0f;
    d.run (22050, 64, { EngineDriver::noteOn (0, 60), EngineDriver::noteOff (11025, 60) });
    d.parameters[mainVolume] = 0.0f;
    d.left.clear();
    d.right.clear();
    d.run (22050, 64);
    for (size_t i = 0; i < d.left.size(); ++i)
        ASSERT_TRUE (d.left[i] == 0.0f && d.right[i] == 0.0f) << i;
}

// ------------------------------------------------------------- the voice

TEST (InstrumentVoice, VelocitySwitchesOffMakeVelocityIrrelevant)
{
    for (float velocity : { 0.1f, 1.0f })
    {
        EngineDriver d (44100.0);
        for (int p : { attackVelMod, highCutVelMod, volumeVelMod, feedbackVelMod })
            d.parameters[p] = 0.0f;
        d.parameters[adsrAttack] = 0.5f;
        auto* v = d.play (60, velocity, 1);
        ASSERT_NE (v, nullptr);
        EXPECT_FLOAT_EQ (v->ampEnvelope().times->attack, 0.750225f) << "6 · 0.50005³";
        EXPECT_EQ (v->fmScaleValue(), 1.0f);
        EXPECT_EQ (v->highCutScaleValue(), 1.0f);
        EXPECT_EQ (v->volumeScaleValue(), 0.7f);
    }
}

// Stage lengths in engine samples at 88200 Hz and the sustain level, worked
// out apart from the engine (in double precision) from the voice's rules:
// attack 6·p5³ (with Attack vel mod, (1 − velocity)³ times that, + 10⁻⁶),
// decay 6·p6³, release 6·p8², each at least 10⁻⁴ and lasting its square root
// in seconds; the sustain level is √(p7³ + 10⁻⁶).
TEST (InstrumentVoice, EnvelopeStagesLastTheirTimes)
{
    struct Case
    {
        float attack, decay, sustain, release;   // normalised
        bool attackVelMod;
        int velocity;                            // MIDI
        int attackSamples, decaySamples;
        double sustainLevel;
        int releaseSamples;
    };
    const Case cases[] = {
        { 0.5f, 0.5f, 0.5f, 0.5f, false, 127, 76394, 76394, 0.3535548, 108130 },
        { 0.9f, 0.2f, 0.8f, 0.1f, true, 64, 64449, 19335, 0.7155425, 21798 },
        { 0.0f, 0.0f, 0.0f, 0.0f, false, 64, 882, 882, 0.001, 882 },            // every floor
        { 1.0f, 1.0f, 1.0f, 1.0f, true, 127, 882, 216044, 1.0000005, 216044 },  // full velocity: the shortest attack
    };
    for (const auto& c : cases)
    {
        EngineDriver d (44100.0);
        d.parameters[adsrAttack] = c.attack;
        d.parameters[adsrDecay] = c.decay;
        d.parameters[adsrSustain] = c.sustain;
        d.parameters[adsrRelease] = c.release;
        d.parameters[attackVelMod] = c.attackVelMod ? 1.0f : 0.0f;
        auto* v = d.play (60, (float) c.velocity / 127.0f, 1);
        ASSERT_NE (v, nullptr);
        const AdsrEnvelope& amp = v->ampEnvelope();
        EXPECT_NEAR (amp.attackSamples, c.attackSamples, 1) << c.attack;
        EXPECT_NEAR (amp.decaySamples, c.decaySamples, 1) << c.decay;
        EXPECT_NEAR (amp.sustainLevel, c.sustainLevel, 1e-6) << c.sustain;
        EXPECT_NEAR (amp.releaseSamples, c.releaseSamples, 1) << c.release;
    }
}

TEST (InstrumentVoice, FullVelocityWithAttackVelModGivesTheShortestAttack)
{
    EngineDriver d (44100.0);
    d.parameters[adsrAttack] = 1.0f;
    auto* v = d.play (60, 1.0f, 1);
    ASSERT_NE (v, nullptr);
    EXPECT_EQ (v->ampEnvelope().times->attack, 0.0001f);
    EXPECT_EQ (v->ampEnvelope().attackSamples, 882); // 0.01 s
    // The mod envelope derives from the floored value: Mod Attack 0.5 is a factor of 1.
    EXPECT_FLOAT_EQ (v->modEnvelope().times->attack, 0.0001f);
    EXPECT_NEAR (v->modEnvelope().attackSamples, 882, 1);
}

TEST (InstrumentVoice, HighcutResonanceSetsTheDamping)
{
    struct Case { float reso, highCutVelMod, velocity; double damping; };
    for (const Case c : { Case { 1.0f, 1.0f, 1.0f, 0.04f }, Case { 1.0f, 1.0f, 0.3f, 0.04f }, Case { 0.0f, 0.0f, 0.5f, (double) 2.97f } })
    {
        EngineDriver d (44100.0);
        d.parameters[highcutReso] = c.reso;
        d.parameters[highCutVelMod] = c.highCutVelMod;
        auto* v = d.play (60, c.velocity, 4);
        ASSERT_NE (v, nullptr);
        EXPECT_NEAR (v->highCutFilter().damping, c.damping, 1e-6) << c.reso;
    }
}

TEST (InstrumentVoice, WobbleDepthZeroGivesEqualSidesPerVoice)
{
    EngineDriver d (44100.0);
    d.parameters[wobbleDepth] = 0.0f;
    auto& v = *d.play (60, 1.0f);
    for (int i = 0; i < 5000; ++i)
    {
        float frame[2];
        v.renderSample (2, frame);
        ASSERT_EQ (frame[0], frame[1]) << i;
    }
}

TEST (InstrumentVoice, OddModFreqMultStaysInsideTheRatioTable)
{
    // Normalised values beyond 1 map past the row's maximum; the ratio index
    // must still name an entry.
    for (float normalised : { 1.0f, 1.5f, 40.0f, -3.0f })
    {
        EngineDriver d (44100.0);
        d.parameters[modFreqMult] = normalised;
        d.run (2000, 64, { EngineDriver::noteOn (0, 60) });
        for (float s : d.left)
            ASSERT_TRUE (std::isfinite (s)) << normalised;
    }
}

TEST (InstrumentVoice, RenderedAloneOrWithTheOthersGivesTheSameSamples)
{
    // The channel renders its voices in groups with the vector sine; a voice
    // rendered on its own takes the library's sines. Both must agree,
    // including a voice that finishes and leaves the channel's used list.
    EngineDriver together (44100.0), alone (44100.0);
    if (together.channel.voiceLanes().groupsInUse() == VoiceLanes::Groups::alone)
        GTEST_SKIP() << "this processor renders lane by lane only: both sides would take the same path";
    for (auto* d : { &together, &alone })
    {
        d->parameters[modFeedback] = 0.9f;
        d->parameters[osc1Width] = 0.5f;
        d->parameters[osc2Morph] = 0.3f;
        d->parameters[adsrRelease] = 0.05f;
        d->setAllNow();
        for (int note = 50; note < 57; ++note) // seven voices: a full group of four and a partial one
            d->channel.noteOn (1, note, 0.1f * (float) (note - 49), 0, true);
        d->block (1, { EngineDriver::controller (0, 1, 100), EngineDriver::bend (0, 3000) });
    }
    ASSERT_EQ (together.channel.voicesInUse(), 7);

    InstrumentVoice* voices[7];
    for (int k = 0; k < 7; ++k)
        voices[k] = static_cast<InstrumentVoice*> (alone.channel.voiceForNoteMap (50 + k));
    bool sounding[7] = { true, true, true, true, true, true, true };
    int finishedAt = -1;
    for (int i = 0; i < 20000; ++i)
    {
        if (i == 3000) // the fourth note is released
        {
            voices[3]->stop();
            static_cast<InstrumentVoice*> (together.channel.voiceForNoteMap (53))->stop();
        }
        float sum[2] = {};
        ASSERT_TRUE (together.channel.renderVoices (2, sum));
        const VoiceLanes& lanes = together.channel.voiceLanes();
        for (int k = 0; k < 7; ++k)
        {
            if (! sounding[k])
                continue;
            float frame[2];
            const bool finished = voices[k]->renderSample (2, frame);
            const int lane = voices[k]->laneIndex();
            ASSERT_EQ (frame[0], lanes.samples[0].left[lane]) << "note " << 50 + k << ", sample " << i;
            ASSERT_EQ (frame[1], lanes.samples[0].right[lane]) << "note " << 50 + k << ", sample " << i;
            ASSERT_EQ (finished, together.channel.voiceForNoteMap (50 + k) == nullptr) << i;
            if (finished)
            {
                sounding[k] = false;
                finishedAt = i;
            }
        }
    }
    EXPECT_FALSE (sounding[3]) << "the released note finished";
    EXPECT_GT (finishedAt, 3000);
    EXPECT_EQ (together.channel.voicesInUse(), 6);
}

TEST (InstrumentChannel, ChorusOneSwingsTheDelayOverTwoMilliseconds)
{
    // depth = centre delay = swing: 1 ms each way, in whole engine samples.
    struct Case { double hostRate; int depth; };
    for (const Case c : { Case { 44100.0, 88 }, Case { 48000.0, 96 } })
    {
        EngineDriver d (c.hostRate);
        d.parameters[chorus] = 1.0f;
        d.block (1);
        EXPECT_EQ (d.channel.chorusLine (0).depth, c.depth) << c.hostRate;
        EXPECT_EQ (d.channel.chorusLine (1).depth, c.depth) << c.hostRate;
    }
}

TEST (InstrumentChannel, AContinuouslyChangingHostTempoKeepsTheEchoesRefilling)
{
    // Every block names a new delay length, so the lines never finish their
    // refill and the wet signal stays silent: the same output as no delay.
    EngineDriver wet (44100.0), dry (44100.0);
    wet.parameters[delayMix] = 1.0f;
    wet.parameters[delaySyncToHost] = 1.0f;
    dry.parameters[delayMix] = 0.0f; // and its own steady tempo
    for (int b = 0; b < 300; ++b)
    {
        for (auto* d : { &wet, &dry })
        {
            d->hostTempo = 200.0 - 0.3 * b;
            d->block (64, b == 0 ? std::vector<Midi> { EngineDriver::noteOn (0, 60) } : std::vector<Midi> {});
        }
    }
    ASSERT_EQ (wet.left.size(), dry.left.size());
    // The dry side's mix glides from its default to zero while its own line
    // is still refilling; the wet side's line returns exact zeros throughout.
    for (size_t i = 0; i < wet.left.size(); ++i)
        ASSERT_NEAR (wet.left[i], dry.left[i], 1e-6f * (1.0f + std::fabs (dry.left[i]))) << i;
    EXPECT_GT (wet.channel.delayLine (0).refillRemaining, 0);
}

TEST (InstrumentChannel, OddParameterValuesNeverReachOutsideABuffer)
{
    // Values the processor never sends (it keeps them within 0..1), but the
    // engine must still stay inside its tables and lines; the sanitizer build
    // checks every access.
    for (float odd : { std::nanf (""), INFINITY, -INFINITY, 1e30f, -1e30f, 7.5f, -2.0f })
    {
        EngineDriver d (48000.0);
        for (int i = 0; i < 31; ++i)
            d.parameters[i] = odd;
        d.hostTempo = 120.0;
        d.setAllNow();
        d.run (3000, 256, { EngineDriver::noteOn (0, 60), EngineDriver::noteOn (5, 72), EngineDriver::noteOff (2000, 60) });
        EXPECT_GE (d.channel.delayLine (0).length, 1) << odd;
        EXPECT_LE (d.channel.delayLine (0).length, DelayLine::capacity) << odd;
        EXPECT_GE (d.channel.chorusLine (0).depth, 0) << odd;
        EXPECT_LT (d.channel.chorusLine (0).depth, d.channel.chorusLine (0).size) << odd;
    }
}

// The processor renders runs of samples with renderSamples: the frames must
// be renderSample's, sample for sample, with the events firing in the same
// samples, whatever the runs and with or without a right output.
TEST (InstrumentChannel, RenderSamplesGivesRenderSamplesFrames)
{
    EngineDriver bySample (48000.0), byRun (48000.0);
    for (auto* d : { &bySample, &byRun })
    {
        d->parameters[chorus] = 0.6f;
        d->parameters[delayMix] = 0.5f;
        d->setAllNow();
    }
    constexpr int n = 600;
    for (int blockIndex = 0; blockIndex < 4; ++blockIndex)
    {
        for (auto* d : { &bySample, &byRun })
        {
            d->channel.noteOn (1, 60 + 4 * blockIndex, 0.8f, 101 + 50 * blockIndex, true);
            if (blockIndex == 2)
                d->channel.noteOff (1, 60, 0.0f, 7, true);
            d->channel.beginBlock (0);
        }
        std::vector<float> wantLeft (n), wantRight (n);
        for (int i = 0; i < n; ++i)
        {
            float out[2] = { 0.0f, 0.0f };
            bySample.channel.renderSample (i, out);
            wantLeft[(size_t) i] = out[0];
            wantRight[(size_t) i] = out[1];
        }
        const float untouched = -123.0f;
        std::vector<float> left (n, untouched), right (n, untouched);
        byRun.channel.renderSamples (0, 7, left.data(), right.data());
        byRun.channel.renderSamples (7, 200, left.data() + 7, nullptr);
        byRun.channel.renderSamples (207, n - 207, left.data() + 207, right.data() + 207);
        ASSERT_EQ (std::memcmp (left.data(), wantLeft.data(), sizeof (float) * n), 0) << blockIndex;
        for (int i = 0; i < n; ++i)
        {
            const float expected = i >= 7 && i < 207 ? untouched : wantRight[(size_t) i];
            ASSERT_EQ (std::memcmp (&right[(size_t) i], &expected, sizeof (float)), 0) << blockIndex << " " << i;
        }
    }
}
