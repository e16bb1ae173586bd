#include "synth/AdsrEnvelope.h"

#include "synth/SaturatingTruncate.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float stageFloor = 0.0001f; // every stage lasts at least sqrt of this: 0.01 s

// Truncated sample count of a stage; at least one sample, so that an absurdly
// low rate cannot give an increment of 1/0.
inline int stageSamples (float stageValue, float rate)
{
    return saturatingTruncate (std::sqrt (stageValue) * rate, 1);
}
} // namespace

void AdsrEnvelope::init (AdsrTimes* boundTimes, float rate)
{
    times = boundTimes;
    sampleRate = rate;
    stage = idleStage;
    level = 0.0f;
    counter = 0;
}

void AdsrEnvelope::start()
{
    stage = idleStage;

    times->attack = std::max (stageFloor, times->attack);
    attackSamples = stageSamples (times->attack, sampleRate);
    attackIncrement = 1.0 / (double) attackSamples;

    times->decay = std::max (stageFloor, times->decay);
    decaySamples = stageSamples (times->decay, sampleRate);

    sustainLevel = std::sqrt (times->sustain);
    decayIncrement = -((1.0 - (double) sustainLevel) * (1.0 / (double) decaySamples));

    if (times->release < stageFloor)
        times->release = stageFloor;
    releaseSamples = stageSamples (times->release, sampleRate);

    level = 0.0f;
    counter = 0;
    stage = attackStage;
}

void AdsrEnvelope::release()
{
    if (stage == idleStage || stage == releaseStage)
        return;
    stage = releaseStage;
    counter = 0;
    releaseIncrement = (double) (-((1.0f / (float) releaseSamples) * level));
}
