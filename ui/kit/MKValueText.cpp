#include "MKValueText.h"

#include <cmath>
#include <limits>

namespace
{
// Where a text makes an integer of a value: NaN gives 0, and values beyond an
// int's range stop at its ends (a plain cast of either is undefined, and
// roundToInt wraps them).
double withinIntRange (double value)
{
    if (std::isnan (value))
        return 0.0;
    return juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), value);
}
} // namespace

juce::String formatDecimals (float value, int decimals)
{
    if (decimals == 0)
        return juce::String (juce::roundToInt (withinIntRange (value)));
    return juce::String (value, decimals);
}

juce::String formatPercent (float normalisedValue)
{
    if (normalisedValue == 1.0f)
        return "100%";

    const float percent = normalisedValue * 100.0f;
    if (normalisedValue < 0.01f)
        return juce::String (percent, 2) + "%";
    if (normalisedValue < 0.1f)
        return juce::String (percent, 1) + "%";
    return juce::String ((int) withinIntRange (percent)) + "%";   // truncated towards zero
}

juce::String formatHertz (float hz, int decimals)
{
    const char* unit = "Hz";
    if (hz >= 1000.0f)
    {
        unit = "kHz";
        hz *= 0.001f;
    }
    return formatDecimals (hz, decimals) + " " + unit;
}

juce::String formatSeconds (float seconds)
{
    // Each later test that holds replaces the text of the one before.
    juce::String text = juce::String (seconds, 3) + " s";
    if (seconds >= 10.0f)
        text = juce::String (seconds, 2) + " s";
    if (seconds < 1.0f)
        text = juce::String ((int) std::round (withinIntRange (seconds * 1000.0f))) + " ms";
    if (seconds < 0.1f)
        text = juce::String (seconds * 1000.0f, 1) + " ms";
    return text;
}
