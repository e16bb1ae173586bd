#include "synth/InstrumentChannel.h"

#include "synth/SaturatingTruncate.h"

#include "processor/ParameterTable.h"
#include "synth/InstrumentVoice.h"
#include "synth/ParameterChoices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    if (voicePool.usedList != nullptr)
        renderVoicesWith (voiceParameters(), out);
    return true;
}

void InstrumentChannel::refreshInUse()
{
    if (usedListSeen == usedListChanges)
        return;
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

void InstrumentChannel::addAndRetire (const VoiceLanes::Sample& s, float* out)
{
    // Summed and retired in the used list's order, as the base loop would;
    // in locals, since out might alias the lanes for all the compiler knows.
    const int count = inUseCount;
    float left = out[0], right = out[1];
    for (int k = 0; k < count; ++k)
    {
        const int i = inUseLane[k];
        left += s.left[i];
        right += s.right[i];
    }
    out[0] = left;
    out[1] = right;
    if (! s.anyFinished)
        return;
    // A retired voice leaves the list here; its lane keeps its place in the
    // groups until the next refreshInUse.
    int kept = 0;
    for (int k = 0; k < count; ++k)
    {
        const int i = inUseLane[k];
        if (s.finished[i])
        {
            inUse[k]->finish();
            retireVoice (inUse[k]);
            retiredLanes[retiredCount++] = i;
            continue;
        }
        inUse[kept] = inUse[k];
        inUseLane[kept++] = i;
    }
    inUseCount = kept;
}

void InstrumentChannel::quietenRetired()
{
    for (int k = 0; k < retiredCount; ++k)
        lanes.quieten (retiredLanes[k]);
    retiredCount = 0;
}

void InstrumentChannel::renderVoicesWith (const VoiceSampleParameters& p, float* out)
{
    refreshInUse();
    if (inUseCount == 0)
        return;
    lanes.render (sine, p);
    addAndRetire (lanes.samples[0], out);
    quietenRetired();
}

void InstrumentChannel::renderVoicesThrough (const VoiceSampleParameters* p, int n, float (*frames)[2])
{
    refreshInUse();
    if (inUseCount == 0)
        return;
    // The lanes alone through the whole run, then the groups a few samples
    // at a time (their steps interleaved), each sample summed and its
    // finished voices retired before the next.
    lanes.renderRun (sine, p, n);
    for (int k = 0; k < n && inUseCount != 0; k += VoiceLanes::samplesAtOnce)
    {
        const int samples = std::min (VoiceLanes::samplesAtOnce, n - k);
        lanes.renderInRun (sine, p + k, samples, k);
        for (int s = k; s < k + samples; ++s)
            addAndRetire (lanes.samples[s], frames[s]);
    }
    quietenRetired();
}

static_assert (InstrumentChannel::runLength <= ChorusLine::longestRun, "a run's chorus sines are worked out at once");

// Flattened: the per-sample calls into this channel's own code (voices,
// effects) are inlined into the loops.
[[gnu::flatten]] void InstrumentChannel::renderSamples (int firstIndex, int count, float* left, float* right)
{
    VoiceSampleParameters voiceRun[runLength];
    EffectSampleParameters effectRun[runLength];
    double lfoLeft[runLength + 1], lfoRight[runLength + 1];
    float frames[runLength][2];
    for (int i = 0; i < count;)
    {
        // The run's first sample takes every event due; the run ends before
        // the next one is due.
        stepAndDispatch (*this, firstIndex + i);
        const int64_t untilEvent = (int64_t) nextEventTime - (int64_t) (firstIndex + i - blockStart);
        const int n = (int) std::min<int64_t> (std::min (runLength, count - i), untilEvent);
        // Without an event no voice starts within the run. The chorus LFOs'
        // phases, each from the one before, step here beside the work that
        // does not wait for them.
        const bool voicesSound = voicePool.usedList != nullptr;
        double phaseLeft = chorusLeft.lfoPhase, phaseRight = chorusRight.lfoPhase;
        const double stepLeft = chorusLeft.lfoStep(), stepRight = chorusRight.lfoStep();
        for (int k = 0; k < n; ++k)
        {
            if (k > 0 && parameterBank->activeCount != 0)
                parameterBankStep (parameterBank);
            if (voicesSound)
                voiceRun[k] = voiceParameters();
            effectRun[k] = effectParameters();
            lfoLeft[k] = phaseLeft;
            lfoRight[k] = phaseRight;
            phaseLeft = ChorusLine::advance (phaseLeft, stepLeft);
            phaseRight = ChorusLine::advance (phaseRight, stepRight);
        }
        lfoLeft[n] = phaseLeft;
        lfoRight[n] = phaseRight;
        for (int k = 0; k < n; ++k)
            frames[k][0] = frames[k][1] = 0.0f;
        if (voicesSound)
            renderVoicesThrough (voiceRun, n, frames);
        // What the effects take from the targets holds through the run.
        const float gain = prepareEffects();
        applyEffectsThrough (effectRun, lfoLeft, lfoRight, n, gain, frames);
        for (int k = 0; k < n; ++k)
        {
            left[i + k] = frames[k][0];
            if (right != nullptr)
                right[i + k] = frames[k][1];
        }
        SynthBase::Channel::processEffects (frames[0]);
        i += n;
    }
}

InstrumentChannel::EffectSampleParameters InstrumentChannel::effectParameters() const
{
    return { smoothedValue (delayFeedback), smoothedValue (delayLowpassFilter), smoothedValue (delayHighpassFilter),
             smoothedValue (delayMix) };
}

void InstrumentChannel::processEffects (float* frame)
{
    const float gain = prepareEffects();
    const EffectSampleParameters e = effectParameters();
    const double lfoLeft[2] = { chorusLeft.lfoPhase, ChorusLine::advance (chorusLeft.lfoPhase, chorusLeft.lfoStep()) };
    const double lfoRight[2] = { chorusRight.lfoPhase, ChorusLine::advance (chorusRight.lfoPhase, chorusRight.lfoStep()) };
    float frames[1][2] = { { frame[0], frame[1] } };
    applyEffectsThrough (&e, lfoLeft, lfoRight, 1, gain, frames);
    frame[0] = frames[0][0];
    frame[1] = frames[0][1];
    SynthBase::Channel::processEffects (frame);
}

float InstrumentChannel::prepareEffects()
{
    const float syncToHost = targetValue (delaySyncToHost);
    const double bpm = (hostTempo != 0.0 && delaySyncOn (syncToHost)) ? hostTempo : (double) targetValue (delayTempo);
    const float lengthValue = targetValue (delayLength);
    if (lengthValue != lengthFor.value || bpm != lengthFor.bpm || engineSampleRate != lengthFor.rate)
        lengthFor = { lengthValue, bpm, engineSampleRate, delayLengthSamples (lengthValue, bpm, engineSampleRate) };
    const int length = lengthFor.samples;
    delayLeft.setLength (length);
    delayRight.setLength (length);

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

    return (float) ((double) normalisedTarget (mainVolume) * outputGainPerVolume);
}

void InstrumentChannel::setDelayFilters (const EffectSampleParameters& e)
{
    const float highpassValue = e.highpassValue;
    const float lowpassValue = e.lowpassValue;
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
}

void InstrumentChannel::applyEffectsThrough (const EffectSampleParameters* e, const double* lfoLeft, const double* lfoRight, int n,
                                             float gain, float (*frames)[2])
{
    // Stage after stage through the samples: each stage's own state steps
    // from sample to sample as before, and no stage reads another's.
    float wetLeft[runLength], wetRight[runLength];
    for (int k = 0; k < n; ++k)
    {
        setDelayFilters (e[k]);
        float l = frames[k][0], r = frames[k][1];
        highpasses.highpass (l, r);
        lowpasses.lowpass (l, r);
        wetLeft[k] = l;
        wetRight[k] = r;
    }

    // Only the input of each line passes the filters; its echoes do not.
    float left[runLength], right[runLength];
    for (int k = 0; k < n; ++k)
    {
        delayLeft.feedback = e[k].feedback;
        delayRight.feedback = e[k].feedback;
        const float delayedLeft = delayLeft.process (wetLeft[k]);
        const float delayedRight = delayRight.process (wetRight[k]);
        const float mix = e[k].mix;
        left[k] = frames[k][0] + mix * delayedLeft;
        right[k] = frames[k][1] + mix * delayedRight;
    }

    chorusLeft.processRun (left, n, lfoLeft);
    chorusRight.processRun (right, n, lfoRight);
    for (int k = 0; k < n; ++k)
    {
        frames[k][0] = left[k] * gain;
        frames[k][1] = right[k] * gain;
    }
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
