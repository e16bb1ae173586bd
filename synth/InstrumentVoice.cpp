#include "synth/InstrumentVoice.h"

#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"
#include "synth/SineTable.h"
#include "synth/VectorSine.h"

#include <algorithm>
#include <cmath>

using namespace tovimbra;

namespace
{
constexpr double pi = 3.141592653589793;
constexpr float highCutDamping = 0.1f;
constexpr float minimumDamping = 0.04f;
constexpr float maximumHighCut = 20000.0f; // Hz, Highcut Freq at 1 before the filter's clamp
constexpr float tiny = 0.000001f;

// Mod Freq Mult, truncated, picks the modulator's frequency ratio.
constexpr double modulatorRatios[] = { 0.5, 1.0, 2.0, 3.0, 4.0, 4.0 };
constexpr int modulatorRatioCount = (int) (sizeof (modulatorRatios) / sizeof (modulatorRatios[0]));

inline int ratioIndex (float modFreqMult)
{
    if (! (modFreqMult >= 0.0f))
        return 0;
    if (modFreqMult >= (float) (modulatorRatioCount - 1))
        return modulatorRatioCount - 1;
    return (int) modFreqMult;
}
} // namespace

InstrumentVoice::InstrumentVoice (InstrumentChannel& owner, const AdsrTimes& defaultTimes, const SineTable& sineTable)
    : SynthBase::Voice (&owner),
      instrument (owner),
      sine (sineTable),
      ampTimes (defaultTimes)
{
    const double rate = owner.engineRate();
    sampleRate = rate;
    samplePeriod = 1.0 / rate;
    ampEnv.init (&ampTimes, (float) rate);
    modEnv.init (&modTimes, (float) rate);
    highCut.damping = (double) highCutDamping;
    highCut.sampleRate = (double) (float) rate;
    carrier.init (rate);
    modulator.init (rate);
}

void InstrumentVoice::setValue (int which, float value)
{
    if (which == 0)
        frequency = value;
    else if (which == 1)
        velocity = value;
}

void InstrumentVoice::setValueAlt (int which, float value)
{
    setValue (which, value);
}

float InstrumentVoice::getValue (int which)
{
    if (which == 0)
        return frequency;
    if (which == 1)
        return velocity;
    return 0.0f;
}

void InstrumentVoice::setSampleRate (double rate)
{
    SynthBase::Voice::setSampleRate (rate);
    samplePeriod = 1.0 / rate;
    carrier.sampleRate = rate;
    modulator.sampleRate = rate;
    highCut.sampleRate = (double) (float) rate;
}

bool InstrumentVoice::isSustained()
{
    return instrument.getSustain() >= 0.5f;
}

void InstrumentVoice::start()
{
    auto target = [this] (int index) { return instrument.targetValue (index); };

    wobblePhase = 0.0;
    vibratoPhase = 0.0;
    held = true;

    const float attackValue = target (adsrAttack);
    const float decayValue = target (adsrDecay);
    const float sustainValue = target (adsrSustain);
    const float releaseValue = target (adsrRelease);
    ampTimes.attack = 6.0f * (attackValue * attackValue * attackValue);
    ampTimes.release = 6.0f * (releaseValue * releaseValue);
    ampTimes.sustain = sustainValue * sustainValue * sustainValue + tiny;
    ampTimes.decay = 6.0f * (decayValue * decayValue * decayValue);
    if (target (attackVelMod) > 0.5f)
    {
        const float inverse = 1.0f - velocity;
        ampTimes.attack = (inverse * inverse * inverse) * ampTimes.attack + tiny;
    }

    ampEnv.init (&ampTimes, (float) instrument.engineRate());
    ampEnv.start();

    modTimes.attack = target (modAttack) * ampTimes.attack;
    modTimes.decay = target (modDecay) * ampTimes.decay;
    modTimes.sustain = target (modSustain) * ampTimes.sustain;
    modTimes.release = target (modRelease) * ampTimes.release;
    modEnv.init (&modTimes, (float) sampleRate);
    modEnv.start();

    carrier.phase = 0.0;
    modulator.phase = 0.0;
    highCut.clearHistory();
    highCutFor.pitch = std::numeric_limits<double>::quiet_NaN(); // a new high-cut scale follows

    velocitySquared = velocity * velocity;
    fmScale = target (feedbackVelMod) > 0.5f ? velocitySquared : 1.0f;
    highCutScale = target (highCutVelMod) > 0.5f ? (float) ((double) velocitySquared * 0.8 + 0.2) : 1.0f;
    volumeScale = target (volumeVelMod) > 0.5f ? (float) ((double) (velocitySquared * 0.7f) + 0.3) : 0.7f;
}

void InstrumentVoice::stop()
{
    held = false;
    ampEnv.release();
    modEnv.release();
}

bool InstrumentVoice::isHeld()
{
    return held;
}

VoiceSampleParameters VoiceSampleParameters::read (const InstrumentChannel& channel)
{
    VoiceSampleParameters p;
    p.wobbleSpeed = channel.smoothedValue (tovimbra::wobbleSpeed);
    p.carrierMorph = channel.smoothedValue (osc1Morph);
    p.carrierWidth = std::max (0.001f, 1.0f - channel.smoothedValue (osc1Width));
    p.modulatorMorph = channel.smoothedValue (osc2Morph);
    p.modulatorWidth = std::max (0.001f, 1.0f - channel.smoothedValue (osc2Width));
    p.modFreqMult = channel.smoothedValue (tovimbra::modFreqMult);
    p.wobbleDepth = channel.smoothedValue (tovimbra::wobbleDepth);
    p.modFeedback = channel.smoothedValue (tovimbra::modFeedback);
    p.highcutReso = channel.smoothedValue (tovimbra::highcutReso);
    p.highcutFreq = channel.smoothedValue (tovimbra::highcutFreq);
    p.pitchBend = channel.pitchBendNow();
    p.modWheel = channel.modWheelNow();
    return p;
}

