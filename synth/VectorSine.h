#pragma once

// The single-precision sine of many arguments at once, bit for bit the value
// the C library's sinf gives for each. Where the processor has AVX2 and FMA
// (and so the library uses its FMA variant) the same reduction and polynomial
// run four arguments at a time; a self-check at start-up compares the two and
// otherwise every argument goes to the library.
namespace VectorSine
{
// out[i] = sinf (in[i]) for i < count; in and out may be the same array.
void compute (const float* in, float* out, int count);

// True when the four-at-a-time path is in use.
bool accelerated();
} // namespace VectorSine
