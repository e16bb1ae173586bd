#pragma once

// The four- and eight-at-a-time sines of VectorSine as inline functions, for
// engine code that keeps its arguments in registers. Callers must have
// checked VectorSine::width() (the instructions present, results identical to
// the library's sinf) before using one.
#if defined(__x86_64__) || defined(__i386__)
 #define TOVIMBRA_VECTOR_SINE_KERNEL 1
 #include <immintrin.h>
 #include <cstdint>

namespace VectorSineKernel
{
// The reduction and polynomial of the library's sinf: the argument, widened
// to double, is reduced by multiples of π/2 with one fused multiply-add; a
// quadrant's sine or cosine polynomial in double follows, then one rounding
// to single precision. The constants are those of that implementation.
constexpr double halfPiInverseScaled = 0x1.45f306dc9c883p+23; // 2/π · 2^24
constexpr double halfPi = 0x1.921fb54442d18p0;
constexpr double c0 = 0x1p0, c1 = -0x1.ffffffd0c621cp-2, c2 = 0x1.55553e1068f19p-5,
                 c3 = -0x1.6c087e89a359dp-10, c4 = 0x1.99343027bf8c3p-16;
constexpr double s1 = -0x1.555545995a603p-3, s2 = 0x1.1107605230bc4p-7, s3 = -0x1.994eb3774cf24p-13;

// Exponent bits and the top of the mantissa, as the library classifies its input.
constexpr int32_t tinyTop = 0x397;   // below 2^-12 the sine is the argument itself
constexpr int32_t rangeTop = 0x42f;  // 120 and beyond (and non-numbers): the library's other paths

// The library's sinf for the lanes whose bit is set in large, out of the
// common path.
void libraryLanes (const float* arguments, float* results, unsigned large, int count);

__attribute__ ((target ("avx2,fma"), always_inline)) inline __m128 sineFour (__m128 y)
{
    const __m128i top = _mm_and_si128 (_mm_srli_epi32 (_mm_castps_si128 (y), 20), _mm_set1_epi32 (0x7ff));
    const __m256d x = _mm256_cvtps_pd (y);
    const __m128i one = _mm_set1_epi32 (1), two = _mm_set1_epi32 (2);
    const __m256d signBit = _mm256_set1_pd (-0.0);

    const __m128i n = _mm_srai_epi32 (_mm_add_epi32 (_mm256_cvttpd_epi32 (_mm256_mul_pd (x, _mm256_set1_pd (halfPiInverseScaled))),
                                                     _mm_set1_epi32 (0x800000)),
                                      24);
    const __m256d r = _mm256_fnmadd_pd (_mm256_cvtepi32_pd (n), _mm256_set1_pd (halfPi), x);
    const __m256d r2 = _mm256_mul_pd (r, r);

    // Quadrants 1 and 2 negate the sine polynomial's argument; quadrants
    // 2 and 3 negate the cosine polynomial (exact sign flips).
    const __m128i flipSine = _mm_cmpeq_epi32 (_mm_and_si128 (_mm_add_epi32 (n, one), two), two);
    const __m128i flipCosine = _mm_cmpeq_epi32 (_mm_and_si128 (n, two), two);
    const __m128i odd = _mm_cmpeq_epi32 (_mm_and_si128 (n, one), one);

    const __m256d xs = _mm256_xor_pd (r, _mm256_and_pd (_mm256_castsi256_pd (_mm256_cvtepi32_epi64 (flipSine)), signBit));
    const __m256d sinePoly = _mm256_fmadd_pd (r2, _mm256_set1_pd (s3), _mm256_set1_pd (s2));
    const __m256d x3 = _mm256_mul_pd (r2, xs);
    const __m256d x7 = _mm256_mul_pd (r2, x3);
    const __m256d sineLow = _mm256_fmadd_pd (x3, _mm256_set1_pd (s1), xs);
    const __m256d sine = _mm256_fmadd_pd (sinePoly, x7, sineLow);

    const __m256d x4 = _mm256_mul_pd (r2, r2);
    const __m256d cosineLow = _mm256_fmadd_pd (r2, _mm256_set1_pd (c1), _mm256_set1_pd (c0));
    const __m256d cosineHigh = _mm256_fmadd_pd (r2, _mm256_set1_pd (c4), _mm256_set1_pd (c3));
    const __m256d x6 = _mm256_mul_pd (r2, x4);
    const __m256d cosineMid = _mm256_fmadd_pd (x4, _mm256_set1_pd (c2), cosineLow);
    __m256d cosine = _mm256_fmadd_pd (cosineHigh, x6, cosineMid);
    cosine = _mm256_xor_pd (cosine, _mm256_and_pd (_mm256_castsi256_pd (_mm256_cvtepi32_epi64 (flipCosine)), signBit));

    const __m256d result = _mm256_blendv_pd (sine, cosine, _mm256_castsi256_pd (_mm256_cvtepi32_epi64 (odd)));
    __m128 single = _mm256_cvtpd_ps (result);

    const __m128i tiny = _mm_cmplt_epi32 (top, _mm_set1_epi32 (tinyTop + 1));
    single = _mm_blendv_ps (single, y, _mm_castsi128_ps (tiny));

    // Large arguments and non-numbers take the library's own paths.
    const __m128i large = _mm_cmpgt_epi32 (top, _mm_set1_epi32 (rangeTop - 1));
    const int largeBits = _mm_movemask_ps (_mm_castsi128_ps (large));
    if (__builtin_expect (largeBits != 0, 0))
    {
        alignas (16) float arguments[4], results[4];
        _mm_store_ps (arguments, y);
        _mm_store_ps (results, single);
        libraryLanes (arguments, results, (unsigned) largeBits, 4);
        return _mm_load_ps (results);
    }
    return single;
}

// The same, eight at a time: the reduction and both polynomials in 512-bit
// registers, quadrant signs and selection by mask.
__attribute__ ((target ("avx512f,avx512dq,avx512vl,avx2,fma"), always_inline)) inline __m256 sineEight (__m256 y)
{
    const __m256i top = _mm256_and_si256 (_mm256_srli_epi32 (_mm256_castps_si256 (y), 20), _mm256_set1_epi32 (0x7ff));
    const __m512d x = _mm512_cvtps_pd (y);
    const __m256i one = _mm256_set1_epi32 (1), two = _mm256_set1_epi32 (2);
    const __m512d signBit = _mm512_set1_pd (-0.0);

    const __m256i n = _mm256_srai_epi32 (_mm256_add_epi32 (_mm512_cvttpd_epi32 (_mm512_mul_pd (x, _mm512_set1_pd (halfPiInverseScaled))),
                                                           _mm256_set1_epi32 (0x800000)),
                                         24);
    const __m512d r = _mm512_fnmadd_pd (_mm512_cvtepi32_pd (n), _mm512_set1_pd (halfPi), x);
    const __m512d r2 = _mm512_mul_pd (r, r);

    const __mmask8 flipSine = _mm256_cmpeq_epi32_mask (_mm256_and_si256 (_mm256_add_epi32 (n, one), two), two);
    const __mmask8 flipCosine = _mm256_cmpeq_epi32_mask (_mm256_and_si256 (n, two), two);
    const __mmask8 odd = _mm256_cmpeq_epi32_mask (_mm256_and_si256 (n, one), one);

    const __m512d xs = _mm512_mask_xor_pd (r, flipSine, r, signBit);
    const __m512d sinePoly = _mm512_fmadd_pd (r2, _mm512_set1_pd (s3), _mm512_set1_pd (s2));
    const __m512d x3 = _mm512_mul_pd (r2, xs);
    const __m512d x7 = _mm512_mul_pd (r2, x3);
    const __m512d sineLow = _mm512_fmadd_pd (x3, _mm512_set1_pd (s1), xs);
    const __m512d sine = _mm512_fmadd_pd (sinePoly, x7, sineLow);

    const __m512d x4 = _mm512_mul_pd (r2, r2);
    const __m512d cosineLow = _mm512_fmadd_pd (r2, _mm512_set1_pd (c1), _mm512_set1_pd (c0));
    const __m512d cosineHigh = _mm512_fmadd_pd (r2, _mm512_set1_pd (c4), _mm512_set1_pd (c3));
    const __m512d x6 = _mm512_mul_pd (r2, x4);
    const __m512d cosineMid = _mm512_fmadd_pd (x4, _mm512_set1_pd (c2), cosineLow);
    __m512d cosine = _mm512_fmadd_pd (cosineHigh, x6, cosineMid);
    cosine = _mm512_mask_xor_pd (cosine, flipCosine, cosine, signBit);

    __m256 single = _mm512_cvtpd_ps (_mm512_mask_blend_pd (odd, sine, cosine));
    single = _mm256_mask_blend_ps (_mm256_cmplt_epi32_mask (top, _mm256_set1_epi32 (tinyTop + 1)), single, y);

    const __mmask8 large = _mm256_cmpgt_epi32_mask (top, _mm256_set1_epi32 (rangeTop - 1));
    if (__builtin_expect (large != 0, 0))
    {
        alignas (32) float arguments[8], results[8];
        _mm256_store_ps (arguments, y);
        _mm256_store_ps (results, single);
        libraryLanes (arguments, results, (unsigned) large, 8);
        return _mm256_load_ps (results);
    }
    return single;
}
} // namespace VectorSineKernel
#endif
