#include "synth/InstrumentChannel.h"

#include "synth/SaturatingTruncate.h"

#include "processor/ParameterTable.h"
#include "synth/InstrumentVoice.h"
#include "synth/ParameterChoices.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

using namespace tovimbra;

namespace
{
constexpr double pi = 3.141592653589793;
constexpr double outputGainPerVolume = 0.4;   // Main Volume 1 gives 0.4
constexpr double chorusSecondsPerUnit = 0.002; // Chorus 1 swings the delay 0..2 ms
constexpr float filterCutoffScale = 20000.0f;  // Hz at a delay filter parameter of 1
constexpr double highpassMinimum = 20.0;       // Hz
constexpr double highpassMaximum = 20000.0;    // Hz
constexpr double delayFilterDamping = 1.0;

// In eighth notes: 1/2, 1/4., 1/4, 1/8., 1/8, 1/16.
constexpr float delayLengths[InstrumentChannel::delayLengthCount] = { 4.0f, 3.0f, 2.0f, 1.5f, 1.0f, 0.5f };

struct NoteFrequencies
{
    double hz[SynthBase::Channel::noteCount];

    NoteFrequencies()
    {
        for (int n = 0; n < SynthBase::Channel::noteCount; ++n)
            hz[n] = 440.0 * std::pow (2.0, (double) (n - 69) / 12.0);
    }
};

const NoteFrequencies noteFrequencies;

// Truncated chorus depth in samples; a value that is not a number or beyond
// any buffer becomes 0 or the largest int rather than an undefined conversion
// (the line keeps it within its buffer).
int chorusDepthSamples (float seconds, float rate)
{
    return saturatingTruncate (seconds * rate * 0.5f, 0);
}

} // namespace

InstrumentChannel::InstrumentChannel (SynthBase::LockCallback lock, void* lockUserData, float initialSampleRate)
    : SynthBase::Channel ((double) initialSampleRate, lock, lockUserData),
      engineSampleRate ((double) initialSampleRate)
{
    for (auto* filter : { (BilinearLowpass*) &lowpassLeft, (BilinearLowpass*) &highpassLeft,
                          (BilinearLowpass*) &lowpassRight, (BilinearLowpass*) &highpassRight })
    {
        filter->sampleRate = engineSampleRate;
        filter->damping = delayFilterDamping;
        filter->clearHistory();
    }

    std::vector<std::unique_ptr<SynthBase::Voice>> created;
    created.reserve (voiceCount);
    for (int i = 0; i < voiceCount; ++i)
    {
        auto voice = std::make_unique<InstrumentVoice> (*this, defaultTimes, sine, lanes, i);
        voices[i] = voice.get();
        created.push_back (std::move (voice));
    }

    handlers[SynthEvent::noteOn] = &InstrumentChannel::onNoteOn;
    handlers[SynthEvent::noteOff] = &InstrumentChannel::onNoteOff;
    handlers[SynthEvent::sustainPedal] = &InstrumentChannel::onSustain;
    handlers[SynthEvent::pitchBend] = &InstrumentChannel::onPitchBend;
    handlers[SynthEvent::modWheel] = &InstrumentChannel::onModWheel;

    chorusLeft.setSampleRate (initialSampleRate);
    chorusRight.setSampleRate (initialSampleRate);
    chorusLeft.lfoPhase = 0.0;
    chorusRight.lfoPhase = pi;

    pitchBendValue = 0.0;
    modWheelValue = 0.0;

    setUp (std::move (created));
}

InstrumentChannel::~InstrumentChannel() = default;

DelayHighpass InstrumentChannel::delayHighpass (int side) const
{
    DelayHighpass filter = side == 0 ? highpassLeft : highpassRight;
    withHistory (filter, highpasses, side == 0 ? 0 : 1);
    return filter;
}

ResonantLowpass InstrumentChannel::delayLowpass (int side) const
{
    ResonantLowpass filter = side == 0 ? lowpassLeft : lowpassRight;
    withHistory (filter, lowpasses, side == 0 ? 0 : 1);
    return filter;
}

