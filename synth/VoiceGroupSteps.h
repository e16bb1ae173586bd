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
inline void renderGroupsOver (VoiceLanes& L, const int* groups, int count, const float* table, const VoiceSampleParameters* p)
{
    for (int s = 0; s < samples; ++s)
        for (int k = 0; k < count; ++k)
            beginGroup<V> (L, L.samples[s], groups[k], table, p[s]);
    for (int s = 0; s < samples; ++s)
        sinesInPlace<V> (L.samples[s], groups, count);
    for (int s = 0; s < samples; ++s)
        for (int k = 0; k < count; ++k)
            continueGroup<V> (L, L.samples[s], groups[k], p[s]);
    for (int s = 0; s < samples; ++s)
        sinesInPlace<V> (L.samples[s], groups, count);
    for (int s = 0; s < samples; ++s)
        for (int k = 0; k < count; ++k)
            finishGroup<V> (L, L.samples[s], groups[k], p[s]);
}

template <class V>
inline void renderGroups (VoiceLanes& L, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples)
{
    if (samples == 2)
        renderGroupsOver<V, 2> (L, groups, count, table, p);
    else
        renderGroupsOver<V, 1> (L, groups, count, table, p);
}
} // namespace
