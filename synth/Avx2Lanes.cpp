// The engine's code four lanes wide, built for AVX2 and FMA (this file alone
// is compiled with those instructions): VectorSine's four-at-a-time kernel and
// the voice groups of four lanes and of two fours. It runs only where
// VectorSine found the instructions and the kernel exact.
#include "synth/VectorSineKernel.h"
#include "synth/VoiceGroups.h"

#if defined(__AVX2__) && defined(__FMA__)
 #include "synth/VectorSineSteps.h"
 #include "synth/VoiceGroupSteps.h"

 #include <immintrin.h>

namespace
{
// The four-lane operation set holds floats in __m128, doubles in __m256d (four doubles match four
// floats lane for lane) and ints in __m128i. Comparisons give masks of all-ones or all-zero lanes
// of the compared type, and Bytes holds one active byte a lane.
struct FourLanes
{
    static constexpr int width = 4;
    // There is one bit a lane, as bits returns lane masks: lane k is bit k.
    static constexpr unsigned allLanes = 0xF;
    using F = __m128;
    using D = __m256d;
    using I = __m128i;
    using Bytes = uint32_t;

    static I set (int v) { return _mm_set1_epi32 (v); }
    static F set (float v) { return _mm_set1_ps (v); }
    static D set (double v) { return _mm256_set1_pd (v); }
    // These are the aligned forms: a float pointer must be 16-byte aligned and a double pointer
    // 32-byte aligned. loadUnaligned and storeUnaligned take any address.
    static F load (const float* p) { return _mm_load_ps (p); }
    static D load (const double* p) { return _mm256_load_pd (p); }
    static void store (float* p, F v) { _mm_store_ps (p, v); }
    static void store (double* p, D v) { _mm256_store_pd (p, v); }
    static F loadUnaligned (const float* p) { return _mm_loadu_ps (p); }
    static void storeUnaligned (float* p, F v) { _mm_storeu_ps (p, v); }