void InstrumentChannel::withHistory (BilinearLowpass& filter, const BilinearPair& pair, int lane)
{
    filter.x1 = pair.x1[lane];
    filter.x2 = pair.x2[lane];
    filter.y1 = pair.y1[lane];
    filter.y2 = pair.y2[lane];
}

void InstrumentChannel::forgetEffectInputs()
{
    const float none = std::numeric_limits<float>::quiet_NaN();
    cutoffsFor = { none, none };
    chorusFor = none;
}

double InstrumentChannel::noteFrequency (int note)
{
    return noteFrequencies.hz[std::clamp (note, 0, noteCount - 1)];
}

float InstrumentChannel::delayLengthInEighths (int index)
{
    return delayLengths[std::clamp (index, 0, delayLengthCount - 1)];
}

int InstrumentChannel::delayLengthSamples (float delayLengthValue, double bpm, double rate)
{
    // Any value, however odd, picks an entry of the table.
    const double samples = (double) delayLengths[delayLengthIndex (delayLengthValue)] * (60.0 / bpm) * rate * 0.5;
    if (! (samples >= 1.0))
        return 1;
    if (samples >= (double) DelayLine::capacity)
        return DelayLine::capacity;
    return (int) samples;
}

int InstrumentChannel::voicesInUse() const
{
    int count = 0;
    for (auto* v = voicePool.usedList; v != nullptr; v = v->next)
        ++count;
    return count;
}

void InstrumentChannel::pushNoteEvent (SynthEvent::Type type, int note, float velocity, int time, bool alreadyLocked)
{
    // The note map and the frequency table hold 128 notes; anything else is not a note.
    if (note < 0 || note >= noteCount)
        return;
    const SynthEvent event { type, time, note, noteFrequencies.hz[note], (double) velocity };
    pushEvent (event, alreadyLocked);
}

void InstrumentChannel::noteOn (int, int note, float velocity, int time, bool alreadyLocked)
{
    pushNoteEvent (SynthEvent::noteOn, note, velocity, time, alreadyLocked);
}

void InstrumentChannel::noteOff (int, int note, float velocity, int time, bool alreadyLocked)
{
    pushNoteEvent (SynthEvent::noteOff, note, velocity, time, alreadyLocked);
}

void InstrumentChannel::pitchBendChange (int, float value, int time, bool)
{
    pushEvent (SynthEvent { SynthEvent::pitchBend, time, 0, (double) value, 0.0 }, false);
}

void InstrumentChannel::controllerChange (int, int controller, float value, int time, bool)
{
    if (controller == 64)
        pushEvent (SynthEvent { SynthEvent::sustainPedal, time, 0, (double) value, 0.0 }, false);
    else if (controller == 1)
        pushEvent (SynthEvent { SynthEvent::modWheel, time, 0, (double) value, 0.0 }, false);
}

int InstrumentChannel::parameterCount()
{
    return tovimbra::parameterCount;
}

ParameterInfo InstrumentChannel::parameterInfo (int index)
{
    const auto& row = parameterTable[std::clamp (index, 0, tovimbra::parameterCount - 1)];
    ParameterInfo info;
    info.name = row.id;
    info.curve = row.curve;
    info.defaultValue = row.defaultValue;
    info.minimum.f = row.engineMinimum;
    info.maximum.f = row.engineMaximum;
    return info;
}

void InstrumentChannel::parameterChanged (int, ParameterValue)
{
}

void InstrumentChannel::dispatchEvent (const SynthEvent& event)
{
    if (event.type >= 0 && event.type < (int) (sizeof (handlers) / sizeof (handlers[0])))
        handlers[event.type] (*this, event);
}

void InstrumentChannel::onNoteOn (InstrumentChannel& channel, const SynthEvent& event)
{
    // Every voice of this channel is an InstrumentVoice (final): direct calls.
    auto* voice = static_cast<InstrumentVoice*> (channel.voiceForNote (event.note));
    if (voice == nullptr || voice->isHeld())
        return;
    voice->setValue (0, (float) event.value1);
    voice->setValue (1, (float) event.value2);
    voice->start();
}

