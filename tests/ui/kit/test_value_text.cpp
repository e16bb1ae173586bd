#include "ui/kit/MKValueText.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct TextCase
{
    float input;
    int decimals;
    const char* expected;
};

TEST (ValueText, PercentTable)
{
    const TextCase cases[] = {
        { 1.0f, 0, "100%" },   { 0.999f, 0, "99%" },   { 0.5f, 0, "50%" },    { 1.5f, 0, "150%" },
        { 0.1f, 0, "10%" },    { 0.75f, 0, "75%" },    { 0.05f, 0, "5.0%" },  { 0.025f, 0, "2.5%" },
        { 0.0999f, 0, "10.0%" }, { 0.005f, 0, "0.50%" }, { 0.0f, 0, "0.00%" }, { 0.0099f, 0, "0.99%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (formatPercent (c.input), c.expected) << "value " << c.input;
}

TEST (ValueText, HertzTable)
{
    const TextCase cases[] = {
        { 440.0f, 0, "440 Hz" },    { 12500.0f, 1, "12.5 kHz" }, { 999.6f, 0, "1000 Hz" },
        { 1000.0f, 0, "1 kHz" },    { 16200.0f, 2, "16.20 kHz" }, { 2.5f, 2, "2.50 Hz" },
        { 0.0f, 0, "0 Hz" },        { 999.96f, 1, "1000.0 Hz" },  { 440.5f, 0, "440 Hz" },
        { 441.5f, 0, "442 Hz" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (formatHertz (c.input, c.decimals), c.expected) << "hz " << c.input << " decimals " << c.decimals;
}

TEST (ValueText, SecondsTable)
{
    const TextCase cases[] = {
        { 2.5f, 0, "2.500 s" },   { 12.345f, 0, "12.35 s" }, { 0.25f, 0, "250 ms" },  { 0.05f, 0, "50.0 ms" },
        { 0.1f, 0, "100 ms" },    { 0.0999f, 0, "99.9 ms" }, { 1.0f, 0, "1.000 s" },  { 10.0f, 0, "10.00 s" },
        { 9.9999f, 0, "10.000 s" }, { 0.0005f, 0, "0.5 ms" }, { 0.9995f, 0, "1000 ms" }, { 0.0f, 0, "0.0 ms" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (formatSeconds (c.input), c.expected) << "seconds " << c.input;
}

TEST (ValueText, DecimalsRoundIntegersToEven)
{
    EXPECT_EQ (formatDecimals (2.5f, 0), "2");
    EXPECT_EQ (formatDecimals (3.5f, 0), "4");
    EXPECT_EQ (formatDecimals (1.26f, 1), "1.3");
    EXPECT_EQ (formatDecimals (-0.4f, 0), "0");
}

// A host may write NaN (JUCE's clamping lets it through), and a display value
// can be infinite or huge: each text follows its steps, and where a step makes
// an integer, NaN gives 0 and values beyond an int's range give its ends.
TEST (ValueText, NonFiniteAndHugeValuesFollowTheStepsWithIntegersClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* text;
        float input;
        juce::String (*format) (float);
        const char* expected;
    };
    const auto percent = [] (float v) { return formatPercent (v); };
    const auto seconds = [] (float v) { return formatSeconds (v); };
    const auto hertz = [] (float v) { return formatHertz (v, 0); };
    const auto hertz2 = [] (float v) { return formatHertz (v, 2); };
    const auto number = [] (float v) { return formatDecimals (v, 0); };
    const Case cases[] = {
        // Percent: no step below 1 holds for NaN, so it is truncated.
        { "percent", nan, percent, "0%" },
        { "percent", inf, percent, "2147483647%" },
        { "percent", -inf, percent, "-inf%" },
        { "percent", 1e30f, percent, "2147483647%" },
        { "percent", -1e30f, percent, "-100000003318135351409612647563264.00%" },
        { "percent", 3e7f, percent, "2147483647%" },
        { "percent", 2e7f, percent, "2000000000%" },
        { "percent", -3e7f, percent, "-3000000000.00%" },
        // Seconds: the millisecond integer below 1 s is replaced below 0.1 s.
        { "seconds", nan, seconds, "nan s" },
        { "seconds", inf, seconds, "inf s" },
        { "seconds", -inf, seconds, "-inf ms" },
        { "seconds", 1e30f, seconds, "1000000015047466219876688855040.00 s" },
        { "seconds", -1e30f, seconds, "-999999994495727286427992885035008.0 ms" },
        { "seconds", -3e6f, seconds, "-3000000000.0 ms" },
        { "seconds", -0.5f, seconds, "-500.0 ms" },
        // Hertz and plain numbers round to an integer with no decimals.
        { "hertz", nan, hertz, "0 Hz" },
        { "hertz", inf, hertz, "2147483647 kHz" },
        { "hertz", -inf, hertz, "-2147483648 Hz" },
        { "hertz", 1e30f, hertz, "2147483647 kHz" },
        { "hertz", -1e30f, hertz, "-2147483648 Hz" },
        { "hertz", 3e12f, hertz, "2147483647 kHz" },
        { "hertz 2", nan, hertz2, "nan Hz" },
        { "hertz 2", inf, hertz2, "inf kHz" },
        { "number", nan, number, "0" },
        { "number", inf, number, "2147483647" },
        { "number", -inf, number, "-2147483648" },
        { "number", 1e30f, number, "2147483647" },
        { "number", -1e30f, number, "-2147483648" },
        { "number", 2147483520.0f, number, "2147483520" },
        { "number", -2147483648.0f, number, "-2147483648" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.format (c.input).toStdString(), c.expected) << c.text << " of " << c.input;
}
}