bool InstrumentVoice::renderSample (int, float* frame)
{
    // Within the channel's loop the first voice renders every voice in use;
    // the others collect what was rendered for them.
    const uint64_t serial = instrument.sampleSerial();
    if (renderedSerial != serial && ! instrument.renderedAhead())
        instrument.renderVoicesAhead();
    if (renderedSerial == serial)
    {
        renderedSerial = 0;
        frame[0] = renderedFrame[0];
        frame[1] = renderedFrame[1];
        return renderedFinished;
    }

    const auto p = VoiceSampleParameters::read (instrument);
    const float modulatorSine = std::sin (beginSample (p));
    const float carrierSine = std::sin (continueWith (p, modulatorSine));
    return finishWith (p, carrierSine, frame);
}

void InstrumentVoice::renderTogether (InstrumentVoice* const* voices, int count, const VoiceSampleParameters& p, uint64_t serial)
{
    float sines[InstrumentChannel::voiceCount];
    count = std::min (count, InstrumentChannel::voiceCount);
    for (int i = 0; i < count; ++i)
        sines[i] = voices[i]->beginSample (p);
    VectorSine::compute (sines, sines, count);
    for (int i = 0; i < count; ++i)
        sines[i] = voices[i]->continueWith (p, sines[i]);
    VectorSine::compute (sines, sines, count);
    for (int i = 0; i < count; ++i)
    {
        InstrumentVoice& v = *voices[i];
        v.renderedFinished = v.finishWith (p, sines[i], v.renderedFrame);
        v.renderedSerial = serial;
    }
}

float InstrumentVoice::beginSample (const VoiceSampleParameters& p)
{
    const float d = (float) ((double) p.wobbleSpeed * samplePeriod);
    vibratoPhase += 16.0 * samplePeriod;
    wobblePhase += d;

    carrier.morph = p.carrierMorph;
    carrier.width = p.carrierWidth;
    modulator.morph = p.modulatorMorph;
    modulator.width = p.modulatorWidth;

    const float f = frequency;
    if (p.pitchBend != bendForFactor)
    {
        bendForFactor = p.pitchBend;
        bendFactor = std::pow (2.0f, (float) (p.pitchBend * 2.0 / 12.0));
    }
    const double bent = (double) (f * bendFactor);

    // Without the wheel the vibrato term is a signed zero, which leaves the
    // bent frequency as it is.
    pitch = bent;
    if (p.modWheel != 0.0)
    {
        const float vibratoFactor = 2.0f * d + 2.0f;
        const float t = (float) ((double) vibratoFactor * vibratoPhase);
        pitch = bent + (double) sine.lookup (t) * p.modWheel * (double) f * (double) 0.05f;
    }

    const double ratio = modulatorRatios[ratioIndex (p.modFreqMult)];
    return modulator.advance (ratio * pitch); // offset 0: 0 + phase is the phase itself
}

float InstrumentVoice::continueWith (const VoiceSampleParameters& p, float modulatorSine)
{
    const float mod = modulator.shape (modulatorSine);
    wobbleSine = sine.lookup ((float) wobblePhase);
    const float e = modEnv.next();
    const float pm = e * (wobbleSine * p.wobbleDepth + 1.0f) * mod * (p.modFeedback * fmScale);
    return carrier.advance (pitch, (double) pm);
}

bool InstrumentVoice::finishWith (const VoiceSampleParameters& p, float carrierSine, float* frame)
{
    const float car = carrier.shape (carrierSine);
    const float a = ampEnv.next();
    float y = a * car * volumeScale;

    // Damping and cutoff follow the two parameters, the pitch and the note's
    // high-cut scale; while none of them moves they stay what they were.
    if (p.highcutReso != highCutFor.reso || p.highcutFreq != highCutFor.freq || pitch != highCutFor.pitch)
    {
        highCutFor.reso = p.highcutReso;
        highCutFor.freq = p.highcutFreq;
        highCutFor.pitch = pitch;
        float damping = (3.0f - p.highcutReso) * highCutScale;
        if (damping < minimumDamping)
            damping = minimumDamping;
        highCutFor.damping = (double) damping;
        const float square = p.highcutFreq * p.highcutFreq;
        highCutFor.cutoff = (float) (((double) square * ((double) maximumHighCut - pitch) + pitch) * (double) highCutScale);
    }
    highCut.damping = highCutFor.damping;
    y = highCut.process (y, highCutFor.cutoff);

    frame[0] = (p.wobbleDepth * wobbleSine * 4.0f + 1.0f) * y;
    frame[1] = (p.wobbleDepth * sine.lookup ((float) (wobblePhase + pi)) * 4.0f + 1.0f) * y;

    if (ampEnv.stage == AdsrEnvelope::idleStage)
    {
        held = false;
        return true;
    }
    if (a == 0.0f)
    {
        ampEnv.release();
        held = false;
        return true;
    }
    return false;
}