void InstrumentChannel::onNoteOff (InstrumentChannel& channel, const SynthEvent& event)
{
    if (auto* voice = static_cast<InstrumentVoice*> (channel.releaseVoiceForNote (event.note)))
        voice->stop();
}

void InstrumentChannel::onSustain (InstrumentChannel& channel, const SynthEvent& event)
{
    channel.setSustain ((float) event.value1);
}

void InstrumentChannel::onPitchBend (InstrumentChannel& channel, const SynthEvent& event)
{
    channel.pitchBendValue = event.value1;
}

void InstrumentChannel::onModWheel (InstrumentChannel& channel, const SynthEvent& event)
{
    channel.modWheelValue = event.value1;
}

VoiceSampleParameters InstrumentChannel::voiceParameters()
{
    if (pitchBendValue != bendForFactor)
    {
        bendForFactor = pitchBendValue;
        bendFactor = std::pow (2.0f, (float) (pitchBendValue * 2.0 / 12.0));
    }
    VoiceSampleParameters p;
    p.wobbleSpeed = smoothedValue (tovimbra::wobbleSpeed);
    p.carrierMorph = smoothedValue (osc1Morph);
    p.carrierWidth = std::max (0.001f, 1.0f - smoothedValue (osc1Width));
    p.modulatorMorph = smoothedValue (osc2Morph);
    p.modulatorWidth = std::max (0.001f, 1.0f - smoothedValue (osc2Width));
    p.wobbleDepth = smoothedValue (tovimbra::wobbleDepth);
    p.modFeedback = smoothedValue (tovimbra::modFeedback);
    p.highcutReso = smoothedValue (tovimbra::highcutReso);
    p.highcutFreq = smoothedValue (tovimbra::highcutFreq);
    p.modWheel = modWheelValue;
    p.bendFactor = bendFactor;
    p.modulatorRatio = modulatorRatio (smoothedValue (tovimbra::modFreqMult));
    return p;
}

bool InstrumentChannel::renderVoices (int numChannels, float* out)
{
    if (numChannels != 2)
        return false; // the base loop, voice by voice

    if (usedListSeen != usedListChanges)
    {
        usedListSeen = usedListChanges;
        inUseCount = 0;
        std::fill (std::begin (lanes.active), std::end (lanes.active), false);
        for (auto* v = voicePool.usedList; v != nullptr && inUseCount < voiceCount; v = v->next)
        {
            auto* voice = static_cast<InstrumentVoice*> (v);
            inUse[inUseCount] = voice;
            inUseLane[inUseCount++] = voice->laneIndex();
            lanes.active[voice->laneIndex()] = true;
        }
        lanes.activeChanged();
    }
    const int count = inUseCount;
    if (count == 0)
        return true;

    lanes.render (sine, voiceParameters());

    // Summed and retired in the used list's order, as the base loop would;
    // in locals, since out might alias the lanes for all the compiler knows.
    float left = out[0], right = out[1];
    for (int k = 0; k < count; ++k)
    {
        const int i = inUseLane[k];
        left += lanes.left[i];
        right += lanes.right[i];
    }
    out[0] = left;
    out[1] = right;
    if (lanes.anyFinished)
        for (int k = 0; k < count; ++k)
        {
            const int i = inUseLane[k];
            if (lanes.finished[i])
            {
                inUse[k]->finish();
                lanes.quieten (i);
                retireVoice (inUse[k]);
            }
        }
    return true;
}

// Flattened: the per-sample calls into this channel's own code (voices,
// effects) are inlined into the loop.
[[gnu::flatten]] void InstrumentChannel::renderSamples (int firstIndex, int count, float* left, float* right)
{
    renderRun (*this, firstIndex, count, left, right);
}

