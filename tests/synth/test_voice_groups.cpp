// Voices rendered eight or four at a time must match lane-by-lane rendering
// bit for bit, including the table lookups' edge cases (phases at and next to
// multiples of 2π, phases too large for the vector remainder), envelopes in
// every stage and high cuts whose coefficients move.
#include "synth/SineTable.h"
#include "synth/VectorSine.h"
#include "synth/VoiceLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int lanes = VoiceLanes::count;

// Wobble phases the lookups see unchanged while Wobble Speed is 0.
std::vector<double> edgePhases()
{
    const float p = SineTable::twoPiFloat;
    std::vector<double> phases;
    for (int k : { 1, 2, 3, 7, 1000, 654321 })
    {
        const float at = (float) k * p;
        phases.push_back (at);
        phases.push_back (std::nextafter (at, 0.0f));
        phases.push_back (std::nextafter (at, 1e30f));
    }
    for (double v : { 0.0, 3.14159265, 6.0e7, 67108864.0, 7.0e7, 1.0e9 })
        phases.push_back (v);
    return phases;
}

// 2π·2^j in single precision: the phases whose quotient by 2π truncates one
// too low in double precision, so that the remainder comes out as 2π itself.
std::vector<double> doubledTurns()
{
    std::vector<double> phases;
    for (int j = 0; j < lanes; ++j)
        phases.push_back (std::ldexp ((double) SineTable::twoPiFloat, j));
    return phases;
}

using Groups = VoiceLanes::Groups;

struct LaneSet
{
    std::unique_ptr<VoiceLanes> lanes = std::make_unique<VoiceLanes>();
    AdsrTimes ampTimes[::lanes], modTimes[::lanes];

    explicit LaneSet (Groups kind) { lanes->limitGroups (kind); }
};

// The given lanes active (every lane without a list), all with the same
// varied notes, envelopes and phases.
void prepare (LaneSet& set, const std::vector<double>& wobble, double rate, const std::vector<int>& only = {})
{
    VoiceLanes& L = *set.lanes;
    std::mt19937 random (7);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    for (int i = 0; i < lanes; ++i)
    {
        L.setSampleRate (i, rate);
        L.restart (i);
        L.frequency[i] = 30.0f + 4000.0f * unit (random);
        L.fmScale[i] = unit (random);
        L.volumeScale[i] = 0.3f + 0.7f * unit (random);
        L.highCutScale[i] = 0.2f + 0.8f * unit (random);
        L.wobblePhase[i] = wobble[(size_t) i % wobble.size()];
        L.vibratoPhase[i] = wobble[(size_t) (i * 5 + 3) % wobble.size()] * 0.5;
        L.modulatorPhase[i] = unit (random);
        L.carrierPhase[i] = unit (random);
        // Short stages so that attack, decay, sustain, release and idle all pass.
        set.ampTimes[i] = { 0.0001f * (float) (1 + i % 5), 0.0002f * (float) (1 + i % 3), 0.2f + 0.03f * (float) i, 0.0001f * (float) (1 + i % 4) };
        set.modTimes[i] = { 0.0002f, 0.0001f * (float) (1 + i % 6), 1.2f, 0.0003f };
        L.amp[i].init (&set.ampTimes[i], (float) rate);
        L.mod[i].init (&set.modTimes[i], (float) rate);
        L.amp[i].start();
        L.mod[i].start();
        L.envelopesMoved (i);
        L.active[i] = only.empty() || std::find (only.begin(), only.end(), i) != only.end();
    }
    L.activeChanged();
}

VoiceSampleParameters parametersAt (int n, double wheel)
{
    VoiceSampleParameters p {};
    p.wobbleSpeed = 0.0f; // phases stay on their edges
    p.carrierMorph = n % 500 < 250 ? 0.0f : 0.6f;
    p.carrierWidth = n % 300 < 150 ? 1.0f : 0.35f;
    p.modulatorMorph = 0.25f;
    p.modulatorWidth = n % 700 < 350 ? 1.0f : 0.6f;
    p.wobbleDepth = 0.1f;
    p.modFeedback = 3.0f;
    p.highcutReso = 0.03f + 0.001f * (float) (n / 100);
    p.highcutFreq = 0.2f + 0.0005f * (float) (n / 50);
    p.modWheel = wheel;
    p.bendFactor = n < 1000 ? 1.0f : 1.122462f;
    p.modulatorRatio = 2.0;
    return p;
}

// How the lanes under test render their samples: one at a time (render),
// two at a time (renderTwo), or in runs of 1 to 16 (renderRun, renderInRun
// with 1 to 4 samples at a time).
enum class Chunks
{
    single,
    twos,
    runs
};

