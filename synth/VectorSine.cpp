#include "synth/VectorSine.h"
#include "synth/VectorSineKernel.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
 #include <immintrin.h>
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
__attribute__ ((target ("avx2,fma"))) void fourAtATime (const float* in, float* out, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
        _mm_storeu_ps (out + i, VectorSineKernel::sineFour (_mm_loadu_ps (in + i)));
    libraryLoop (in + i, out + i, count - i);
}

bool cpuHasAvx2AndFma()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
}

// The fast path is used only where it agrees with the library on a spread of
// arguments over every quadrant and both classification borders.
bool fourAtATimeAgrees()
{
    constexpr int count = 4096;
    static float in[count], fast[count], library[count];
    uint32_t state = 12345;
    for (int i = 0; i < count; ++i)
    {
        state = state * 1664525u + 1013904223u;
        const float spread = (float) (state >> 8) / 16777216.0f;
        switch (i % 4)
        {
            case 0: in[i] = spread * 6.2831855f; break;
            case 1: in[i] = -spread * 130.0f; break;
            case 2: in[i] = std::ldexp (spread + 0.5f, (int) (state % 40) - 30); break;
            default: in[i] = (float) (i / 4) * 0.7853982f + (spread - 0.5f) * 1e-5f; break;
        }
    }
    fourAtATime (in, fast, count);
    libraryLoop (in, library, count);
    return std::memcmp (fast, library, sizeof fast) == 0;
}
#endif

using Kernel = void (*) (const float*, float*, int);

Kernel chooseKernel()
{
#if TOVIMBRA_VECTOR_SINE_X86
    if (cpuHasAvx2AndFma() && fourAtATimeAgrees())
        return &fourAtATime;
#endif
    return &libraryLoop;
}

// Chosen once, on first use (the channel's constructor makes that happen
// before any audio runs).
Kernel kernel()
{
    static const Kernel chosen = chooseKernel();
    return chosen;
}
} // namespace

#if TOVIMBRA_VECTOR_SINE_X86
__m128 VectorSineKernel::libraryLanes (__m128 arguments, __m128 results, __m128i large)
{
    float in[4], out[4];
    int32_t lanes[4];
    _mm_storeu_ps (in, arguments);
    _mm_storeu_ps (out, results);
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (lanes), large);
    for (int k = 0; k < 4; ++k)
        if (lanes[k] != 0)
            out[k] = std::sin (in[k]);
    return _mm_loadu_ps (out);
}
#endif

namespace VectorSine
{
void compute (const float* in, float* out, int count)
{
    kernel() (in, out, count);
}

bool accelerated()
{
    return kernel() != &libraryLoop;
}
} // namespace VectorSine
