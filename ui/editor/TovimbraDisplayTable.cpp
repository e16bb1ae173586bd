#include "TovimbraDisplayTable.h"

#include "processor/ParameterTable.h"

namespace tovimbra
{

static_assert (parameterCount == 31, "one display row per parameter");

// The switches, the multiplier and the note length are shown as the engine
// reads them (synth/ParameterChoices.h), so a value between two choices names
// the one that plays.
const DisplayRow displayTable[31] = {
    //  min      max     unit  dec  rule
    { 0.0f,    1.0f,    "%",  0, TextRule::percent },          //  0 Main Volume
    { 0.0f,    1.0f,    "",   0, TextRule::switchState },      //  1 Attack vel mod
    { 0.0f,    1.0f,    "",   0, TextRule::switchState },      //  2 High cut vel mod
    { 0.0f,    1.0f,    "",   0, TextRule::switchState },      //  3 Volume vel mod
    { 0.0f,    1.0f,    "",   0, TextRule::switchState },      //  4 Feedback vel mod
    { 0.0001f, 1.0f,    "s",  2, TextRule::envelope },         //  5 ADSR Attack
    { 0.0001f, 1.0f,    "s",  2, TextRule::envelope },         //  6 ADSR Decay
    { 0.0f,    1.0f,    "%",  0, TextRule::envelope },         //  7 ADSR Sustain
    { 0.001f,  1.0f,    "s",  2, TextRule::envelope },         //  8 ADSR Release
    { 0.0f,    0.75f,   "%",  0, TextRule::carrierPad },       //  9 Osc 1 Morph
    { 0.0f,    0.9f,    "%",  0, TextRule::carrierPad },       // 10 Osc 1 Width
    { 0.0f,    0.75f,   "%",  0, TextRule::modulatorPad },     // 11 Osc 2 Morph
    { 0.0f,    0.9f,    "%",  0, TextRule::modulatorPad },     // 12 Osc 2 Width
    { 0.01f,   1.99f,   "s",  2, TextRule::seconds },          // 13 Mod Attack
    { 0.01f,   1.99f,   "s",  2, TextRule::seconds },          // 14 Mod Decay
    { 0.01f,   1.99f,   "%",  0, TextRule::percent },          // 15 Mod Sustain
    { 0.01f,   1.99f,   "s",  2, TextRule::seconds },          // 16 Mod Release
    { 0.0f,    10.0f,   "%",  0, TextRule::percent },          // 17 Mod Feedback
    { 0.0f,    5.0f,    "",   0, TextRule::modulatorRatio },   // 18 Mod Freq Mult
    { 0.0f,    30.0f,   "Hz", 0, TextRule::wobbleSpeed },      // 19 Wobble Speed
    { 0.0f,    0.1f,    "%",  0, TextRule::percent },          // 20 Wobble Depth
    { 0.0f,    1.0f,    "Hz", 2, TextRule::hertz },            // 21 Highcut Freq
    { 0.03f,   3.0f,    "%",  2, TextRule::percent },          // 22 Highcut Reso
    { 0.0f,    1.0f,    "%",  0, TextRule::percent },          // 23 Chorus
    { 60.0f,   240.0f,  "",   0, TextRule::number },           // 24 Delay Tempo
    { 0.0f,    0.9f,    "%",  0, TextRule::percent },          // 25 Delay Feedback
    { 0.0f,    1.0f,    "Hz", 0, TextRule::hertz },            // 26 Delay Lowpass Filter (drives the high-pass)
    { 0.0f,    1.0f,    "Hz", 0, TextRule::hertz },            // 27 Delay Highpass Filter (drives the low-pass)
    { 0.0f,    1.0f,    "%",  0, TextRule::percent },          // 28 Delay Mix
    { 0.0f,    5.0f,    "",   0, TextRule::noteLength },       // 29 Delay Length
    { 0.0f,    1.0f,    "",   0, TextRule::switchState },      // 30 Delay Sync to Host
};

} // namespace tovimbra
