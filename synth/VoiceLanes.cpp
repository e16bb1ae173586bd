#include "synth/VoiceLanes.h"

#include "synth/MorphOscillator.h"
#include "synth/SineTable.h"
#include "synth/VectorSine.h"
#include "synth/VectorSineKernel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#if defined(__x86_64__)
 #include <immintrin.h>
 #define TOVIMBRA_FOUR_LANES 1
#endif

namespace
{
constexpr double pi = 3.141592653589793;
constexpr float minimumDamping = 0.04f;
constexpr float maximumHighCut = 20000.0f; // Hz, Highcut Freq at 1 before the filter's clamp
constexpr double noPitch = std::numeric_limits<double>::quiet_NaN();
} // namespace

VoiceLanes::VoiceLanes()
{
    std::fill (std::begin (period), std::end (period), 1.0 / 44100.0);
    for (int i = 0; i < count; ++i)
        restart (i);
    std::fill (std::begin (frequency), std::end (frequency), 400.0f);
    std::fill (std::begin (fmScale), std::end (fmScale), 1.0f);
    std::fill (std::begin (volumeScale), std::end (volumeScale), 0.7f);
    std::fill (std::begin (highCutScale), std::end (highCutScale), 1.0f);
    std::fill (std::begin (wobbleSine), std::end (wobbleSine), 0.0f);
    std::fill (std::begin (sines), std::end (sines), 0.0f);
    std::fill (std::begin (left), std::end (left), 0.0f);
    std::fill (std::begin (right), std::end (right), 0.0f);
    std::fill (std::begin (highCutReso), std::end (highCutReso), 0.0f);
    std::fill (std::begin (highCutFreq), std::end (highCutFreq), 0.0f);
    std::fill (std::begin (pitch), std::end (pitch), 0.0);
    for (double* c : { a0, a1, a2, b1, b2 })
        std::fill (c, c + count, 0.0);
}

void VoiceLanes::restart (int i)
{
    vibratoPhase[i] = 0.0;
    wobblePhase[i] = 0.0;
    modulatorPhase[i] = 0.0;
    carrierPhase[i] = 0.0;
    x1[i] = x2[i] = y1[i] = y2[i] = 0.0;
    highCutPitch[i] = noPitch; // the note's high-cut scale needs new coefficients
}

void VoiceLanes::setSampleRate (int i, double rate)
{
    period[i] = 1.0 / rate;
    highCut[i].sampleRate = (double) (float) rate;
    highCutPitch[i] = noPitch;
}

// Damping and cutoff follow the two parameters, the pitch and the note's
// high-cut scale; while none of them (nor the rate) moves, the filter's
// coefficients are the ones it already holds.
inline void VoiceLanes::updateHighCut (int i, const VoiceSampleParameters& p)
{
    highCutReso[i] = p.highcutReso;
    highCutFreq[i] = p.highcutFreq;
    const double pitchNow = pitch[i];
    highCutPitch[i] = pitchNow;
    const float scale = highCutScale[i];
    float damping = (3.0f - p.highcutReso) * scale;
    if (damping < minimumDamping)
        damping = minimumDamping;
    ResonantLowpass& f = highCut[i];
    f.damping = (double) damping;
    const float square = p.highcutFreq * p.highcutFreq;
    f.setCutoff ((float) (((double) square * ((double) maximumHighCut - pitchNow) + pitchNow) * (double) scale));
    a0[i] = f.a0;
    a1[i] = f.a1;
    a2[i] = f.a2;
    b1[i] = f.b1;
    b2[i] = f.b2;
}

inline float VoiceLanes::highCutInput (int i, const VoiceSampleParameters& p, float x)
{
    if (! (p.highcutReso == highCutReso[i] && p.highcutFreq == highCutFreq[i] && pitch[i] == highCutPitch[i]))
        updateHighCut (i, p);
    const double y = a0[i] * x + a1[i] * x1[i] + a2[i] * x2[i] - b1[i] * y1[i] - b2[i] * y2[i];
    x2[i] = x1[i];
    x1[i] = x;
    y2[i] = y1[i];
    y1[i] = (float) y;
    return (float) y;
}

inline bool VoiceLanes::finishedAfter (int i, float a)
{
    if (amp[i].stage == AdsrEnvelope::idleStage)
        return true;
    if (a == 0.0f)
    {
        amp[i].release();
        ampMoving[i] = true;
        return true;
    }
    return false;
}

