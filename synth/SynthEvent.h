#pragma once

#include <cstdint>

// One queued engine event, copied by value into the channel's queue.
struct SynthEvent
{
    enum Type : int32_t
    {
        noteOn = 0,
        noteOff = 1,
        sustainPedal = 2,
        pitchBend = 3,
        modWheel = 4
    };

    int32_t type;
    int32_t time;     // engine sample within the block at which it fires
    int32_t note;     // MIDI note 0..127 for note on/off, else 0
    double value1;    // note: frequency in Hz; pedal and wheel: 0..1; bend: -1..1
    double value2;    // note: velocity 0..1; else 0
};
