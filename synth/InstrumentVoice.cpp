/*
 * Drives one lane of the channel's shared VoiceLanes: the voice keeps its frequency, velocity and
 * envelope times and writes what the lanes read (frequency, envelope state, velocity scales) into
 * its own lane index. The channel's note-on handler sets the frequency (value 0) and the velocity
 * (value 1) before start, because start reads the velocity to shape the attack and the scales.
 * stop releases both envelopes, and renderSample renders this lane alone for one sample.
 */
#include "synth/InstrumentVoice.h"

#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"
#include "synth/ParameterChoices.h"

#include <cmath>

using namespace tovimbra;

namespace
{
constexpr float highCutDamping = 0.1f;
constexpr float tiny = 0.000001f;
} // namespace

InstrumentVoice::InstrumentVoice (InstrumentChannel& owner, const AdsrTimes& defaultTimes, const SineTable& sineTable, VoiceLanes& voiceLanes, int laneIndex)
    : SynthBase::Voice (&owner),
      instrument (owner),
      sine (sineTable),
      lanes (voiceLanes),
      lane (laneIndex),
      ampTimes (defaultTimes),
      ampEnv (voiceLanes.amp[laneIndex]),
      modEnv (voiceLanes.mod[laneIndex]),
      highCut (voiceLanes.highCut[laneIndex])
{
    // The envelopes refer to this lane's slots in the lanes, so their init writes the lane's
    // envelope state at the engine rate.
    const double rate = owner.engineRate();
    sampleRate = rate;
    ampEnv.init (&ampTimes, (float) rate);
    modEnv.init (&modTimes, (float) rate);
    highCut.damping = (double) highCutDamping;
    lanes.setSampleRate (lane, rate);
    lanes.restart (lane);
    lanes.frequency[lane] = frequency;
}

void InstrumentVoice::setValue (int which, float value)
{
    if (which == 0)
    {
        frequency = value;
        lanes.frequency[lane] = value;
    }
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
    lanes.setSampleRate (lane, rate);
}

bool InstrumentVoice::isSustained()
{
    // The pedal counts as down from 0.5 upwards.
    return instrument.getSustain() >= 0.5f;
}

void InstrumentVoice::start()
{
    auto target = [this] (int index) { return instrument.targetValue (index); };

    held = true;

    const float attackValue = target (adsrAttack);
    const float decayValue = target (adsrDecay);
    const float sustainValue = target (adsrSustain);
    const float releaseValue = target (adsrRelease);
    // Powers by the single-precision pow: a cube as p * p * p rounds twice and
    // misses it by one unit in the last place for about a quarter of all values.
    ampTimes.attack = 6.0f * std::pow (attackValue, 3.0f);
    // Release grows with the square and the others with the cube: a value of 0.5 gives a release
    // of 1.5 and an attack of 0.75.
    ampTimes.release = 6.0f * std::pow (releaseValue, 2.0f);
    ampTimes.sustain = std::pow (sustainValue, 3.0f) + tiny;
    ampTimes.decay = 6.0f * std::pow (decayValue, 3.0f);
    // With the switch on, a velocity of 1 leaves only tiny, and a velocity of 0.5 keeps an eighth
    // of the attack.
    if (velocitySwitchOn (target (attackVelMod)))
        ampTimes.attack = std::pow (1.0f - velocity, 3.0f) * ampTimes.attack + tiny;

    ampEnv.init (&ampTimes, (float) instrument.engineRate());
    ampEnv.start();

    // The mod envelope's times are the amp times scaled by the mod parameters.
    modTimes.attack = target (modAttack) * ampTimes.attack;
    modTimes.decay = target (modDecay) * ampTimes.decay;
    modTimes.sustain = target (modSustain) * ampTimes.sustain;
    modTimes.release = target (modRelease) * ampTimes.release;
    modEnv.init (&modTimes, (float) sampleRate);
    modEnv.start();
    lanes.envelopesMoved (lane);

    lanes.restart (lane); // phases, the high cut's history and, for the new scale, its coefficients

    velocitySquared = velocity * velocity;
    fmScale = velocitySwitchOn (target (feedbackVelMod)) ? velocitySquared : 1.0f;
    // For a velocity of 0.5 the square is 0.25, giving a high-cut scale of 0.4 and a volume scale
    // of 0.475; the volume is 0.7 with its switch off.
    highCutScale = velocitySwitchOn (target (highCutVelMod)) ? (float) ((double) velocitySquared * 0.8 + 0.2) : 1.0f;
    volumeScale = velocitySwitchOn (target (volumeVelMod)) ? (float) ((double) (velocitySquared * 0.7f) + 0.3) : 0.7f;
    lanes.fmScale[lane] = fmScale;
    lanes.highCutScale[lane] = highCutScale;
    lanes.volumeScale[lane] = volumeScale;
}

void InstrumentVoice::stop()
{
    held = false;
    ampEnv.release();
    modEnv.release();
    lanes.envelopesMoved (lane);
}

bool InstrumentVoice::isHeld()
{
    return held;
}

bool InstrumentVoice::renderSample (int, float* frame)
{
    // Slot 0 is scratch for one sample; the voice's output is read from its own lane.
    VoiceLanes::Sample& s = lanes.samples[0];
    lanes.renderLane (lane, sine, instrument.voiceParameters(), s);
    frame[0] = s.left[lane];
    frame[1] = s.right[lane];
    if (! s.finished[lane])
        return false;
    // Returning true on a finished lane lets the base loop retire the voice.
    held = false;
    return true;
}
