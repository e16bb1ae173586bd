#pragma once

#include "synth/SynthBase.h"

// The product's synth channel: 31 parameters, 24 instrument voices, the event
// handlers and the effects stage (delay, chorus, main volume).
class InstrumentChannel : public SynthBase::Channel
{
public:
    static constexpr int voiceCount = 24;

    // The lock guards the event queue; the processor passes its audio-callback
    // lock function with itself as user data. initialSampleRate is the engine
    // rate in Hz (the processor builds the channel at 88200).
    InstrumentChannel (SynthBase::LockCallback lock, void* lockUserData, float initialSampleRate);
    ~InstrumentChannel() override;

    // the rest is the implementer's (synth/InstrumentChannel.cpp)
};