void VoiceLanes::renderLane (int i, const SineTable& sine, const VoiceSampleParameters& p)
{
    const double T = period[i];
    const float d = (float) ((double) p.wobbleSpeed * T);
    vibratoPhase[i] += 16.0 * T;
    wobblePhase[i] += d;

    const float f = frequency[i];
    const double bent = (double) (f * p.bendFactor);
    // Without the wheel the vibrato term is a signed zero, which leaves the
    // bent frequency as it is.
    double pitchNow = bent;
    if (p.modWheel != 0.0)
    {
        const float vibratoFactor = 2.0f * d + 2.0f;
        const float t = (float) ((double) vibratoFactor * vibratoPhase[i]);
        pitchNow = bent + (double) sine.lookup (t) * p.modWheel * (double) f * (double) 0.05f;
    }
    pitch[i] = pitchNow;

    // The modulator has no phase offset: 0 + phase is the phase itself.
    modulatorPhase[i] = MorphOscillator::wrapUnit (modulatorPhase[i] + T * (p.modulatorRatio * pitchNow));
    const float mod = MorphOscillator::shape (std::sin (MorphOscillator::argumentAt (modulatorPhase[i], p.modulatorWidth)), p.modulatorMorph);

    const float wobble = sine.lookup ((float) wobblePhase[i]);
    wobbleSine[i] = wobble;
    const float e = this->mod[i].next();
    const float pm = e * (wobble * p.wobbleDepth + 1.0f) * mod * (p.modFeedback * fmScale[i]);
    carrierPhase[i] = MorphOscillator::wrapUnit (carrierPhase[i] + T * pitchNow);
    const double offset = MorphOscillator::wrapUnit ((double) pm + carrierPhase[i]);
    const float car = MorphOscillator::shape (std::sin (MorphOscillator::argumentAt (offset, p.carrierWidth)), p.carrierMorph);

    const float a = amp[i].next();
    const float y = highCutInput (i, p, a * car * volumeScale[i]);
    left[i] = (p.wobbleDepth * wobble * 4.0f + 1.0f) * y;
    right[i] = (p.wobbleDepth * sine.lookup ((float) (wobblePhase[i] + pi)) * 4.0f + 1.0f) * y;
    finished[i] = finishedAfter (i, a);
    anyFinished |= finished[i];
}