    static F add (F a, F b) { return _mm_add_ps (a, b); }
    static D add (D a, D b) { return _mm256_add_pd (a, b); }
    static F sub (F a, F b) { return _mm_sub_ps (a, b); }
    static D sub (D a, D b) { return _mm256_sub_pd (a, b); }
    static F mul (F a, F b) { return _mm_mul_ps (a, b); }
    static D mul (D a, D b) { return _mm256_mul_pd (a, b); }
    static D div (D a, D b) { return _mm256_div_pd (a, b); }
    static F min (F a, F b) { return _mm_min_ps (a, b); }
    // Both round in double to whole numbers without raising the inexact flag. floor rounds toward
    // minus infinity and truncate toward zero, so -1.5 gives -2 and -1.
    static D floor (D v) { return _mm256_round_pd (v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
    static D truncate (D v) { return _mm256_round_pd (v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
    // These narrow or widen four lanes between the double and float vectors; narrowing rounds by
    // the current rounding mode.
    static F toFloat (D v) { return _mm256_cvtpd_ps (v); }
    static D toDouble (F v) { return _mm256_cvtps_pd (v); }
    static D mulAdd (D a, D b, D c) { return _mm256_fmadd_pd (a, b, c); }      // a·b + c, one rounding
    static D mulSubtract (D a, D b, D c) { return _mm256_fnmadd_pd (a, b, c); } // c - a·b, one rounding

    static I asInts (F v) { return _mm_castps_si128 (v); }
    static I add (I a, I b) { return _mm_add_epi32 (a, b); }
    static I bitAnd (I a, I b) { return _mm_and_si128 (a, b); }
    template <int n>
    static I shiftRightLogical (I v) { return _mm_srli_epi32 (v, n); }
    template <int n>
    static I shiftRightArithmetic (I v) { return _mm_srai_epi32 (v, n); }
    // Converts by truncating toward zero; a lane outside the int range gives the integer
    // indefinite value 0x80000000.
    static I truncateToInt (D v) { return _mm256_cvttpd_epi32 (v); }
    static D toDouble (I v) { return _mm256_cvtepi32_pd (v); }

    // Comparisons give lane masks of the compared type.
    static F greater (F a, F b) { return _mm_cmpgt_ps (a, b); }
    static F atLeast (F a, F b) { return _mm_cmpge_ps (a, b); }
    static F less (F a, F b) { return _mm_cmplt_ps (a, b); }
    static F equal (F a, F b) { return _mm_cmpeq_ps (a, b); }
    static D equal (D a, D b) { return _mm256_cmp_pd (a, b, _CMP_EQ_OQ); }
    static I equal (I a, I b) { return _mm_cmpeq_epi32 (a, b); }
    static I less (I a, I b) { return _mm_cmplt_epi32 (a, b); }
    static I greater (I a, I b) { return _mm_cmpgt_epi32 (a, b); }
    static F both (F a, F b) { return _mm_and_ps (a, b); }
    // Takes the sign bit of each lane, with lane k in bit k. For example, a mask with lanes 0 and
    // 3 set gives 0x9.
    static unsigned bits (F mask) { return (unsigned) _mm_movemask_ps (mask); }
    static unsigned bits (D mask) { return (unsigned) _mm256_movemask_pd (mask); }
    // An int mask is read through a float cast, so its lanes' sign bits give the same four bits.
    static unsigned bits (I mask) { return (unsigned) _mm_movemask_ps (_mm_castsi128_ps (mask)); }
    // Takes ifSet where the mask lane's top bit is set and ifNot elsewhere.
    static F blend (F mask, F ifNot, F ifSet) { return _mm_blendv_ps (ifNot, ifSet, mask); }
    static F blend (I mask, F ifNot, F ifSet) { return _mm_blendv_ps (ifNot, ifSet, _mm_castsi128_ps (mask)); }
    // The four 32-bit mask lanes are sign-extended to 64 bits so that each double lane sees its
    // whole mask.
    static D blend (I mask, D ifNot, D ifSet) { return _mm256_blendv_pd (ifNot, ifSet, _mm256_castsi256_pd (_mm256_cvtepi32_epi64 (mask))); }
    static D negateWhere (I mask, D v)
    {
        // -0.0 is the sign bit alone, so the XOR flips the sign of masked lanes and leaves the
        // rest as they are.
        return _mm256_xor_pd (v, _mm256_and_pd (_mm256_castsi256_pd (_mm256_cvtepi32_epi64 (mask)), _mm256_set1_pd (-0.0)));
    }

    // Truncates positions toward zero and zeroes the indices of lanes that are not valid. Their
    // gather then reads table[0] instead of an index from an unusable position.
    static __m128i truncateToIndex (F position, F valid) { return _mm_and_si128 (_mm_cvttps_epi32 (position), _mm_castps_si128 (valid)); }
    // With scale 4, each index counts floats: table plus four bytes an index.
    static F gather (const float* table, __m128i index) { return _mm_i32gather_ps (table, index, 4); }
    static F onlyActive (F levels, Bytes active)
    {
        // Each byte of active is zero-extended to a 32-bit lane, byte k to lane k. Lanes whose
        // byte is nonzero keep their level and the rest become +0. For example, active 0x00010001
        // keeps lanes 0 and 2.
        const __m128i lanes = _mm_cmpgt_epi32 (_mm_cvtepu8_epi32 (_mm_cvtsi32_si128 ((int) active)), _mm_setzero_si128());
        return _mm_and_ps (levels, _mm_castsi128_ps (lanes));
    }
    // sine goes through the shared sineOf steps, built from this set's operations.
    static F sine (F arguments) { return sineOf<FourLanes> (arguments); }
};

// Two groups of four as one of eight: every step for both halves side by
// side, so that their independent work interleaves.
template <class H>
struct Twice
{
    static constexpr int width = 2 * H::width;
    // The low half's bits sit below the high half's: for four-lane halves, (0xF << 4) | 0xF =
    // 0xFF.
    static constexpr unsigned allLanes = (H::allLanes << H::width) | H::allLanes;
    struct F
    {
        typename H::F lo, hi;
    };
    struct D
    {
        typename H::D lo, hi;
    };
    struct I
    {
        typename H::I lo, hi;
    };
    // Gather indices are kept apart from I, since each half's truncateToIndex gives an __m128i.
    struct Index
    {
        __m128i lo, hi;
    };
    using Bytes = uint64_t;

    static I set (int v) { return { H::set (v), H::set (v) }; }
    static F set (float v) { return { H::set (v), H::set (v) }; }
    static D set (double v) { return { H::set (v), H::set (v) }; }
    // The low half is at p and the high half H::width elements on, so each half needs the
    // alignment that H's aligned load asks.
    static F load (const float* p) { return { H::load (p), H::load (p + H::width) }; }
    static D load (const double* p) { return { H::load (p), H::load (p + H::width) }; }
    static void store (float* p, F v) { H::store (p, v.lo); H::store (p + H::width, v.hi); }
    static void store (double* p, D v) { H::store (p, v.lo); H::store (p + H::width, v.hi); }
    static F loadUnaligned (const float* p) { return { H::loadUnaligned (p), H::loadUnaligned (p + H::width) }; }
    static void storeUnaligned (float* p, F v) { H::storeUnaligned (p, v.lo); H::storeUnaligned (p + H::width, v.hi); }

    // One template serves F, D and I: overload resolution on the halves picks H's operation for
    // that type.
    template <class T>
    static T add (T a, T b) { return { H::add (a.lo, b.lo), H::add (a.hi, b.hi) }; }
    template <class T>
    static T sub (T a, T b) { return { H::sub (a.lo, b.lo), H::sub (a.hi, b.hi) }; }
    template <class T>
    static T mul (T a, T b) { return { H::mul (a.lo, b.lo), H::mul (a.hi, b.hi) }; }
    static D div (D a, D b) { return { H::div (a.lo, b.lo), H::div (a.hi, b.hi) }; }
    static F min (F a, F b) { return { H::min (a.lo, b.lo), H::min (a.hi, b.hi) }; }
    static D floor (D v) { return { H::floor (v.lo), H::floor (v.hi) }; }
    static D truncate (D v) { return { H::truncate (v.lo), H::truncate (v.hi) }; }
    static F toFloat (D v) { return { H::toFloat (v.lo), H::toFloat (v.hi) }; }
    static D toDouble (F v) { return { H::toDouble (v.lo), H::toDouble (v.hi) }; }
    static D toDouble (I v) { return { H::toDouble (v.lo), H::toDouble (v.hi) }; }
    static D mulAdd (D a, D b, D c) { return { H::mulAdd (a.lo, b.lo, c.lo), H::mulAdd (a.hi, b.hi, c.hi) }; }
    static D mulSubtract (D a, D b, D c) { return { H::mulSubtract (a.lo, b.lo, c.lo), H::mulSubtract (a.hi, b.hi, c.hi) }; }

    static I asInts (F v) { return { H::asInts (v.lo), H::asInts (v.hi) }; }
    static I bitAnd (I a, I b) { return { H::bitAnd (a.lo, b.lo), H::bitAnd (a.hi, b.hi) }; }
    template <int n>
    static I shiftRightLogical (I v) { return { H::template shiftRightLogical<n> (v.lo), H::template shiftRightLogical<n> (v.hi) }; }
    template <int n>
    static I shiftRightArithmetic (I v) { return { H::template shiftRightArithmetic<n> (v.lo), H::template shiftRightArithmetic<n> (v.hi) }; }
    static I truncateToInt (D v) { return { H::truncateToInt (v.lo), H::truncateToInt (v.hi) }; }

    template <class T>
    static T greater (T a, T b) { return { H::greater (a.lo, b.lo), H::greater (a.hi, b.hi) }; }
    static F atLeast (F a, F b) { return { H::atLeast (a.lo, b.lo), H::atLeast (a.hi, b.hi) }; }
    template <class T>
    static T less (T a, T b) { return { H::less (a.lo, b.lo), H::less (a.hi, b.hi) }; }
    template <class T>
    static T equal (T a, T b) { return { H::equal (a.lo, b.lo), H::equal (a.hi, b.hi) }; }
    static F both (F a, F b) { return { H::both (a.lo, b.lo), H::both (a.hi, b.hi) }; }
    template <class T>
    static unsigned bits (T mask) { return H::bits (mask.lo) | (H::bits (mask.hi) << H::width); }
    template <class M, class T>
    static T blend (M mask, T ifNot, T ifSet) { return { H::blend (mask.lo, ifNot.lo, ifSet.lo), H::blend (mask.hi, ifNot.hi, ifSet.hi) }; }
    static D negateWhere (I mask, D v) { return { H::negateWhere (mask.lo, v.lo), H::negateWhere (mask.hi, v.hi) }; }

    static Index truncateToIndex (F position, F valid) { return { H::truncateToIndex (position.lo, valid.lo), H::truncateToIndex (position.hi, valid.hi) }; }
    static F gather (const float* table, Index index) { return { H::gather (table, index.lo), H::gather (table, index.hi) }; }
    // The low 32 bits of active (bytes 0 to 3) go to the low half and the high 32 bits to the high
    // half, one byte a lane.
    static F onlyActive (F levels, Bytes active) { return { H::onlyActive (levels.lo, (uint32_t) active), H::onlyActive (levels.hi, (uint32_t) (active >> 32)) }; }
    // sineOf runs over the eight-lane set, so each step runs on both halves in turn and their work
    // interleaves.
    static F sine (F arguments) { return sineOf<Twice> (arguments); }
};
} // namespace

// VectorSine's four-at-a-time kernel takes count inputs from in to out, through sinesOf on four
// lanes.
void VectorSineKernel::four (const float* in, float* out, int count)
{
    sinesOf<FourLanes> (in, out, count);
}

// Renders the listed groups four lanes at a time; the arguments pass unchanged to renderGroups.
void VoiceGroups::renderFour (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples, VoiceLanes::Sample* out)
{
    renderGroups<FourLanes> (lanes, groups, count, table, p, samples, out);
}

// Works the same groups eight lanes at a time, as two fours whose steps interleave.
void VoiceGroups::renderPairsOfFours (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples, VoiceLanes::Sample* out)
{
    renderGroups<Twice<FourLanes>> (lanes, groups, count, table, p, samples, out);
}

// Hands i and n on to renderAloneThrough at four lanes wide.
void VoiceGroups::renderAloneFour (VoiceLanes& lanes, int i, const float* table, const VoiceSampleParameters* p, int n)
{
    renderAloneThrough<FourLanes> (lanes, i, table, p, n);
}
#else
// Built without AVX2 and FMA, the entry points still link but do nothing, leaving their outputs
// untouched.
void VectorSineKernel::four (const float*, float*, int) {}
void VoiceGroups::renderAloneFour (VoiceLanes&, int, const float*, const VoiceSampleParameters*, int) {}
void VoiceGroups::renderFour (VoiceLanes&, const int*, int, const float*, const VoiceSampleParameters*, int, VoiceLanes::Sample*) {}
void VoiceGroups::renderPairsOfFours (VoiceLanes&, const int*, int, const float*, const VoiceSampleParameters*, int, VoiceLanes::Sample*) {}
#endif
