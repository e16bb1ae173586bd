#include "synth/AdsrEnvelope.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float stageFloor = 0.0001f; // every stage lasts at least sqrt of this: 0.01 s

// Truncated sample count of a stage; at least one sample, so that an absurdly
// low rate cannot give an increment of 1/0.
inline int stageSamples (float stageValue, float rate)
{
    const float samples = std::sqrt (stageValue) * rate;
    if (! (samples >= 1.0f))
        return 1;
    if (samples >= 2147483520.0f)
        return 2147483520;
    return (int) samples;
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

float AdsrEnvelope::next()
{
    ++counter;
    switch (stage)
    {
        case attackStage:
            if (counter != attackSamples)
            {
                level = (float) ((double) level + attackIncrement);
                return level;
            }
            stage = decayStage;
            counter = 1;
            [[fallthrough]];

        case decayStage:
            if (counter < decaySamples)
            {
                level = (float) ((double) level + decayIncrement);
                return level;
            }
            stage = sustainStage;
            counter = 0;
            return level;

        case sustainStage:
            return level;

        case releaseStage:
            if (counter >= releaseSamples)
            {
                stage = idleStage;
                counter = 0;
                level = 0.0f;
                return 0.0f;
            }
            level = (float) ((double) level + releaseIncrement);
            return level;

        default:
            return level;
    }
}
