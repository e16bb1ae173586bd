#pragma once

#include <cmath>
#include <cstdint>

// One period of a sine in 64000 single-precision entries, built once by the
// channel and lent read-only to every voice, which look it up instead of
// calling a sine function.
class SineTable
{
public:
    static constexpr int size = 64000;
    static constexpr float twoPiFloat = 6.2831855f;                // 2π rounded to single precision
    static constexpr double indexPerRadian = 10185.916357881302;   // 64000 / 2π

    SineTable();
    ~SineTable();

    SineTable (const SineTable&) = delete;
    SineTable& operator= (const SineTable&) = delete;

    // phase in radians, at least 0; any such phase gives an index in 0..size-1.
    float lookup (float phase) const { return lookupIn (table, phase); }

    // lookup in a table's entries, for callers holding the entries alone.
    static float lookupIn (const float* entries, float phase)
    {
        const float position = (float) ((double) reducePhase (phase) * indexPerRadian);
        // A phase that is not a number (or negative) must still read inside the table.
        if (! (position >= 0.0f && position < (float) size))
            return entries[0];
        return entries[(int) position];
    }

    // The single-precision remainder of phase by 2π (fmodf), computed without
    // the library call for the phases the engine produces: for 0 <= phase <
    // 2^26 the remainder is formed exactly in double precision, so the result
    // is the same bits fmodf gives.
    static float reducePhase (float phase)
    {
        if (phase >= 0.0f && phase < twoPiFloat)
            return phase;
        if (phase >= 0.0f && phase < 67108864.0f)
        {
            constexpr double period = (double) twoPiFloat;
            const double x = (double) phase;
            double cycles = (double) (int64_t) (x * (1.0 / period)); // the floor: x is positive
            double r = x - cycles * period;
            if (r < 0.0)
                r += period;
            else if (r >= period)
                r -= period;
            return (float) r;
        }
        return std::fmod (phase, twoPiFloat);
    }

    const float* data() const { return table; }

private:
    float* table;
};
