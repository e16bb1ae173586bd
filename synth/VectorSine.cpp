/*
 * Chooses, once, how VectorSine computes sines. It probes the processor for AVX2 with FMA and for
 * AVX-512, runs each wide kernel against std::sin on a fixed spread of arguments, and keeps the
 * widest kernel whose results match bit for bit; otherwise it keeps a plain loop over std::sin.
 * compute and width both read the same cached choice, so the width reported always matches the
 * kernel in use.
 */
#include "synth/VectorSine.h"
#include "synth/VectorSineKernel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
 #define TOVIMBRA_VECTOR_SINE_X86 1
#endif

namespace
{
void libraryLoop (const float* in, float* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = std::sin (in[i]);
}

#if TOVIMBRA_VECTOR_SINE_X86
bool cpuHasAvx2AndFma()
{
    // Initialises the CPU feature data so that the supports checks are valid even when this runs
    // before static constructors.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

bool cpuHasAvx512()
{
    return cpuHasAvx2AndFma() && __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq")
           && __builtin_cpu_supports ("avx512vl");
}

// A fast path is used only where it agrees with the library on a spread of
// arguments over every quadrant and both classification borders.
bool agreesWithLibrary (void (*fast) (const float*, float*, int))
{
    constexpr int count = 4096;
    // Static, so 48 KB of buffers stay off the stack.
    static float in[count], fastResults[count], library[count];
    uint32_t state = 12345;
    for (int i = 0; i < count; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state, scaled into [0, 1).
        const float spread = (float) (state >> 8) / 16777216.0f;
        switch (i % 4)
        {
            case 0: in[i] = spread * 6.2831855f; break;
            case 1: in[i] = -spread * 130.0f; break;
            case 2: in[i] = std::ldexp (spread + 0.5f, (int) (state % 40) - 30); break;
            default: in[i] = (float) (i / 4) * 0.7853982f + (spread - 0.5f) * 1e-5f; break;
        }
    }
    fast (in, fastResults, count);
    libraryLoop (in, library, count);
    // A byte comparison, so any difference in bits, including the sign of zero, rejects the
    // kernel.
    return std::memcmp (fastResults, library, sizeof fastResults) == 0;
}
#endif

using Kernel = void (*) (const float*, float*, int);

struct Choice
{
    Kernel kernel;
    int width;
};

Choice choose()
{
#if TOVIMBRA_VECTOR_SINE_X86
    const bool four = cpuHasAvx2AndFma() && agreesWithLibrary (&VectorSineKernel::four);
    // The eight-wide kernel is tried only after the four-wide one has passed.
    if (four && cpuHasAvx512() && agreesWithLibrary (&VectorSineKernel::eight))
        return { &VectorSineKernel::eight, 8 };
    if (four)
        return { &VectorSineKernel::four, 4 };
#endif
    return { &libraryLoop, 1 };
}

// Chosen once, on first use (the channel's constructor makes that happen
// before any audio runs).
const Choice& chosen()
{
    static const Choice choice = choose();
    return choice;
}
} // namespace

#if TOVIMBRA_VECTOR_SINE_X86
void VectorSineKernel::libraryLanes (const float* arguments, float* results, unsigned large, int count)
{
    // Bit k of large selects lane k; every other lane keeps the value the kernel wrote.
    for (int k = 0; k < count; ++k)
        if ((large & (1u << k)) != 0)
            results[k] = std::sin (arguments[k]);
}
#endif

namespace VectorSine
{
void compute (const float* in, float* out, int count)
{
    chosen().kernel (in, out, count);
}

int width()
{
    return chosen().width;
}
} // namespace VectorSine
