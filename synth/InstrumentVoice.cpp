#include "synth/InstrumentVoice.h"

#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"
#include "synth/SineTable.h"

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

bool InstrumentVoice::renderSample (int, float* frame)
{
    const InstrumentChannel& channel = instrument;
    auto value = [&channel] (int index) { return channel.smoothedValue (index); };

    const float d = (float) ((double) value (wobbleSpeed) * samplePeriod);
    vibratoPhase += 16.0 * samplePeriod;
    wobblePhase += d;

    carrier.morph = value (osc1Morph);
    carrier.width = std::max (0.001f, 1.0f - value (osc1Width));
    modulator.morph = value (osc2Morph);
    modulator.width = std::max (0.001f, 1.0f - value (osc2Width));

    const float f = frequency;
    const double bend = instrument.pitchBend();
    if (bend != bendForFactor)
    {
        bendForFactor = bend;
        bendFactor = std::pow (2.0f, (float) (bend * 2.0 / 12.0));
    }
    const double bent = (double) (f * bendFactor);

    // Without the wheel the vibrato term is a signed zero, which leaves the
    // bent frequency as it is.
    double pitch = bent;
    const double wheel = instrument.modWheel();
    if (wheel != 0.0)
    {
        const float vibratoFactor = 2.0f * d + 2.0f;
        const float t = (float) ((double) vibratoFactor * vibratoPhase);
        pitch = bent + (double) sine.lookup (t) * wheel * (double) f * (double) 0.05f;
    }

    const double ratio = modulatorRatios[ratioIndex (value (modFreqMult))];
    const float mod = modulator.next (ratio * pitch, 0.0);

    const float s = sine.lookup ((float) wobblePhase);
    const float e = modEnv.next();

    const float depth = value (wobbleDepth);
    const float pm = e * (s * depth + 1.0f) * mod * (value (modFeedback) * fmScale);
    const float car = carrier.next (pitch, (double) pm);

    const float a = ampEnv.next();
    float y = a * car * volumeScale;

    float damping = (3.0f - value (highcutReso)) * highCutScale;
    if (damping < minimumDamping)
        damping = minimumDamping;
    highCut.damping = (double) damping;
    const float freq = value (highcutFreq);
    const float square = freq * freq;
    const float cutoff = (float) (((double) square * ((double) maximumHighCut - pitch) + pitch) * (double) highCutScale);
    y = highCut.process (y, cutoff);

    frame[0] = (depth * s * 4.0f + 1.0f) * y;
    frame[1] = (depth * sine.lookup ((float) (wobblePhase + pi)) * 4.0f + 1.0f) * y;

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
