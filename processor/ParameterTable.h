#pragma once

// The instrument's 31 parameters, addressed everywhere by index 0..30. Hosts
// store automation and state by these IDs, names and this order: never change
// them. Plain C++ so that the engine can read the rows without JUCE.

namespace tovimbra
{

struct ParameterRow
{
    const char* id;        // host parameter ID and the engine's slot name
    const char* hostName;  // the name hosts show
    float defaultValue;    // normalised 0..1
    float engineMinimum;   // engine units: value = min + (max - min) * normalised
    float engineMaximum;
    int curve;             // 0 linear (every row)
    int midiController;    // the controller whose value / 127 sets this parameter
};

constexpr int parameterCount = 31;

extern const ParameterRow parameterTable[parameterCount];

// Indices the code refers to by meaning.
enum ParameterIndex
{
    mainVolume = 0,
    attackVelMod,
    highCutVelMod,
    volumeVelMod,
    feedbackVelMod,
    adsrAttack,
    adsrDecay,
    adsrSustain,
    adsrRelease,
    osc1Morph,
    osc1Width,
    osc2Morph,
    osc2Width,
    modAttack,
    modDecay,
    modSustain,
    modRelease,
    modFeedback,
    modFreqMult,
    wobbleSpeed,
    wobbleDepth,
    highcutFreq,
    highcutReso,
    chorus,
    delayTempo,
    delayFeedback,
    delayLowpassFilter,   // drives the delay path's high-pass (historic ID)
    delayHighpassFilter,  // drives the delay path's low-pass (historic ID)
    delayMix,
    delayLength,
    delaySyncToHost
};

} // namespace tovimbra
