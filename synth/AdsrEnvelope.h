#pragma once

// Stage times of an envelope. Attack, decay and release are stage-time values:
// a stage lasts sqrt(value) seconds. Sustain is a level value: the sustain
// level is sqrt(value). The envelope writes the floors it applies back here.
struct AdsrTimes
{
    float attack;
    float decay;
    float sustain;
    float release;
};

// Linear attack-decay-sustain-release envelope counted in samples.
struct AdsrEnvelope
{
    enum Stage : int
    {
        idleStage = 0,
        attackStage = 1,
        decayStage = 2,
        sustainStage = 3,
        releaseStage = 4
    };

    float sampleRate = 44100.0f;   // Hz
    int attackSamples = 1;
    double attackIncrement = 0.0;  // level per sample
    int decaySamples = 1;
    double decayIncrement = 0.0;   // negative below a sustain level of 1, positive above
    float sustainLevel = 0.0f;
    int releaseSamples = 1;
    double releaseIncrement = 0.0;
    int counter = 0;               // samples taken in the current stage
    int stage = idleStage;
    AdsrTimes* times = nullptr;    // borrowed; belongs to the envelope's owner
    float level = 0.0f;

    // Binds the times record and the rate; the envelope is idle at level 0.
    void init (AdsrTimes* boundTimes, float rate);
    // Computes the stages from the bound times and starts the attack from 0.
    void start();
    // Enters the release from the current level (not when idle or releasing).
    void release();
    // Advances one sample and returns the new level. The counter only runs
    // in the timed stages, so a note held for hours cannot overflow it.
    float next()
    {
        switch (stage)
        {
            case attackStage:
                if (++counter != attackSamples)
                    return level = (float) ((double) level + attackIncrement);
                stage = decayStage;
                counter = 0;
                [[fallthrough]];

            case decayStage:
                if (++counter < decaySamples)
                    return level = (float) ((double) level + decayIncrement);
                stage = sustainStage;
                counter = 0;
                return level;

            case releaseStage:
                if (++counter >= releaseSamples)
                {
                    stage = idleStage;
                    counter = 0;
                    level = 0.0f;
                    return 0.0f;
                }
                return level = (float) ((double) level + releaseIncrement);

            default: // idle and sustain hold their level
                return level;
        }
    }
};