void InstrumentChannel::processEffects (float* frame)
{
    const float syncToHost = targetValue (delaySyncToHost);
    const double bpm = (hostTempo != 0.0 && delaySyncOn (syncToHost)) ? hostTempo : (double) targetValue (delayTempo);
    const float lengthValue = targetValue (delayLength);
    if (lengthValue != lengthFor.value || bpm != lengthFor.bpm || engineSampleRate != lengthFor.rate)
        lengthFor = { lengthValue, bpm, engineSampleRate, delayLengthSamples (lengthValue, bpm, engineSampleRate) };
    const int length = lengthFor.samples;

    const float feedback = smoothedValue (delayFeedback);
    delayLeft.feedback = feedback;
    delayRight.feedback = feedback;
    delayLeft.setLength (length);
    delayRight.setLength (length);

    const float highpassValue = smoothedValue (delayLowpassFilter);
    const float lowpassValue = smoothedValue (delayHighpassFilter);
    const float h = highpassValue * highpassValue * filterCutoffScale;
    const float l = lowpassValue * lowpassValue * filterCutoffScale;

    // The filters' cutoffs and coefficients follow from h, l and the rate
    // alone (setSampleRate forgets the values seen), so they are set only
    // when h or l changes.
    if (h != cutoffsFor.h)
    {
        cutoffsFor.h = h;
        // Below the engine's Nyquist frequency as well, for low host rates.
        const double highpassCutoff = std::min (std::clamp ((double) h, highpassMinimum, highpassMaximum),
                                                ResonantLowpass::nyquistCap (engineSampleRate));
        highpassLeft.cutoff = highpassCutoff;
        highpassRight.cutoff = highpassCutoff;
        highpassLeft.updateCoefficients();
        highpassRight.updateCoefficients();
        highpasses.takeCoefficients (highpassLeft, highpassRight);
    }
    if (l != cutoffsFor.l)
    {
        cutoffsFor.l = l;
        lowpassLeft.setCutoff (l);
        lowpassRight.setCutoff (l);
        lowpasses.takeCoefficients (lowpassLeft, lowpassRight);
    }
    float wetLeft = frame[0], wetRight = frame[1];
    highpasses.highpass (wetLeft, wetRight);
    lowpasses.lowpass (wetLeft, wetRight);

    const float delayedLeft = delayLeft.process (wetLeft);
    const float delayedRight = delayRight.process (wetRight);

    const float mix = smoothedValue (delayMix);
    float left = frame[0] + mix * delayedLeft;
    float right = frame[1] + mix * delayedRight;

    const float gain = (float) ((double) normalisedTarget (mainVolume) * outputGainPerVolume);

    // setDepth with the depth a line already has changes nothing: process
    // keeps the read index that many samples behind the write index. Only a
    // new Chorus value, or a rate change (forgets the value seen, and may
    // leave the read index at size), needs it.
    const float chorusValue = normalisedTarget (chorus);
    if (chorusValue != chorusFor)
    {
        chorusFor = chorusValue;
        const float chorusSeconds = (float) ((double) chorusValue * chorusSecondsPerUnit);
        chorusLeft.setDepth (chorusDepthSamples (chorusSeconds, chorusLeft.sampleRate));
        chorusRight.setDepth (chorusDepthSamples (chorusSeconds, chorusRight.sampleRate));
    }

    frame[0] = chorusLeft.process (left) * gain;
    frame[1] = chorusRight.process (right) * gain;

    SynthBase::Channel::processEffects (frame);
}

void InstrumentChannel::setSampleRate (double rate)
{
    SynthBase::Channel::setSampleRate (rate);
    if (rate == engineSampleRate)
        return;
    engineSampleRate = rate;

    chorusLeft.setSampleRate ((float) rate);
    chorusRight.setSampleRate ((float) rate);
    forgetEffectInputs();

    for (auto* highpass : { &highpassLeft, &highpassRight })
        highpass->sampleRate = rate;
    highpasses.clearHistory();
    for (auto* lowpass : { &lowpassLeft, &lowpassRight })
        lowpass->sampleRate = (double) (float) rate;

    for (auto* v : voices)
        v->setSampleRate (rate);
}
