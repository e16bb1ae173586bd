#pragma once

// A sine that morphs towards a square and can play its whole cycle in the
// first fraction (width) of each period.
struct MorphOscillator
{
    double phase = 0.0;          // cycles, kept in [0, 1)
    double sampleRate = 44100.0; // Hz
    float morph = 1.0f;          // 0 sine .. 1 square
    float width = 1.0f;          // fraction of the period holding one full cycle, (0, 1]

    void init (double rate);
    // frequency in Hz, offset in cycles; returns the next sample.
    float next (double frequency, double offset);
};
