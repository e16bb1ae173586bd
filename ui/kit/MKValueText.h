#pragma once

#include <juce_core/juce_core.h>

// Texts of the value tooltip. "d decimals" below is JUCE's String number
// constructor (exactly d digits after the point); an integer is roundToInt.
// Wherever a text makes an integer, NaN gives 0 and values beyond an int's
// range give its ends.

// 1 -> "100%", below 0.01 two decimals, below 0.1 one, else the percent truncated.
juce::String formatPercent (float normalisedValue);
// "440 Hz", "12.5 kHz": the unit is chosen before rounding (999.6 -> "1000 Hz").
juce::String formatHertz (float hz, int decimals);
// "2.500 s", "12.35 s" from 10 s, "250 ms" below 1 s, "50.0 ms" below 0.1 s.
juce::String formatSeconds (float seconds);

// A value with that many decimals, or rounded to an integer for 0; no unit.
juce::String formatDecimals (float value, int decimals);
