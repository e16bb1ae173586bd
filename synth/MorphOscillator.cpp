/*
 * Resets the phase, stored rate, morph and width for a new start.
 */
#include "synth/MorphOscillator.h"

void MorphOscillator::init (double rate)
{
    phase = 0.0;
    sampleRate = rate;
    morph = 1.0f;
    width = 1.0f;
}
