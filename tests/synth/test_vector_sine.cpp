// The many-at-once sine must give the library's sinf bit for bit, or the
// engine's output would depend on how many voices are sounding.
#include "synth/VectorSine.h"
#include "synth/VectorSineKernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// The sanitizer build checks memory, which this arithmetic does not touch:
// there every 61st argument is enough.
#if defined(__SANITIZE_ADDRESS__)
constexpr uint32_t stride = 61;
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
constexpr uint32_t stride = 61;
 #else
constexpr uint32_t stride = 1;
 #endif
#else
constexpr uint32_t stride = 1;
#endif

using Kernel = void (*) (const float*, float*, int);

std::vector<Kernel> kernelsHere()
{
    // Each wide kernel this processor runs (the engine's voice groups call
    // them directly; the sine in use is the widest). Without one, the sine
    // in use is the library's own loop, and comparing it with the library
    // would compare it with itself.
    std::vector<Kernel> kernels;
#if defined(__x86_64__)
    if (VectorSine::width() >= 4)
        kernels.push_back (&VectorSineKernel::four);
    if (VectorSine::width() >= 8)
        kernels.push_back (&VectorSineKernel::eight);
#endif
    return kernels;
}

#define SKIP_WITHOUT_A_WIDE_KERNEL(kernels) \
    if ((kernels).empty()) \
        GTEST_SKIP() << "this processor takes the library's sine one argument at a time"

// Compares every float (every stride-th) whose bit pattern lies in [first, last).
uint64_t mismatchesIn (uint32_t first, uint32_t last, Kernel kernel)
{
    constexpr uint32_t chunk = 1 << 14;
    std::vector<float> in (chunk), out (chunk);
    uint64_t mismatches = 0;
    for (uint64_t start = first; start < last; start += (uint64_t) chunk * stride)
    {
        const int n = (int) std::min<uint64_t> (chunk, (last - start + stride - 1) / stride);
        for (int k = 0; k < n; ++k)
        {
            const uint32_t bits = (uint32_t) (start + (uint64_t) k * stride);
            std::memcpy (&in[k], &bits, sizeof bits);
        }
        kernel (in.data(), out.data(), n);
        for (int k = 0; k < n; ++k)
        {
            const float expected = std::sin (in[k]);
            mismatches += std::memcmp (&expected, &out[k], sizeof expected) != 0 ? 1 : 0;
        }
    }
    return mismatches;
}
} // namespace

TEST (VectorSine, EveryArgumentTheEngineCanPassGivesTheLibrarySine)
{
    // All non-negative floats up to 2π: every oscillator argument and every
    // chorus phase. Split over a few threads to keep the test short.
    const auto kernels = kernelsHere();
    SKIP_WITHOUT_A_WIDE_KERNEL (kernels);
    const uint32_t end = 0x40c90fdc; // just above 6.2831855f
    const int threads = 4;
    for (Kernel kernel : kernels)
    {
        std::atomic<uint64_t> mismatches { 0 };
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back ([t, end, kernel, &mismatches] {
                const uint32_t first = (uint32_t) ((uint64_t) end * t / threads);
                const uint32_t last = (uint32_t) ((uint64_t) end * (t + 1) / threads);
                mismatches += mismatchesIn (first, last, kernel);
            });
        for (auto& w : workers)
            w.join();
        EXPECT_EQ (mismatches.load(), 0u);
    }
}

TEST (VectorSine, NegativeLargeAndOddArgumentsToo)
{
    // A sample of the rest: negatives, the library's large-argument path,
    // infinities and non-numbers (compared by bit pattern).
    const auto kernels = kernelsHere();
    SKIP_WITHOUT_A_WIDE_KERNEL (kernels);
    for (Kernel kernel : kernels)
    {
        EXPECT_EQ (mismatchesIn (0x80000000u, 0x80000000u + (1u << 20), kernel), 0u);
        for (uint32_t base : { 0xc0000000u, 0x42e00000u, 0x42f00000u, 0x4b000000u, 0x7f000000u, 0x7f800000u, 0xff800000u, 0x7fc00000u })
            EXPECT_EQ (mismatchesIn (base, base + 70001u, kernel), 0u) << std::hex << base;
    }
}

TEST (VectorSine, AnyCountAndInPlace)
{
    const auto kernels = kernelsHere();
    SKIP_WITHOUT_A_WIDE_KERNEL (kernels);
    for (Kernel kernel : kernels)
    for (int count : { 0, 1, 3, 4, 5, 7, 8, 9, 23, 24 })
    {
        std::vector<float> v (count);
        for (int i = 0; i < count; ++i)
            v[i] = 0.37f * (float) i - 2.0f;
        std::vector<float> expected (count);
        for (int i = 0; i < count; ++i)
            expected[i] = std::sin (v[i]);
        kernel (v.data(), v.data(), count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ (v[i], expected[i]) << count << " " << i;
    }
}
