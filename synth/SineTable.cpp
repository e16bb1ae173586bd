#include "synth/SineTable.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr float twoPiFloat = 6.2831855f;          // 2π rounded to single precision
constexpr double indexPerRadian = 10185.916357881302; // 64000 / 2π
} // namespace

SineTable::SineTable()
    : table (new float[size])
{
    for (int i = 0; i < size; ++i)
    {
        const float quotient = (float) i / (float) size;
        table[i] = std::sin ((float) (twoPi * (double) quotient));
    }
}

SineTable::~SineTable()
{
    delete[] table;
}

float SineTable::lookup (float phase) const
{
    const float reduced = std::fmod (phase, twoPiFloat);
    const float position = (float) ((double) reduced * indexPerRadian);
    // A phase that is not a number (or negative) must still read inside the table.
    if (! (position >= 0.0f && position < (float) size))
        return table[0];
    return table[(int) position];
}
