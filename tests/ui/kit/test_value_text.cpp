#include "ui/kit/MKValueText.h"

#include <gtest/gtest.h>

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
}
