#pragma once

#include <cstdint>

// The engine's view of every parameter: normalised target, value in engine
// units and a linear ramp that glides the value one engine sample at a time.
// A plain record handled by free functions; its owner (the synth channel)
// creates it at set-up and destroys it in its destructor. Audio thread only.

// A value in engine units: float for the linear and squared curves, int32 for
// the integer curve.
union ParameterValue
{
    float f;
    int32_t i;
};

struct ParameterInfo
{
    const char* name;      // the parameter ID; static text, kept by pointer
    int32_t curve;         // 0 linear, 1 integer, 2 squared
    float defaultValue;    // normalised 0..1
    ParameterValue minimum;
    ParameterValue maximum;
};

struct ParameterSlot
{
    ParameterValue minimum;
    ParameterValue maximum;
    float target;          // normalised 0..1
    int32_t inRampList;
    float position;        // normalised position of the ramp
    float step;            // change of position per engine sample
    float rampSeconds;
    int32_t ramping;
    ParameterValue value;       // smoothed, engine units
    ParameterValue targetValue; // engine units
    int32_t curve;
    const char* name;
    int32_t changed;
    int32_t inActiveList;  // 1 while in the bank's list of slots the step still moves
};

struct ParameterBank
{
    ParameterSlot* slots;
    int32_t* changedList;
    uint32_t changedCount;
    int32_t* rampList;
    uint32_t rampCount;
    float sampleRate;      // engine rate, Hz: ramps are counted in engine samples
    uint32_t count;
    float* scratch;        // every slot's normalised target, carried across a rate change
    // The ramping slots whose next step can still change them: a ramp with a
    // step of 0, once stepped, is a fixed point until its next set, so the
    // per-sample step leaves it out. Each slot is stepped on its own, so the
    // order of this list does not matter.
    int32_t* activeList;
    uint32_t activeCount;
};

ParameterBank* parameterBankCreate (uint32_t count, float sampleRate);
void parameterBankDestroy (ParameterBank* bank);
void parameterBankInitSlot (ParameterBank* bank, int index, const char* name, int32_t curve,
                            float defaultValue, ParameterValue minimum, ParameterValue maximum);
void parameterBankSetRange (ParameterBank* bank, int index, ParameterValue minimum, ParameterValue maximum);
void parameterBankSetRampSeconds (ParameterBank* bank, int index, float seconds);
void parameterBankAddRamp (ParameterBank* bank, int index, float seconds);
void parameterBankSet (ParameterBank* bank, int index, float normalised, bool withRamp);
void parameterBankSetAll (ParameterBank* bank, const float* normalisedValues);
float* parameterBankCopyTargets (ParameterBank* bank);
void parameterBankSetSampleRate (ParameterBank* bank, float sampleRate);
void parameterBankStep (ParameterBank* bank);
void parameterBankMarkChanged (ParameterBank* bank, int index);
const int32_t* parameterBankTakeChanged (ParameterBank* bank, uint32_t& count);
void parameterBankClearChanged (ParameterBank* bank);
bool parameterBankIsContinuous (const ParameterBank* bank, int index);

void parameterSlotMap (ParameterSlot& slot);
float parameterSlotUnmap (const ParameterSlot& slot, ParameterValue value);