// ------------------------------------------------------------ four lanes
//
// Each lane repeats the steps of renderLane operation by operation, in the
// same precision and order, so a voice sounds the same in a group or alone.
// A group is stepped when any of its lanes is active; the other lanes of the
// group move their phases and filter (silent, from empty history) but not
// their envelopes, and start afresh at their next note.
#if TOVIMBRA_FOUR_LANES
namespace
{
// Four sines in place.
__attribute__ ((target ("avx2,fma"), always_inline)) inline void sineFour (float* values)
{
    _mm_store_ps (values, VectorSineKernel::sineFour (_mm_load_ps (values)));
}

// p - floor (p): MorphOscillator::wrapUnit.
__attribute__ ((target ("avx2"))) inline __m256d wrapUnitFour (__m256d p)
{
    return _mm256_sub_pd (p, _mm256_round_pd (p, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}

// MorphOscillator::argumentAt for one width.
__attribute__ ((target ("avx2"))) inline __m128 argumentFour (__m256d p, float width)
{
    const __m256d scaled = width == 1.0f ? p : _mm256_div_pd (p, _mm256_set1_pd ((double) width));
    const __m128 x = _mm_min_ps (_mm256_cvtpd_ps (scaled), _mm_set1_ps (0.9999f));
    return _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_set1_pd (MorphOscillator::twoPi), _mm256_cvtps_pd (x)));
}

// MorphOscillator::shape.
__attribute__ ((target ("avx2"))) inline __m128 shapeFour (__m128 s, float morph)
{
    const __m128 q = _mm_blendv_ps (_mm_set1_ps (-1.0f), _mm_set1_ps (1.0f), _mm_cmpgt_ps (s, _mm_setzero_ps()));
    return _mm_add_ps (s, _mm_mul_ps (_mm_set1_ps (morph), _mm_sub_ps (q, s)));
}

// SineTable::lookup lane by lane, out of the way of the common path.
__attribute__ ((noinline, cold)) __m128 lookupEach (const SineTable& table, __m128 phase)
{
    float lanes[4];
    _mm_storeu_ps (lanes, phase);
    for (float& lane : lanes)
        lane = table.lookup (lane);
    return _mm_loadu_ps (lanes);
}

// SineTable::lookup: the exact double-precision remainder for phases in
// [0, 2^26), the scalar lookup for any other lane.
__attribute__ ((target ("avx2"))) inline __m128 lookupFour (const SineTable& table, __m128 phase)
{
    constexpr double period = (double) SineTable::twoPiFloat;
    const __m128 inRange = _mm_and_ps (_mm_cmpge_ps (phase, _mm_setzero_ps()), _mm_cmplt_ps (phase, _mm_set1_ps (67108864.0f)));
    if (_mm_movemask_ps (inRange) != 0xF)
        return lookupEach (table, phase);
    const __m256d x = _mm256_cvtps_pd (phase);
    const __m256d cycles = _mm256_round_pd (_mm256_mul_pd (x, _mm256_set1_pd (1.0 / period)), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    __m256d r = _mm256_sub_pd (x, _mm256_mul_pd (cycles, _mm256_set1_pd (period)));
    const __m256d negative = _mm256_cmp_pd (r, _mm256_setzero_pd(), _CMP_LT_OQ);
    const __m256d beyond = _mm256_cmp_pd (r, _mm256_set1_pd (period), _CMP_GE_OQ);
    r = _mm256_blendv_pd (r, _mm256_add_pd (r, _mm256_set1_pd (period)), negative);
    r = _mm256_blendv_pd (r, _mm256_sub_pd (r, _mm256_set1_pd (period)), _mm256_andnot_pd (negative, beyond));
    const __m128 reduced = _mm256_cvtpd_ps (r);
    const __m128 position = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_cvtps_pd (reduced), _mm256_set1_pd (SineTable::indexPerRadian)));
    const __m128 valid = _mm_and_ps (_mm_cmpge_ps (position, _mm_setzero_ps()), _mm_cmplt_ps (position, _mm_set1_ps ((float) SineTable::size)));
    const __m128i index = _mm_and_si128 (_mm_cvttps_epi32 (position), _mm_castps_si128 (valid));
    return _mm_i32gather_ps (table.data(), index, 4);
}

// Levels of four envelopes, each stepped only in an active lane (0 elsewhere).
// Sustain and idle hold their level, so while no active lane's envelope is
// moving the step is only a read. Returns whether any envelope was stepped.
__attribute__ ((target ("avx2"))) inline bool nextLevels (AdsrEnvelope* env, bool* moving, const bool* active, __m128& levelsOut)
{
    uint32_t activeBytes, movingBytes;
    std::memcpy (&activeBytes, active, 4);
    std::memcpy (&movingBytes, moving, 4);
    float levels[4];
    if ((activeBytes & movingBytes) == 0)
    {
        const __m128 held = _mm_setr_ps (env[0].level, env[1].level, env[2].level, env[3].level);
        const __m128i activeLanes = _mm_cmpgt_epi32 (_mm_cvtepu8_epi32 (_mm_cvtsi32_si128 ((int) activeBytes)), _mm_setzero_si128());
        levelsOut = _mm_and_ps (held, _mm_castsi128_ps (activeLanes));
        return false;
    }
    for (int k = 0; k < 4; ++k)
    {
        levels[k] = active[k] ? env[k].next() : 0.0f;
        moving[k] = env[k].stage != AdsrEnvelope::idleStage && env[k].stage != AdsrEnvelope::sustainStage;
    }
    levelsOut = _mm_loadu_ps (levels);
    return true;
}

