#pragma once

#include "processor/ParameterTable.h"

#include <cmath>

// The engine's discrete readings of its parameters, kept in one place: the
// engine plays by them, and the editor's buttons, note picker and tooltips
// show by them, so that for any value a host or a controller writes, the
// screen names what sounds.
namespace tovimbra
{

// A normalised value in the parameter's engine units, as the parameter bank
// maps it (linear curve, single precision).
inline float engineValue (int index, float normalised)
{
    const auto& row = parameterTable[index];
    return (row.engineMaximum - row.engineMinimum) * normalised + row.engineMinimum;
}

// Frequency ratios of the modulator, by Mod Freq Mult (0..5) truncated.
constexpr int modulatorRatioCount = 6;
constexpr double modulatorRatios[modulatorRatioCount] = { 0.5, 1.0, 2.0, 3.0, 4.0, 4.0 };

// The entry of modulatorRatios for Mod Freq Mult in engine units; anything
// below 0, not a number or from 5 up picks an end of the table.
inline int modulatorRatioIndex (float modFreqMult)
{
    if (! (modFreqMult >= 0.0f))
        return 0;
    if (modFreqMult >= (float) (modulatorRatioCount - 1))
        return modulatorRatioCount - 1;
    return (int) modFreqMult;
}

inline double modulatorRatio (float modFreqMult)
{
    return modulatorRatios[modulatorRatioIndex (modFreqMult)];
}

// The note length 0..5 (1/2 ... 1/16) for Delay Length in engine units:
// rounded to the nearest, halves away from zero; anything outside or not a
// number picks an end.
constexpr int delayLengthChoices = 6;

inline int delayLengthIndex (float delayLength)
{
    const float rounded = std::round (delayLength);
    if (! (rounded >= 0.0f))
        return 0;
    return rounded <= (float) (delayLengthChoices - 1) ? (int) rounded : delayLengthChoices - 1;
}

// The four velocity switches (indices 1..4) act above one half; host sync
// (index 30) from one half up.
inline bool velocitySwitchOn (float value) { return value > 0.5f; }
inline bool delaySyncOn (float value) { return value >= 0.5f; }

} // namespace tovimbra
