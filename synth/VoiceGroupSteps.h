#pragma once

// The steps of VoiceLanes::renderLane for a group of lanes at once, written
// once over a lane-width type V that wraps the vector instructions (four
// lanes or two fours with AVX2, eight with AVX-512). Included only by the files that
// compile it for one instruction set each; everything here has internal
// linkage, so no function built for one set can stand in for another's.
//
// Each lane repeats renderLane operation by operation, in the same precision
// and order, so a voice sounds the same in a group or alone. A group is
// stepped when any of its lanes is active; the other lanes of the group move
// their phases and filter (silent, from empty history) but not their
// envelopes, and start afresh at their next note.

#include "synth/MorphOscillator.h"
#include "synth/SineTable.h"
#include "synth/VoiceLanes.h"

#include <cstdint>
#include <cstring>

namespace
{
constexpr double groupPi = 3.141592653589793;

template <class V>
using F = typename V::F;
template <class V>
using D = typename V::D;

// p - floor (p): MorphOscillator::wrapUnit.
template <class V>
inline D<V> wrapUnit (D<V> p)
{
    return V::sub (p, V::floor (p));
}

// MorphOscillator::wrapUnit for one phase, quicker on the usual path from
// sample to sample: a phase in [0, 2) needs at most the subtraction of one
// cycle, which is exact and what wrapUnit gives there, so no conversions
// lengthen the chain from one sample's phase to the next.
inline double wrapStep (double p)
{
    if (p >= 0.0 && p < 1.0)
        return p;
    if (p >= 1.0 && p < 2.0)
        return p - 1.0;
    return MorphOscillator::wrapUnit (p);
}

// MorphOscillator::argumentAt for one width.
template <class V>
inline F<V> argumentAt (D<V> p, float width)
{
    const D<V> scaled = width == 1.0f ? p : V::div (p, V::set ((double) width));
    const F<V> x = V::min (V::toFloat (scaled), V::set (0.9999f));
    return V::toFloat (V::mul (V::set (MorphOscillator::twoPi), V::toDouble (x)));
}

// MorphOscillator::shape.
template <class V>
inline F<V> shape (F<V> s, float morph)
{
    const F<V> q = V::blend (V::greater (s, V::set (0.0f)), V::set (-1.0f), V::set (1.0f));
    return V::add (s, V::mul (V::set (morph), V::sub (q, s)));
}

// SineTable::lookup: the exact double-precision remainder for phases in
// [0, 2^26), the scalar lookup for a group with any other phase.
template <class V>
inline F<V> lookup (const float* table, F<V> phase)
{
    constexpr double period = (double) SineTable::twoPiFloat;
    const auto inRange = V::both (V::atLeast (phase, V::set (0.0f)), V::less (phase, V::set (67108864.0f)));
    if (__builtin_expect (V::bits (inRange) != V::allLanes, 0))
    {
        alignas (32) float lanes[V::width];
        V::store (lanes, phase);
        VoiceLanes::lookupEach (table, lanes, V::width);
        return V::load (lanes);
    }
    // The quotient's truncation is never one too many for these phases, and
    // when it is one too few (a phase a hair below a multiple of 2π) the
    // remainder rounds to 2π in single precision, past the table's end, so
    // the lookup reads entry 0 as the exact remainder 0 would: no correction
    // of the remainder changes an index (checked for every such phase).
    const D<V> x = V::toDouble (phase);
    const D<V> cycles = V::truncate (V::mul (x, V::set (1.0 / period)));
    const D<V> r = V::sub (x, V::mul (cycles, V::set (period)));
    const F<V> position = V::toFloat (V::mul (V::toDouble (V::toFloat (r)), V::set (SineTable::indexPerRadian)));
    const auto valid = V::both (V::atLeast (position, V::set (0.0f)), V::less (position, V::set ((float) SineTable::size)));
    return V::gather (table, V::truncateToIndex (position, valid));
}

// Levels of a group's envelopes (amp or mod), each stepped only in an active
// lane (0 elsewhere). Sustain and idle hold their level, so while no active
// lane's envelope is moving the step is a read of the levels. Returns whether
// any envelope was stepped.
template <class V>
inline bool nextLevels (VoiceLanes& L, bool amplitude, int g, F<V>& levels)
{
    const bool* moving = (amplitude ? L.ampMoving : L.modMoving) + g;
    typename V::Bytes activeBytes, movingBytes;
    std::memcpy (&activeBytes, L.active + g, sizeof activeBytes);
    std::memcpy (&movingBytes, moving, sizeof movingBytes);
    const bool stepped = (activeBytes & movingBytes) != 0;
    if (stepped)
        L.stepEnvelopes (amplitude, g, V::width);
    levels = V::onlyActive (V::load ((amplitude ? L.ampLevel : L.modLevel) + g), activeBytes);
    return stepped;
}

// Phases of the vibrato and wobble, the pitch, the modulator's phase; leaves
// the modulator's sine arguments in S.sines.
template <class V>
inline void beginGroup (VoiceLanes& L, VoiceLanes::Sample& S, int g, const float* table, const VoiceSampleParameters& p)
{
    const D<V> period = V::load (L.period + g);
    const F<V> d = V::toFloat (V::mul (V::set ((double) p.wobbleSpeed), period));
    const D<V> vibrato = V::add (V::load (L.vibratoPhase + g), V::mul (V::set (16.0), period));
    V::store (L.vibratoPhase + g, vibrato);
    const D<V> wobble = V::add (V::load (L.wobblePhase + g), V::toDouble (d));
    V::store (L.wobblePhase + g, wobble);
    // Both wobble lookups now, so that their latency passes while the sines run.
    V::store (S.wobbleSine + g, lookup<V> (table, V::toFloat (wobble)));
    V::store (S.wobbleOpposite + g, lookup<V> (table, V::toFloat (V::add (wobble, V::set (groupPi)))));

    const F<V> f = V::load (L.frequency + g);
    D<V> pitch = V::toDouble (V::mul (f, V::set (p.bendFactor)));
    if (p.modWheel != 0.0)
    {
        const F<V> vibratoFactor = V::add (V::mul (V::set (2.0f), d), V::set (2.0f));
        const F<V> t = V::toFloat (V::mul (V::toDouble (vibratoFactor), vibrato));
        const D<V> swing = V::mul (V::mul (V::mul (V::toDouble (lookup<V> (table, t)), V::set (p.modWheel)), V::toDouble (f)),
                                   V::set ((double) 0.05f));
        pitch = V::add (pitch, swing);
    }
    V::store (S.pitch + g, pitch);

    const D<V> phase = wrapUnit<V> (V::add (V::load (L.modulatorPhase + g), V::mul (period, V::mul (V::set (p.modulatorRatio), pitch))));
    V::store (L.modulatorPhase + g, phase);
    V::store (S.sines + g, argumentAt<V> (phase, p.modulatorWidth));
}

// From the modulator's sines: the depth of the phase modulation and the
// carrier's phase; leaves the carrier's sine arguments in S.sines.
template <class V>
inline void continueGroup (VoiceLanes& L, VoiceLanes::Sample& S, int g, const VoiceSampleParameters& p)
{
    const F<V> mod = shape<V> (V::load (S.sines + g), p.modulatorMorph);
    const F<V> wobbleSine = V::load (S.wobbleSine + g);
    F<V> e;
    nextLevels<V> (L, false, g, e);

    const F<V> depth = V::add (V::mul (wobbleSine, V::set (p.wobbleDepth)), V::set (1.0f));
    const F<V> pm = V::mul (V::mul (V::mul (e, depth), mod), V::mul (V::set (p.modFeedback), V::load (L.fmScale + g)));

    const D<V> phase = wrapUnit<V> (V::add (V::load (L.carrierPhase + g), V::mul (V::load (L.period + g), V::load (S.pitch + g))));
    V::store (L.carrierPhase + g, phase);
    const D<V> offset = wrapUnit<V> (V::add (V::toDouble (pm), phase));
    V::store (S.sines + g, argumentAt<V> (offset, p.carrierWidth));
}

// From the carrier's sines: amplitude, high cut, stereo, and each lane's end.
template <class V>
inline void finishGroup (VoiceLanes& L, VoiceLanes::Sample& S, int g, const VoiceSampleParameters& p)
{
    const F<V> car = shape<V> (V::load (S.sines + g), p.carrierMorph);
    F<V> a;
    const bool stepped = nextLevels<V> (L, true, g, a);
    const F<V> x = V::mul (V::mul (a, car), V::load (L.volumeScale + g));

    // Lanes whose coefficients no longer fit get new ones first.
    const auto sameParameters = V::both (V::equal (V::set (p.highcutReso), V::load (L.highCutReso + g)),
                                         V::equal (V::set (p.highcutFreq), V::load (L.highCutFreq + g)));
    const auto samePitch = V::equal (V::load (S.pitch + g), V::load (L.highCutPitch + g));
    const unsigned settled = V::bits (sameParameters) & V::bits (samePitch);
    if (settled != V::allLanes)
        for (int k = 0; k < V::width; ++k)
            if ((settled & (1u << k)) == 0 && L.active[g + k])
                L.updateHighCut (g + k, p, S.pitch[g + k]);

    const D<V> xd = V::toDouble (x);
    const D<V> h1 = V::load (L.x1 + g), h2 = V::load (L.x2 + g);
    const D<V> g1 = V::load (L.y1 + g), g2 = V::load (L.y2 + g);
    D<V> out = V::mul (V::load (L.a0 + g), xd);
    out = V::add (out, V::mul (V::load (L.a1 + g), h1));
    out = V::add (out, V::mul (V::load (L.a2 + g), h2));
    out = V::sub (out, V::mul (V::load (L.b1 + g), g1));
    out = V::sub (out, V::mul (V::load (L.b2 + g), g2));
    const F<V> y = V::toFloat (out);
    V::store (L.x2 + g, h1);
    V::store (L.x1 + g, xd);
    V::store (L.y2 + g, g1);
    V::store (L.y1 + g, V::toDouble (y));

    const F<V> depth = V::set (p.wobbleDepth);
    const F<V> opposite = V::load (S.wobbleOpposite + g);
    const F<V> four = V::set (4.0f), one = V::set (1.0f);
    V::store (S.left + g, V::mul (V::add (V::mul (V::mul (depth, V::load (S.wobbleSine + g)), four), one), y));
    V::store (S.right + g, V::mul (V::add (V::mul (V::mul (depth, opposite), four), one), y));

    // The end test lane by lane, only where a lane may have become idle (its
    // envelope stepped) or reached level 0; a held level is neither.
    std::memset (S.finished + g, 0, V::width);
    if (stepped || V::bits (V::equal (a, V::set (0.0f))) != 0)
    {
        alignas (32) float levels[V::width];
        V::store (levels, a);
        for (int k = 0; k < V::width; ++k)
            if (L.active[g + k])
            {
                S.finished[g + k] = L.finishedAfter (g + k, levels[k]);
                S.anyFinished |= S.finished[g + k];
            }
    }
}

// The sines of the arguments the last step left in S.sines, in place.
template <class V>
inline void sinesInPlace (VoiceLanes::Sample& S, const int* groups, int count)
{
    for (int k = 0; k < count; ++k)
        V::store (S.sines + groups[k], V::sine (V::load (S.sines + groups[k])));
}

// Each step for every group and sample before the next step, so that the
// independent work of the groups, and of the samples, overlaps. A later
// sample's step follows the earlier one's, whose phases, envelopes and
// filter history it continues.
template <class V, int samples>
inline void renderGroupsOver (VoiceLanes& L, const int* groups, int count, const float* table, const VoiceSampleParameters* p,
                              VoiceLanes::Sample* out)
{
    for (int s = 0; s < samples; ++s)
        for (int k = 0; k < count; ++k)
            beginGroup<V> (L, out[s], groups[k], table, p[s]);
    for (int s = 0; s < samples; ++s)
        sinesInPlace<V> (out[s], groups, count);
    for (int s = 0; s < samples; ++s)
        for (int k = 0; k < count; ++k)
            continueGroup<V> (L, out[s], groups[k], p[s]);
    for (int s = 0; s < samples; ++s)
        sinesInPlace<V> (out[s], groups, count);
    for (int s = 0; s < samples; ++s)
        for (int k = 0; k < count; ++k)
            finishGroup<V> (L, out[s], groups[k], p[s]);
}

template <class V>
inline void renderGroups (VoiceLanes& L, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples,
                          VoiceLanes::Sample* out)
{
    if (samples == 4)
        renderGroupsOver<V, 4> (L, groups, count, table, p, out);
    else if (samples == 3)
        renderGroupsOver<V, 3> (L, groups, count, table, p, out);
    else if (samples == 2)
        renderGroupsOver<V, 2> (L, groups, count, table, p, out);
    else
        renderGroupsOver<V, 1> (L, groups, count, table, p, out);
}
} // namespace

