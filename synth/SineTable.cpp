/*
 * Fills one single-precision sine period into the table at construction and frees it on
 * destruction.
 */
#include "synth/SineTable.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
} // namespace

SineTable::SineTable()
    : table (new float[size])
{
    for (int i = 0; i < size; ++i)
    {
        // Entry i holds sin(2π·i/size).
        const float quotient = (float) i / (float) size;
        table[i] = std::sin ((float) (twoPi * (double) quotient));
    }
}

SineTable::~SineTable()
{
    delete[] table;
}
