// The engine's code eight lanes wide, built for AVX-512 (F, DQ, VL) with
// AVX2 and FMA (this file alone is compiled with those instructions):
// VectorSine's eight-at-a-time kernel and the voice groups. It runs only
// where VectorSine found the instructions and the kernel exact.
#include "synth/VectorSineKernel.h"
#include "synth/VoiceGroups.h"

#if defined(__AVX512F__) && defined(__AVX512DQ__) && defined(__AVX512VL__) && defined(__AVX2__) && defined(__FMA__)
 #include "synth/VectorSineSteps.h"
 #include "synth/VoiceGroupSteps.h"

 #include <immintrin.h>

namespace
{
// The eight-lane operation set holds floats in __m256, doubles in __m512d and ints in __m256i.
// Comparisons give __mmask8 bit masks, so both, bits and blend work on the bits themselves. Bytes
// holds one active byte a lane in 64 bits.
struct EightLanes
{
    static constexpr int width = 8;
    static constexpr unsigned allLanes = 0xFF;
    using F = __m256;
    using D = __m512d;
    using I = __m256i;
    using Bytes = uint64_t;

    static I set (int v) { return _mm256_set1_epi32 (v); }
    static F set (float v) { return _mm256_set1_ps (v); }
    static D set (double v) { return _mm512_set1_pd (v); }
    // The aligned load and store use the unaligned instructions as well, so no pointer here needs
    // alignment.
    static F load (const float* p) { return _mm256_loadu_ps (p); }
    static D load (const double* p) { return _mm512_loadu_pd (p); }
    static void store (float* p, F v) { _mm256_storeu_ps (p, v); }
    static void store (double* p, D v) { _mm512_storeu_pd (p, v); }
    static F loadUnaligned (const float* p) { return _mm256_loadu_ps (p); }
    static void storeUnaligned (float* p, F v) { _mm256_storeu_ps (p, v); }