namespace
{
// VoiceLanes::renderLane for lane i through n samples of a run: the steps
// that carry something from one sample to the next (phases, envelopes, the
// high cut) sample after sample, the others V::width samples at a time, each
// lane of V one sample. The samples past n up to a whole number of widths
// are computed from harmless inputs and thrown away.
template <class V>
inline void renderAloneThrough (VoiceLanes& L, int i, const float* table, const VoiceSampleParameters* p, int n)
{
    constexpr int most = VoiceLanes::longestRun;
    const int padded = (n + V::width - 1) / V::width * V::width;
    alignas (64) double vibratoAt[most], wobbleAt[most], pitchAt[most], modulatorAt[most], carrierAt[most];
    alignas (64) float d[most], vibratoSine[most], wobbleSine[most], wobbleOpposite[most], sines[most];
    alignas (64) float modulatorWidth[most], modulatorMorph[most], carrierWidth[most], carrierMorph[most];
    alignas (64) float wobbleDepth[most], feedback[most], e[most], car[most], y[most];

    const double T = L.period[i];
    const float f = L.frequency[i];
    double vibrato = L.vibratoPhase[i], wobble = L.wobblePhase[i];
    bool wheel = false;
    for (int k = 0; k < n; ++k)
    {
        d[k] = (float) ((double) p[k].wobbleSpeed * T);
        vibrato += 16.0 * T;
        wobble += d[k];
        vibratoAt[k] = vibrato;
        wobbleAt[k] = wobble;
        wheel |= p[k].modWheel != 0.0;
    }
    L.vibratoPhase[i] = vibrato;
    L.wobblePhase[i] = wobble;
    for (int k = n; k < padded; ++k)
    {
        d[k] = 0.0f;
        vibratoAt[k] = wobbleAt[k] = 0.0;
    }

    if (wheel)
        for (int k = 0; k < padded; k += V::width)
        {
            const F<V> factor = V::add (V::mul (V::set (2.0f), V::load (d + k)), V::set (2.0f));
            V::store (vibratoSine + k, lookup<V> (table, V::toFloat (V::mul (V::toDouble (factor), V::load (vibratoAt + k)))));
        }
    // The pitch and both oscillators' phases (the carrier's offset waits for
    // the modulator), and each sample's parameters side by side.
    double modulator = L.modulatorPhase[i], carrier = L.carrierPhase[i];
    for (int k = 0; k < n; ++k)
    {
        const VoiceSampleParameters& q = p[k];
        const double bent = (double) (f * q.bendFactor);
        const double pitch = q.modWheel != 0.0 ? bent + (double) vibratoSine[k] * q.modWheel * (double) f * (double) 0.05f : bent;
        pitchAt[k] = pitch;
        modulator = wrapStep (modulator + T * (q.modulatorRatio * pitch));
        modulatorAt[k] = modulator;
        carrier = wrapStep (carrier + T * pitch);
        carrierAt[k] = carrier;
        modulatorWidth[k] = q.modulatorWidth;
        modulatorMorph[k] = q.modulatorMorph;
        carrierWidth[k] = q.carrierWidth;
        carrierMorph[k] = q.carrierMorph;
        wobbleDepth[k] = q.wobbleDepth;
        feedback[k] = q.modFeedback;
    }
    L.modulatorPhase[i] = modulator;
    L.carrierPhase[i] = carrier;
    // The padding repeats the last sample's parameters, at phase 0.
    for (int k = n; k < padded; ++k)
    {
        modulatorAt[k] = carrierAt[k] = 0.0;
        modulatorWidth[k] = modulatorWidth[n - 1];
        modulatorMorph[k] = modulatorMorph[n - 1];
        carrierWidth[k] = carrierWidth[n - 1];
        carrierMorph[k] = carrierMorph[n - 1];
        wobbleDepth[k] = wobbleDepth[n - 1];
        feedback[k] = feedback[n - 1];
    }

    // MorphOscillator::argumentAt with each sample's width: p / 1 is p, so
    // the division stands for both of its cases where any width is not 1.
    const auto argumentsAt = [] (D<V> phase, F<V> width) {
        const bool whole = V::bits (V::equal (width, V::set (1.0f))) == V::allLanes;
        const D<V> scaled = whole ? phase : V::div (phase, V::toDouble (width));
        const F<V> x = V::min (V::toFloat (scaled), V::set (0.9999f));
        return V::toFloat (V::mul (V::set (MorphOscillator::twoPi), V::toDouble (x)));
    };
    const auto shapes = [] (F<V> s, F<V> morph) {
        const F<V> q = V::blend (V::greater (s, V::set (0.0f)), V::set (-1.0f), V::set (1.0f));
        return V::add (s, V::mul (morph, V::sub (q, s)));
    };

    for (int k = 0; k < padded; k += V::width)
    {
        V::store (sines + k, V::sine (argumentsAt (V::load (modulatorAt + k), V::load (modulatorWidth + k))));
        const D<V> at = V::load (wobbleAt + k);
        V::store (wobbleSine + k, lookup<V> (table, V::toFloat (at)));
        V::store (wobbleOpposite + k, lookup<V> (table, V::toFloat (V::add (at, V::set (groupPi)))));
    }

    for (int k = 0; k < n; ++k)
        e[k] = L.mod[i].next();
    L.modLevel[i] = e[n - 1];
    for (int k = n; k < padded; ++k)
        e[k] = 0.0f;

    const F<V> scale = V::set (L.fmScale[i]);
    for (int k = 0; k < padded; k += V::width)
    {
        const F<V> mod = shapes (V::load (sines + k), V::load (modulatorMorph + k));
        const F<V> depth = V::add (V::mul (V::load (wobbleSine + k), V::load (wobbleDepth + k)), V::set (1.0f));
        const F<V> pm = V::mul (V::mul (V::mul (V::load (e + k), depth), mod), V::mul (V::load (feedback + k), scale));
        const D<V> offset = wrapUnit<V> (V::add (V::toDouble (pm), V::load (carrierAt + k)));
        const F<V> s = V::sine (argumentsAt (offset, V::load (carrierWidth + k)));
        V::store (car + k, shapes (s, V::load (carrierMorph + k)));
    }

    // Amplitude, high cut and each sample's end, sample after sample.
    const float volume = L.volumeScale[i];
    bool finishedBefore = false;
    for (int k = 0; k < n; ++k)
    {
        const float a = L.ampLevel[i] = L.amp[i].next();
        const float x = a * car[k] * volume;
        const double pitchNow = pitchAt[k];
        if (! (p[k].highcutReso == L.highCutReso[i] && p[k].highcutFreq == L.highCutFreq[i] && pitchNow == L.highCutPitch[i]))
            L.updateHighCut (i, p[k], pitchNow);
        const double out = L.a0[i] * x + L.a1[i] * L.x1[i] + L.a2[i] * L.x2[i] - L.b1[i] * L.y1[i] - L.b2[i] * L.y2[i];
        L.x2[i] = L.x1[i];
        L.x1[i] = x;
        L.y2[i] = L.y1[i];
        L.y1[i] = (float) out;
        y[k] = (float) out;
        // The end test only where the lane may have become idle or reached 0.
        VoiceLanes::Sample& S = L.samples[k];
        S.finished[i] = (a == 0.0f || L.amp[i].stage == AdsrEnvelope::idleStage) && L.finishedAfter (i, a) && ! finishedBefore;
        S.anyFinished |= S.finished[i];
        finishedBefore |= S.finished[i];
    }
    for (int k = n; k < padded; ++k)
        y[k] = 0.0f;

    alignas (64) float left[most], right[most];
    const F<V> four = V::set (4.0f), one = V::set (1.0f);
    for (int k = 0; k < padded; k += V::width)
    {
        const F<V> depth = V::load (wobbleDepth + k), out = V::load (y + k);
        V::store (left + k, V::mul (V::add (V::mul (V::mul (depth, V::load (wobbleSine + k)), four), one), out));
        V::store (right + k, V::mul (V::add (V::mul (V::mul (depth, V::load (wobbleOpposite + k)), four), one), out));
    }
    for (int k = 0; k < n; ++k)
    {
        L.samples[k].left[i] = left[k];
        L.samples[k].right[i] = right[k];
    }
}
} // namespace