TEST (VoiceGroups, EveryKindRendersEachLaneAsItsOwnStepsDo)
{
    const SineTable sine;
    std::vector<Groups> kinds;
    for (Groups kind : { Groups::eights, Groups::pairsOfFours, Groups::fours })
    {
        LaneSet probe (kind);
        if (probe.lanes->groupsInUse() == kind)
            kinds.push_back (kind);
    }
    // Lane by lane too: in runs its lanes render alone through each run.
    kinds.push_back (Groups::alone);

    // Every lane, or a few: lanes alone in their groups and a pair.
    const std::vector<std::vector<int>> patterns = { {}, { 0, 9, 10, 17, 23 } };
    for (const auto& wobble : { edgePhases(), doubledTurns() })
    for (double wheel : { 0.0, 0.7 })
    for (const auto& only : patterns)
    for (Chunks chunks : { Chunks::single, Chunks::twos, Chunks::runs })
        for (Groups kind : kinds)
        {
            if (kind == Groups::alone && chunks != Chunks::runs)
                continue; // the reference itself
            const int width = (int) kind; // the kind, for the messages
            LaneSet grouped (kind), alone (Groups::alone);
            ASSERT_EQ (alone.lanes->groupsInUse(), Groups::alone);
            prepare (grouped, wobble, 96000.0, only);
            prepare (alone, wobble, 96000.0, only);
            VoiceLanes& G = *grouped.lanes;
            VoiceLanes& A = *alone.lanes;

            bool released = false;
            for (int n = 0, chunk = 0; n < 3000; n += chunk)
            {
                chunk = chunks == Chunks::single ? 1 : chunks == Chunks::twos ? 2 : 1 + (n * 7 + n / 16) % VoiceLanes::longestRun;
                chunk = std::min (chunk, 3000 - n);
                // Every held note is released halfway through, between chunks.
                if (n >= 1500 && ! released)
                {
                    released = true;
                    for (auto* L : { &G, &A })
                        for (int i = 0; i < lanes; ++i)
                            if (L->active[i])
                            {
                                L->amp[i].release();
                                L->mod[i].release();
                                L->envelopesMoved (i);
                            }
                }

                std::vector<VoiceSampleParameters> p;
                for (int k = 0; k < chunk; ++k)
                    p.push_back (parametersAt (n + k, wheel));
                if (chunks == Chunks::single)
                    G.render (sine, p[0]);
                else if (chunks == Chunks::twos && chunk == 2)
                    G.renderTwo (sine, p[0], p[1]);
                else if (chunks == Chunks::twos)
                    G.render (sine, p[0]);
                else
                {
                    // The groups one to four samples at a time.
                    G.renderRun (sine, p.data(), chunk);
                    const int atOnce = 1 + n % 4;
                    for (int k = 0; k < chunk; k += atOnce)
                        G.renderInRun (sine, p.data() + k, std::min (atOnce, chunk - k), k);
                }

                for (int k = 0; k < chunk; ++k)
                {
                    A.render (sine, p[(size_t) k]);
                    const VoiceLanes::Sample& g = G.samples[k];
                    const VoiceLanes::Sample& a = A.samples[0];
                    const int at = n + k;
                    for (int i = 0; i < lanes; ++i)
                    {
                        if (! A.active[i])
                            continue; // a lane out of use is not rendered alone
                        ASSERT_EQ (std::memcmp (&g.left[i], &a.left[i], sizeof (float)), 0)
                            << "kind " << width << ", chunks " << (int) chunks << ", wheel " << wheel << ", sample " << at << ", lane " << i
                            << ": " << g.left[i] << " vs " << a.left[i];
                        ASSERT_EQ (std::memcmp (&g.right[i], &a.right[i], sizeof (float)), 0)
                            << "kind " << width << ", chunks " << (int) chunks << ", sample " << at << ", lane " << i;
                        ASSERT_EQ (g.finished[i], a.finished[i]) << "kind " << width << ", chunks " << (int) chunks << ", sample " << at << ", lane " << i;
                        // (A lane alone in a run keeps no pitch per sample.)
                        if (chunks != Chunks::runs)
                            ASSERT_EQ (g.pitch[i], a.pitch[i]) << "kind " << width << ", sample " << at << ", lane " << i;
                    }
                    // A lane that finished leaves the group, as the channel
                    // does it: after the chunk in the lanes under test.
                    for (int i = 0; i < lanes; ++i)
                        if (a.finished[i])
                        {
                            A.active[i] = false;
                            A.quieten (i);
                        }
                    A.activeChanged();
                }
                for (int i = 0; i < lanes; ++i)
                    if (G.active[i] && ! A.active[i])
                    {
                        G.active[i] = false;
                        G.quieten (i);
                    }
                G.activeChanged();
            }
        }
}

TEST (VoiceGroups, KindIsLimitedToWhatTheProcessorSupports)
{
    LaneSet best (Groups::eights), fours (Groups::fours), none (Groups::alone);
    EXPECT_EQ (none.lanes->groupsInUse(), Groups::alone);
    EXPECT_LE (fours.lanes->groupsInUse(), Groups::fours);
    // Wide groups exactly where the vector sine is wide.
    EXPECT_EQ (best.lanes->groupsInUse() == Groups::eights, VectorSine::width() == 8);
    EXPECT_EQ (best.lanes->groupsInUse() == Groups::alone, VectorSine::width() == 1);
}
} // namespace
