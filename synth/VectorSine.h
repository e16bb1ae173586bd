#pragma once

// The single-precision sine of many arguments at once, bit for bit the value
// the C library's sinf gives for each. Where the processor has AVX2 and FMA
// (and so the library uses its FMA variant) the same reduction and polynomial
// run four arguments at a time, with AVX-512 eight; a self-check at start-up
// compares each with the library, and otherwise every argument goes to it.
namespace VectorSine
{
// out[i] = sinf (in[i]) for i < count; in and out may be the same array.
void compute (const float* in, float* out, int count);

// Arguments per step of the path in use: 8 (AVX-512), 4 (AVX2 and FMA), or 1
// (the library's sinf one at a time).
int width();
} // namespace VectorSine