__attribute__ ((target ("avx2,fma"), always_inline)) inline void beginFour (VoiceLanes& L, int g, const SineTable& sine, const VoiceSampleParameters& p)
{
    const __m256d period = _mm256_load_pd (L.period + g);
    const __m128 d = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_set1_pd ((double) p.wobbleSpeed), period));
    const __m256d vibrato = _mm256_add_pd (_mm256_load_pd (L.vibratoPhase + g), _mm256_mul_pd (_mm256_set1_pd (16.0), period));
    _mm256_store_pd (L.vibratoPhase + g, vibrato);
    _mm256_store_pd (L.wobblePhase + g, _mm256_add_pd (_mm256_load_pd (L.wobblePhase + g), _mm256_cvtps_pd (d)));

    const __m128 f = _mm_load_ps (L.frequency + g);
    __m256d pitch = _mm256_cvtps_pd (_mm_mul_ps (f, _mm_set1_ps (p.bendFactor)));
    if (p.modWheel != 0.0)
    {
        const __m128 vibratoFactor = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (2.0f), d), _mm_set1_ps (2.0f));
        const __m128 t = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_cvtps_pd (vibratoFactor), vibrato));
        const __m256d swing = _mm256_mul_pd (_mm256_mul_pd (_mm256_mul_pd (_mm256_cvtps_pd (lookupFour (sine, t)), _mm256_set1_pd (p.modWheel)),
                                                            _mm256_cvtps_pd (f)),
                                             _mm256_set1_pd ((double) 0.05f));
        pitch = _mm256_add_pd (pitch, swing);
    }
    _mm256_store_pd (L.pitch + g, pitch);

    const __m256d phase = wrapUnitFour (_mm256_add_pd (_mm256_load_pd (L.modulatorPhase + g),
                                                       _mm256_mul_pd (period, _mm256_mul_pd (_mm256_set1_pd (p.modulatorRatio), pitch))));
    _mm256_store_pd (L.modulatorPhase + g, phase);
    _mm_store_ps (L.sines + g, argumentFour (phase, p.modulatorWidth));
}

__attribute__ ((target ("avx2,fma"), always_inline)) inline void continueFour (VoiceLanes& L, int g, const SineTable& sine, const VoiceSampleParameters& p)
{
    const __m128 mod = shapeFour (_mm_load_ps (L.sines + g), p.modulatorMorph);
    const __m128 wobbleSine = lookupFour (sine, _mm256_cvtpd_ps (_mm256_load_pd (L.wobblePhase + g)));
    _mm_store_ps (L.wobbleSine + g, wobbleSine);
    __m128 e;
    nextLevels (L.mod + g, L.modMoving + g, L.active + g, e);

    const __m128 depth = _mm_add_ps (_mm_mul_ps (wobbleSine, _mm_set1_ps (p.wobbleDepth)), _mm_set1_ps (1.0f));
    const __m128 pm = _mm_mul_ps (_mm_mul_ps (_mm_mul_ps (e, depth), mod), _mm_mul_ps (_mm_set1_ps (p.modFeedback), _mm_load_ps (L.fmScale + g)));

    const __m256d phase = wrapUnitFour (_mm256_add_pd (_mm256_load_pd (L.carrierPhase + g),
                                                       _mm256_mul_pd (_mm256_load_pd (L.period + g), _mm256_load_pd (L.pitch + g))));
    _mm256_store_pd (L.carrierPhase + g, phase);
    const __m256d offset = wrapUnitFour (_mm256_add_pd (_mm256_cvtps_pd (pm), phase));
    _mm_store_ps (L.sines + g, argumentFour (offset, p.carrierWidth));
}
} // namespace

