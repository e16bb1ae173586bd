/*
 * Holds one row per parameter in the order of ParameterIndex, so row i is the parameter at index i
 * for the host, the engine and the controller map alike. Each row gives the ID and the shown name,
 * a normalised default, the engine's range, a curve code and a controller number. The controller
 * column runs 7, then 19 to 48 in order, so no two rows share a number and the map's tie rule
 * never applies; no row uses controller 64.
 */
#include "processor/ParameterTable.h"

namespace tovimbra
{

const ParameterRow parameterTable[parameterCount] = {
    // id                        host name               default  min     max    curve  cc
    { "Main Volume",             "Volume",                0.7f,   0.0f,    1.0f,   0,  7 },
    { "Attack vel mod",          "ADSR Attack Vel Mod",   1.0f,   0.0f,    1.0f,   0, 19 },
    { "High cut vel mod",        "LPF Vel Mod",           1.0f,   0.0f,    1.0f,   0, 20 },
    { "Volume vel mod",          "Volume Vel Mod",        1.0f,   0.0f,    1.0f,   0, 21 },
    { "Feedback vel mod",        "Feedback Vel Mod",      1.0f,   0.0f,    1.0f,   0, 22 },
    { "ADSR Attack",             "ADSR Attack",           0.01f,  0.0001f, 1.0f,   0, 23 },
    { "ADSR Decay",              "ADSR Decay",            0.1f,   0.0001f, 1.0f,   0, 24 },
    { "ADSR Sustain",            "ADSR Sustain",          0.7f,   0.0f,    1.0f,   0, 25 },
    { "ADSR Release",            "ADSR Release",          0.3f,   0.001f,  1.0f,   0, 26 },
    { "Osc 1 Morph",             "Carrier Morph",         0.0f,   0.0f,    0.75f,  0, 27 },
    { "Osc 1 Width",             "Carrier PWM",           0.0f,   0.0f,    0.9f,   0, 28 },
    { "Osc 2 Morph",             "Modulator Morph",       0.0f,   0.0f,    0.75f,  0, 29 },
    { "Osc 2 Width",             "Modulator PWM",         0.0f,   0.0f,    0.9f,   0, 30 },
    { "Mod Attack",              "Mod Attack",            0.5f,   0.01f,   1.99f,  0, 31 },
    { "Mod Decay",               "Mod Decay",             0.5f,   0.01f,   1.99f,  0, 32 },
    { "Mod Sustain",             "Mod Sustain",           0.5f,   0.01f,   1.99f,  0, 33 },
    { "Mod Release",             "Mod Release",           0.5f,   0.01f,   1.99f,  0, 34 },
    { "Mod Feedback",            "Mod Feedback",          0.2f,   0.0f,   10.0f,   0, 35 },
    { "Mod Freq Mult",           "Mod Freq Mult",         0.25f,  0.0f,    5.0f,   0, 36 },
    { "Wobble Speed",            "Wobble Speed",          0.5f,   0.0f,   30.0f,   0, 37 },
    { "Wobble Depth",            "Wobble Depth",          0.5f,   0.0f,    0.1f,   0, 38 },
    { "Highcut Freq",            "LPF Freq",              0.9f,   0.0f,    1.0f,   0, 39 },
    { "Highcut Reso",            "LPF Reso",              0.1f,   0.03f,   3.0f,   0, 40 },
    { "Chorus",                  "Chorus",                0.1f,   0.0f,    1.0f,   0, 41 },
    { "Delay Tempo",             "Delay BPM",             0.333f, 60.0f, 240.0f,   0, 42 },
    { "Delay Feedback",          "Delay Feedback",        0.4f,   0.0f,    0.9f,   0, 43 },
    { "Delay Lowpass Filter",    "Delay LPF",             0.2f,   0.0f,    1.0f,   0, 44 },
    { "Delay Highpass Filter",   "Delay HPF",             0.8f,   0.0f,    1.0f,   0, 45 },
    { "Delay Mix",               "Delay Mix",             0.4f,   0.0f,    1.0f,   0, 46 },
    { "Delay Length",            "Delay Length",          0.6f,   0.0f,    5.0f,   0, 47 },
    { "Delay Sync to Host",      "Delay Sync",            0.0f,   0.0f,    1.0f,   0, 48 },
};

} // namespace tovimbra
