#pragma once

// How the value tooltip shows each of the 31 parameters: the range it is
// displayed over (the engine range), its unit, its decimals and the rule that
// makes its text. For display only; nothing parses the texts.
namespace tovimbra
{

enum class TextRule
{
    percent,        // formatPercent of the normalised value itself, whatever the range
    number,         // the displayed number with the row's decimals, then the unit
    seconds,        // formatSeconds of the displayed number
    hertz,          // v^2 * 20000 Hz, at least 20 Hz
    envelope,       // the four amplitude envelope values in one text
    carrierPad,     // width, then morph of the carrier
    modulatorPad,   // width, then morph of the modulator
    wobbleSpeed,    // 0 to 5 Hz with two decimals
    switchState,    // 1 or 0, as the engine reads the switch
    modulatorRatio, // the frequency ratio the engine plays: 0.5, 1, 2, 3 or 4
    noteLength      // the note length 0..5 the engine plays
};

struct DisplayRow
{
    float minimum, maximum;   // the engine range
    const char* unit;         // "" for none
    int decimals;
    TextRule rule;
};

extern const DisplayRow displayTable[31];

} // namespace tovimbra