// The third step is a member: it updates the high cut's coefficients of
// lanes whose parameters or pitch moved, and judges each lane's end.
__attribute__ ((target ("avx2,fma"), always_inline)) inline void VoiceLanes::finishFour (int g, const SineTable& sine, const VoiceSampleParameters& p)
{
    const __m128 car = shapeFour (_mm_load_ps (sines + g), p.carrierMorph);
    __m128 a;
    const bool stepped = nextLevels (amp + g, ampMoving + g, active + g, a);
    const __m128 x = _mm_mul_ps (_mm_mul_ps (a, car), _mm_load_ps (volumeScale + g));

    // Lanes whose coefficients no longer fit get new ones first.
    const __m128 sameParameters = _mm_and_ps (_mm_cmpeq_ps (_mm_set1_ps (p.highcutReso), _mm_load_ps (highCutReso + g)),
                                              _mm_cmpeq_ps (_mm_set1_ps (p.highcutFreq), _mm_load_ps (highCutFreq + g)));
    const __m256d samePitch = _mm256_cmp_pd (_mm256_load_pd (pitch + g), _mm256_load_pd (highCutPitch + g), _CMP_EQ_OQ);
    const int settled = _mm_movemask_ps (sameParameters) & _mm256_movemask_pd (samePitch);
    if (settled != 0xF)
        for (int k = 0; k < 4; ++k)
            if ((settled & (1 << k)) == 0 && active[g + k])
                updateHighCut (g + k, p);

    const __m256d xd = _mm256_cvtps_pd (x);
    const __m256d h1 = _mm256_load_pd (x1 + g), h2 = _mm256_load_pd (x2 + g);
    const __m256d g1 = _mm256_load_pd (y1 + g), g2 = _mm256_load_pd (y2 + g);
    __m256d out = _mm256_mul_pd (_mm256_load_pd (a0 + g), xd);
    out = _mm256_add_pd (out, _mm256_mul_pd (_mm256_load_pd (a1 + g), h1));
    out = _mm256_add_pd (out, _mm256_mul_pd (_mm256_load_pd (a2 + g), h2));
    out = _mm256_sub_pd (out, _mm256_mul_pd (_mm256_load_pd (b1 + g), g1));
    out = _mm256_sub_pd (out, _mm256_mul_pd (_mm256_load_pd (b2 + g), g2));
    const __m128 y = _mm256_cvtpd_ps (out);
    _mm256_store_pd (x2 + g, h1);
    _mm256_store_pd (x1 + g, xd);
    _mm256_store_pd (y2 + g, g1);
    _mm256_store_pd (y1 + g, _mm256_cvtps_pd (y));

    const __m128 depth = _mm_set1_ps (p.wobbleDepth);
    const __m128 opposite = lookupFour (sine, _mm256_cvtpd_ps (_mm256_add_pd (_mm256_load_pd (wobblePhase + g), _mm256_set1_pd (pi))));
    const __m128 four = _mm_set1_ps (4.0f), one = _mm_set1_ps (1.0f);
    _mm_store_ps (left + g, _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_mul_ps (depth, _mm_load_ps (wobbleSine + g)), four), one), y));
    _mm_store_ps (right + g, _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_mul_ps (depth, opposite), four), one), y));

    // finishedAfter lane by lane, only where a lane may have become idle (its
    // envelope stepped) or reached level 0; a held level is neither.
    const uint32_t none = 0;
    std::memcpy (finished + g, &none, 4);
    if (stepped || _mm_movemask_ps (_mm_cmpeq_ps (a, _mm_setzero_ps())) != 0)
    {
        float levels[4];
        _mm_storeu_ps (levels, a);
        for (int k = 0; k < 4; ++k)
            if (active[g + k])
            {
                finished[g + k] = finishedAfter (g + k, levels[k]);
                anyFinished |= finished[g + k];
            }
    }
}

void VoiceLanes::activeChanged()
{
    groupCount = 0;
    loneCount = 0;
    const bool grouping = VectorSine::accelerated();
    for (int g = 0; g < count; g += 4)
    {
        const int n = (int) active[g] + (int) active[g + 1] + (int) active[g + 2] + (int) active[g + 3];
        if (grouping && n > 1)
            groups[groupCount++] = g;
        else
            for (int i = g; i < g + 4; ++i)
                if (active[i])
                    lone[loneCount++] = i;
    }
}

void VoiceLanes::render (const SineTable& sine, const VoiceSampleParameters& p)
{
    anyFinished = false;
    // A lone lane is cheaper on its own than in a group.
    for (int k = 0; k < loneCount; ++k)
        renderLane (lone[k], sine, p);
    if (groupCount > 0)
        renderGroups (sine, p);
}

// Each step for every group before the next step, so that the groups'
// independent work overlaps; everything inlined here, in one function.
__attribute__ ((target ("avx2,fma"))) void VoiceLanes::renderGroups (const SineTable& sine, const VoiceSampleParameters& p)
{
    for (int k = 0; k < groupCount; ++k)
        beginFour (*this, groups[k], sine, p);
    for (int k = 0; k < groupCount; ++k)
        sineFour (sines + groups[k]);
    for (int k = 0; k < groupCount; ++k)
        continueFour (*this, groups[k], sine, p);
    for (int k = 0; k < groupCount; ++k)
        sineFour (sines + groups[k]);
    for (int k = 0; k < groupCount; ++k)
        finishFour (groups[k], sine, p);
}
#else
void VoiceLanes::finishFour (int, const SineTable&, const VoiceSampleParameters&) {}
void VoiceLanes::renderGroups (const SineTable&, const VoiceSampleParameters&) {}

void VoiceLanes::activeChanged()
{
    loneCount = 0;
    for (int i = 0; i < count; ++i)
        if (active[i])
            lone[loneCount++] = i;
}

void VoiceLanes::render (const SineTable& sine, const VoiceSampleParameters& p)
{
    anyFinished = false;
    for (int k = 0; k < loneCount; ++k)
        renderLane (lone[k], sine, p);
}
#endif
