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

    struct Row
    {
        float input;
        const char* percent;   // NaN passes no test below 1, so it is truncated
        const char* seconds;   // the millisecond integer below 1 s is replaced below 0.1 s
        const char* hertz;     // no decimals
        const char* number;    // no decimals
    };
    // Where a step prints the float itself, "*" stands for JUCE's digits: the
    // branch, its decimals and its unit are what counts.
    const Row rows[] = {
        { nan, "0%", "nan s", "0 Hz", "0" },
        { inf, "2147483647%", "inf s", "2147483647 kHz", "2147483647" },
        { -inf, "-inf%", "-inf ms", "-2147483648 Hz", "-2147483648" },
        { 1e30f, "2147483647%", "1*.00 s", "2147483647 kHz", "2147483647" },
        { -1e30f, "-1*.00%", "-9*.0 ms", "-2147483648 Hz", "-2147483648" },
        { 3e7f, "2147483647%", "30000000.00 s", "30000 kHz", "30000000" },
        { 2e7f, "2000000000%", "20000000.00 s", "20000 kHz", "20000000" },
        { -3e6f, "-300000000.00%", "-3000000000.0 ms", "-3000000 Hz", "-3000000" },
        { 3e12f, "2147483647%", "3*.00 s", "2147483647 kHz", "2147483647" },
    };
    for (const auto& r : rows)
    {
        const auto matches = [] (const juce::String& text, const juce::String& expected)
        {
            const int star = expected.indexOfChar ('*');
            if (star < 0)
                return text == expected;
            const auto head = expected.substring (0, star), tail = expected.substring (star + 1);
            return text.length() > head.length() + tail.length() && text.startsWith (head) && text.endsWith (tail)
                && text.substring (head.length(), text.length() - tail.length()).containsOnly ("0123456789");
        };
        EXPECT_TRUE (matches (formatPercent (r.input), r.percent)) << r.input << ": " << formatPercent (r.input);
        EXPECT_TRUE (matches (formatSeconds (r.input), r.seconds)) << r.input << ": " << formatSeconds (r.input);
        EXPECT_EQ (formatHertz (r.input, 0).toStdString(), r.hertz) << r.input;
        EXPECT_EQ (formatDecimals (r.input, 0).toStdString(), r.number) << r.input;
    }
}
}