    static F add (F a, F b) { return _mm256_add_ps (a, b); }
    static D add (D a, D b) { return _mm512_add_pd (a, b); }
    static F sub (F a, F b) { return _mm256_sub_ps (a, b); }
    static D sub (D a, D b) { return _mm512_sub_pd (a, b); }
    static F mul (F a, F b) { return _mm256_mul_ps (a, b); }
    static D mul (D a, D b) { return _mm512_mul_pd (a, b); }
    static D div (D a, D b) { return _mm512_div_pd (a, b); }
    static F min (F a, F b) { return _mm256_min_ps (a, b); }
    // Roundscale with scale 0 rounds to whole numbers in the direction given, without raising the
    // inexact flag.
    static D floor (D v) { return _mm512_roundscale_pd (v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
    static D truncate (D v) { return _mm512_roundscale_pd (v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
    static F toFloat (D v) { return _mm512_cvtpd_ps (v); }
    static D toDouble (F v) { return _mm512_cvtps_pd (v); }
    static D mulAdd (D a, D b, D c) { return _mm512_fmadd_pd (a, b, c); }      // a·b + c, one rounding
    static D mulSubtract (D a, D b, D c) { return _mm512_fnmadd_pd (a, b, c); } // c - a·b, one rounding

    static I asInts (F v) { return _mm256_castps_si256 (v); }
    static I add (I a, I b) { return _mm256_add_epi32 (a, b); }
    static I bitAnd (I a, I b) { return _mm256_and_si256 (a, b); }
    template <int n>
    static I shiftRightLogical (I v) { return _mm256_srli_epi32 (v, n); }
    template <int n>
    static I shiftRightArithmetic (I v) { return _mm256_srai_epi32 (v, n); }
    // Converts eight doubles to eight ints by truncating toward zero.
    static I truncateToInt (D v) { return _mm512_cvttpd_epi32 (v); }
    static D toDouble (I v) { return _mm512_cvtepi32_pd (v); }

    // Comparisons give bit masks, one bit a lane.
    static __mmask8 greater (F a, F b) { return _mm256_cmp_ps_mask (a, b, _CMP_GT_OQ); }
    static __mmask8 atLeast (F a, F b) { return _mm256_cmp_ps_mask (a, b, _CMP_GE_OQ); }
    static __mmask8 less (F a, F b) { return _mm256_cmp_ps_mask (a, b, _CMP_LT_OQ); }
    static __mmask8 equal (F a, F b) { return _mm256_cmp_ps_mask (a, b, _CMP_EQ_OQ); }
    static __mmask8 equal (D a, D b) { return _mm512_cmp_pd_mask (a, b, _CMP_EQ_OQ); }
    static __mmask8 equal (I a, I b) { return _mm256_cmpeq_epi32_mask (a, b); }
    static __mmask8 less (I a, I b) { return _mm256_cmplt_epi32_mask (a, b); }
    static __mmask8 greater (I a, I b) { return _mm256_cmpgt_epi32_mask (a, b); }
    // Mask bits combine with a plain AND: lanes 0 and 1 (0x3) with lanes 1 and 2 (0x6) give lane 1
    // (0x2).
    static __mmask8 both (__mmask8 a, __mmask8 b) { return (__mmask8) (a & b); }
    // The mask already has lane k in bit k.
    static unsigned bits (__mmask8 mask) { return mask; }
    static F blend (__mmask8 mask, F ifNot, F ifSet) { return _mm256_mask_blend_ps (mask, ifNot, ifSet); }
    static D blend (__mmask8 mask, D ifNot, D ifSet) { return _mm512_mask_blend_pd (mask, ifNot, ifSet); }
    // Lanes outside the mask take v unchanged from the source operand; masked lanes have their
    // sign bit flipped by the XOR with -0.0.
    static D negateWhere (__mmask8 mask, D v) { return _mm512_mask_xor_pd (v, mask, v, _mm512_set1_pd (-0.0)); }

    // Lanes that are not valid get index 0, so their gather reads table[0] instead of an index
    // from an unusable position.
    static __m256i truncateToIndex (F position, __mmask8 valid) { return _mm256_maskz_mov_epi32 (valid, _mm256_cvttps_epi32 (position)); }
    static F gather (const float* table, __m256i index) { return _mm256_i32gather_ps (table, index, 4); }
    static F onlyActive (F levels, Bytes active)
    {
        // The eight bytes go to the low 64 bits, and each is zero-extended to a 32-bit lane. The
        // test sets a mask bit for each nonzero lane, and the zeroing move clears the levels of
        // the others. For example, active 0x0100000000000001 keeps lanes 0 and 7.
        const __m256i lanes = _mm256_cvtepu8_epi32 (_mm_cvtsi64_si128 ((long long) active));
        return _mm256_maskz_mov_ps (_mm256_test_epi32_mask (lanes, lanes), levels);
    }
    static F sine (F arguments) { return sineOf<EightLanes> (arguments); }
};
} // namespace

// VectorSine's eight-at-a-time kernel takes count inputs through sinesOf on eight lanes.
void VectorSineKernel::eight (const float* in, float* out, int count)
{
    sinesOf<EightLanes> (in, out, count);
}

// Renders the listed groups eight lanes at a time; the arguments pass unchanged to renderGroups.
void VoiceGroups::renderEight (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples, VoiceLanes::Sample* out)
{
    renderGroups<EightLanes> (lanes, groups, count, table, p, samples, out);
}

// Hands i and n on to renderAloneThrough at eight lanes wide.
void VoiceGroups::renderAloneEight (VoiceLanes& lanes, int i, const float* table, const VoiceSampleParameters* p, int n)
{
    renderAloneThrough<EightLanes> (lanes, i, table, p, n);
}
#else
// Built without those instructions, the entry points still link but do nothing.
void VectorSineKernel::eight (const float*, float*, int) {}
void VoiceGroups::renderAloneEight (VoiceLanes&, int, const float*, const VoiceSampleParameters*, int) {}
void VoiceGroups::renderEight (VoiceLanes&, const int*, int, const float*, const VoiceSampleParameters*, int, VoiceLanes::Sample*) {}
#endif
