#pragma once

// The wide kernels of VectorSine, each built for its own instruction set
// (Avx2Lanes.cpp, Avx512Lanes.cpp). Call one only where VectorSine::width()
// is at least its width: out[i] = sinf (in[i]) for i < count, bit for bit.
namespace VectorSineKernel
{
void four (const float* in, float* out, int count);
void eight (const float* in, float* out, int count);

// The library's sinf for the lanes whose bit is set in large (the arguments
// the kernels leave to the library's own paths).
void libraryLanes (const float* arguments, float* results, unsigned large, int count);
} // namespace VectorSineKernel
