// The engine's seven signal-processing records, each against the behaviour
// and the figures it must give.
#include "synth/AdsrEnvelope.h"
#include "synth/BilinearPair.h"
#include "synth/ChorusLine.h"
#include "synth/DelayHighpass.h"
#include "synth/DelayLine.h"
#include "synth/MorphOscillator.h"
#include "synth/ResonantLowpass.h"
#include "synth/SineTable.h"

#include <gtest/gtest.h>
#if defined(__SSE__)
 #include <xmmintrin.h>
#endif

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace
{
constexpr double pi = 3.141592653589793;

// Amplitude of a steady sine of frequency hz after it has run through a
// process for a second (the filter has settled), measured over whole cycles.
template <typename Process>
double steadyGain (Process&& process, double hz, double rate)
{
    const int settle = (int) rate;
    const int measure = (int) (rate / hz * 50.0);
    double peak = 0.0;
    for (int i = 0; i < settle + measure; ++i)
    {
        const float x = (float) std::sin (2.0 * pi * hz * i / rate);
        const float y = process (x);
        if (i >= settle)
            peak = std::max (peak, (double) std::fabs (y));
    }
    return peak;
}
} // namespace

// ---------------------------------------------------------------- SineTable

TEST (SineTable, EntriesHoldOnePeriod)
{
    const SineTable table;
    EXPECT_EQ (table.lookup (0.0f), 0.0f);
    EXPECT_NEAR (table.data()[16000], 1.0f, 1e-7);
    EXPECT_NEAR (table.data()[48000], -1.0f, 1e-7);
    for (int i = 0; i < SineTable::size; i += 997)
        EXPECT_NEAR (table.data()[i], std::sin (2.0 * pi * i / SineTable::size), 1e-6) << i;
}

TEST (SineTable, EveryNonNegativePhaseReadsInsideTheTable)
{
    const SineTable table;
    std::vector<float> phases;
    for (float p = 0.0f; p < 20.0f; p += 0.000731f)
        phases.push_back (p);
    for (float p : { 6.2831850f, 6.2831855f, 6.2831860f, 12.566371f, 1000.0f, 123456.78f, 6.7e7f, 1.0e9f, 3.0e38f, FLT_MAX })
        phases.push_back (p);
    for (float p : phases)
    {
        const float v = table.lookup (p);
        // Within one entry's step of the sine of the phase reduced by 2π in
        // single precision (2π rounded up to 6.2831855 adds a trace); the
        // sanitizer build checks that the read stays inside the table.
        ASSERT_NEAR (v, std::sin ((double) std::fmod (p, 6.2831855f)), 2.0 * pi / SineTable::size + 1.0e-6) << p;
    }
}

TEST (SineTable, PhasesThatAreNotNumbersStillReadInside)
{
    const SineTable table;
    EXPECT_EQ (table.lookup (std::nanf ("")), 0.0f);
    EXPECT_EQ (table.lookup (-1.0f), 0.0f);
    EXPECT_EQ (table.lookup (INFINITY), 0.0f);
}

TEST (SineTable, RemainderMatchesTheLibraryRemainderBitForBit)
{
    for (uint32_t bits = 0x3f000000; bits < 0x4c800000; bits += 4099)
    {
        float p;
        std::memcpy (&p, &bits, sizeof p);
        ASSERT_EQ (SineTable::reducePhase (p), std::fmod (p, 6.2831855f)) << p;
    }
}

// ---------------------------------------------------------- MorphOscillator

// The oscillator's steps as the voice lanes take them: a phase in cycles,
// the point of the cycle under the width, and the sine shaped by the morph.
namespace
{
float sampleAt (double phase, float width, float morph)
{
    return MorphOscillator::shape (std::sin (MorphOscillator::argumentAt (phase, width)), morph);
}
} // namespace

TEST (MorphOscillator, PlainSineAtWidthOneMorphZero)
{
    for (int i = 0; i < 1000; ++i)
    {
        const double phase = (double) i / 1000.0;
        EXPECT_NEAR (sampleAt (phase, 1.0f, 0.0f), std::sin (2.0 * pi * phase), 1e-6) << phase;
    }
}

TEST (MorphOscillator, MorphOneGivesOnlyPlusAndMinusOne)
{
    int positive = 0, negative = 0;
    for (int i = 0; i < 4800; ++i)
    {
        const float s = sampleAt ((double) i / 4800.0, 1.0f, 1.0f);
        ASSERT_TRUE (s == 1.0f || s == -1.0f) << s;
        (s > 0 ? positive : negative)++;
    }
    EXPECT_NEAR (positive, negative, 2);
}

TEST (MorphOscillator, NegativeOffsetEqualsItsComplement)
{
    struct Case { float morph, width; };
    for (const Case c : { Case { 0.0f, 1.0f }, Case { 0.5f, 0.3f }, Case { 0.75f, 0.1f } })
        for (int i = 0; i < 2000; ++i)
        {
            const double phase = MorphOscillator::wrapUnit ((double) i * 321.0 / 96000.0);
            ASSERT_EQ (sampleAt (MorphOscillator::wrapUnit (-0.25 + phase), c.width, c.morph),
                       sampleAt (MorphOscillator::wrapUnit (0.75 + phase), c.width, c.morph)) << i;
        }
}

TEST (MorphOscillator, NarrowWidthHoldsTheEndOfTheCycle)
{
    const float held = std::sin ((float) (2.0 * pi * (double) 0.9999f));
    for (int i = 0; i < 1000; ++i)
    {
        const double phase = (double) i / 1000.0;
        const float s = sampleAt (phase, 0.5f, 0.0f);
        if (phase > 0.51)
            ASSERT_EQ (s, held) << phase;
        else if (phase > 0.01 && phase < 0.49)
            ASSERT_NEAR (s, std::sin (2.0 * pi * phase / 0.5), 1e-5) << phase;
    }
    EXPECT_EQ (sampleAt (0.7, 0.5f, 1.0f), -1.0f); // the held end, blended all the way towards -1
}

TEST (MorphOscillator, PhasesStayInOneCycleAndOddOnesStillSound)
{
    for (double p : { 0.0, 0.5, 100.0 / 44100.0 + 3.7, 44099.0 / 44100.0 * 99.0, 1e12, -5000.0, -0.25, 1e300, -1e300, -1e17 })
    {
        const double wrapped = MorphOscillator::wrapUnit (p);
        EXPECT_GE (wrapped, 0.0) << p;
        EXPECT_LT (wrapped, 1.0) << p;
    }
    // A phase that is not a number (after an infinite frequency) still gives a finite sample.
    for (double p : { (double) INFINITY, std::nan ("") })
        EXPECT_TRUE (std::isfinite (sampleAt (MorphOscillator::wrapUnit (p), 0.4f, 0.3f))) << p;
}

TEST (MorphOscillator, WrapEqualsRepeatedCycleSteps)
{
    for (double p : { 1.0, 1.5, 2.0, 3.999999, 17.25, -0.0000001, -0.5, -1.0, -1.0000001, -7.3, 0.9999999999999999, -1e-20 })
    {
        double expected = p;
        while (expected >= 1.0)
            expected -= 1.0;
        while (expected < 0.0)
            expected += 1.0;
        EXPECT_EQ (MorphOscillator::wrapUnit (p), expected) << p;
    }
}

// -------------------------------------------------------------- AdsrEnvelope

TEST (AdsrEnvelope, AttackOfNSamplesRisesInNMinusOneStepsThenDecaysInTheSameCall)
{
    // A stage value lasts its square root in seconds: 0.01, 0.02 and 0.1 s at 10 kHz.
    struct Case { float attack; int n; };
    for (const Case c : { Case { 0.0001f, 100 }, Case { 0.0004f, 200 }, Case { 0.01f, 1000 } })
    {
        AdsrTimes times { c.attack, 0.01f, 0.25f, 0.01f };
        AdsrEnvelope env;
        env.init (&times, 10000.0f);
        env.start();
        const int n = c.n;
        ASSERT_EQ (env.attackSamples, n);
        double level = 0.0;
        for (int k = 1; k < n; ++k)
        {
            level = (float) (level + 1.0 / n);
            const float v = env.next();
            ASSERT_EQ (v, (float) level) << k;
            ASSERT_NEAR (v, (double) k / n, 1e-5);
        }
        // The n-th call is already the first decay step: below the peak, never 1.
        const float first = env.next();
        EXPECT_EQ (env.stage, AdsrEnvelope::decayStage);
        EXPECT_EQ (env.counter, 1);
        EXPECT_EQ (first, env.level);
        EXPECT_LT (first, (n - 1.0) / n + 1e-6);
    }
}

TEST (AdsrEnvelope, StagesLastTheirSampleCountsAndSustainHolds)
{
    AdsrTimes times { 0.0025f, 0.01f, 0.25f, 0.04f };
    AdsrEnvelope env;
    env.init (&times, 8000.0f);
    env.start();
    const int a = 400, d = 800; // 0.05 s and 0.1 s at 8 kHz
    int calls = 0;
    while (env.stage != AdsrEnvelope::sustainStage)
    {
        env.next();
        ++calls;
    }
    // a calls of attack (the last one taking the first decay step), then d - 1 more.
    EXPECT_EQ (calls, a + d - 1);
    EXPECT_NEAR (env.level, 0.5f, 0.002f); // sqrt (0.25), reached as the end of the ramp
    const float held = env.level;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (env.next(), held);
}

TEST (AdsrEnvelope, FloorsAreWrittenBackAndEveryStageLastsAHundredthOfASecond)
{
    AdsrTimes times { 0.0f, 0.0f, 0.5f, 0.0f };
    AdsrEnvelope env;
    env.init (&times, 44100.0f);
    env.start();
    EXPECT_EQ (times.attack, 0.0001f);
    EXPECT_EQ (times.decay, 0.0001f);
    EXPECT_EQ (times.release, 0.0001f);
    EXPECT_EQ (env.attackSamples, 441);
    EXPECT_EQ (env.decaySamples, 441);
    EXPECT_EQ (env.releaseSamples, 441);
}

TEST (AdsrEnvelope, ReleaseReachesExactlyZeroOnItsLastSampleThenIdles)
{
    AdsrTimes times { 0.0001f, 0.0001f, 0.49f, 0.0009f };
    AdsrEnvelope env;
    env.init (&times, 10000.0f);
    env.start();
    for (int i = 0; i < 500; ++i)
        env.next();
    ASSERT_EQ (env.stage, AdsrEnvelope::sustainStage);
    const float from = env.level;
    env.release();
    const int r = 300; // 0.03 s at 10 kHz
    // A straight line from the level it started at: equal steps of from / r.
    for (int k = 1; k < r; ++k)
    {
        const float v = env.next();
        ASSERT_NEAR (v, from * (1.0 - (double) k / r), 1e-5) << k;
        ASSERT_GT (v, 0.0f) << k;
        ASSERT_EQ (env.stage, AdsrEnvelope::releaseStage);
    }
    EXPECT_EQ (env.next(), 0.0f);
    EXPECT_EQ (env.stage, AdsrEnvelope::idleStage);
    EXPECT_EQ (env.next(), 0.0f);
}

TEST (AdsrEnvelope, ReleaseWhileIdleOrReleasingChangesNothing)
{
    AdsrTimes times { 0.01f, 0.01f, 0.5f, 0.01f };
    AdsrEnvelope env;
    env.init (&times, 1000.0f);
    env.release();
    EXPECT_EQ (env.stage, AdsrEnvelope::idleStage);
    env.start();
    for (int i = 0; i < 50; ++i)
        env.next();
    env.release();
    const double increment = env.releaseIncrement;
    env.next();
    env.next();
    const int counter = env.counter;
    env.release();
    EXPECT_EQ (env.releaseIncrement, increment);
    EXPECT_EQ (env.counter, counter);
}

TEST (AdsrEnvelope, SustainAboveOneMakesTheDecayRise)
{
    AdsrTimes times { 0.0001f, 0.01f, 1.96f, 0.01f };
    AdsrEnvelope env;
    env.init (&times, 10000.0f);
    env.start();
    EXPECT_GT (env.decayIncrement, 0.0);
    float last = 0.0f;
    while (env.stage != AdsrEnvelope::sustainStage)
        last = env.next();
    EXPECT_NEAR (last, 1.4f, 0.02f); // the ramp starts at (n-1)/n and takes d-1 steps
}

// ------------------------------------------------------------------ filters

TEST (ResonantLowpass, UnityAtDcAndOneOverDampingAtTheCutoff)
{
    // The bilinear transform maps the analog prototype 1 / (s² + d·s + 1) so
    // that its gain at the (prewarped) cutoff is exactly 1 / d.
    struct Case { double rate, cutoff, damping; };
    for (const Case c : { Case { 88200, 1000, 1.0 }, Case { 96000, 5000, 0.5 }, Case { 44100, 200, 1.4142135 }, Case { 192000, 12000, 2.0 } })
    {
        ResonantLowpass dc, atCutoff;
        for (auto* f : { &dc, &atCutoff })
        {
            f->sampleRate = c.rate;
            f->damping = c.damping;
        }
        float y = 0.0f;
        for (int i = 0; i < 20000; ++i)
            y = dc.process (0.5f, (float) c.cutoff);
        // The output history is stored in single precision, which leaves a
        // slight offset from 1 at low cutoffs.
        EXPECT_NEAR (y, 0.5f, 0.5e-4) << c.cutoff;
        const double gain = steadyGain ([&] (float x) { return atCutoff.process (x, (float) c.cutoff); }, c.cutoff, c.rate);
        EXPECT_NEAR (gain, 1.0 / c.damping, 0.01 / c.damping) << c.cutoff;
    }
}

TEST (ResonantLowpass, CutoffIsClampedTo60To15000)
{
    struct Case { float asked, used; };
    for (const Case c : { Case { 20.0f, 60.0f }, Case { -5.0f, 60.0f }, Case { 59.0f, 60.0f }, Case { 61.0f, 61.0f },
                          Case { 14999.0f, 14999.0f }, Case { 20000.0f, 15000.0f }, Case { 1e30f, 15000.0f }, Case { NAN, 15000.0f } })
    {
        ResonantLowpass f;
        f.sampleRate = 88200.0;
        f.process (0.0f, c.asked);
        EXPECT_EQ (f.cutoff, (double) c.used) << c.asked;
    }
}

TEST (ResonantLowpass, CutoffStaysBelowNyquistOnlyAtLowRates)
{
    struct Case { double rate; float asked; double used; };
    for (const Case c : { Case { 22050.0, 15000.0f, (double) (float) (0.46 * 22050.0) },
                          Case { 32000.0, 15000.0f, (double) (float) (0.46 * 32000.0) },
                          Case { 32000.0, 9000.0f, 9000.0 },
                          Case { 44100.0, 15000.0f, 15000.0 },
                          Case { 88200.0, 15000.0f, 15000.0 } })
    {
        ResonantLowpass f;
        f.sampleRate = c.rate;
        f.damping = 0.04;
        double peak = 0.0;
        for (int i = 0; i < 20000; ++i)
            peak = std::max (peak, (double) std::fabs (f.process (i % 7 == 0 ? 1.0f : -0.2f, c.asked)));
        EXPECT_EQ (f.cutoff, c.used) << c.rate;
        EXPECT_TRUE (std::isfinite (peak) && peak < 100.0) << c.rate;
    }
}

TEST (DelayHighpass, InvertedHighPassGains)
{
    // Low-pass minus input: 0 at DC, |1/(j·d) − 1| = sqrt(1 + 1/d²) at the
    // cutoff, and towards 1 far above it. A cutoff of 20000 Hz is kept as it
    // is: the low-pass's own clamp to 15000 Hz does not apply.
    struct Case { double cutoff, damping; };
    for (const Case c : { Case { 500.0, 1.0 }, Case { 500.0, 0.5 }, Case { 20000.0, 1.0 }, Case { 20000.0, 0.7 } })
    {
        DelayHighpass dc, atCutoff, high;
        for (auto* f : { &dc, &atCutoff, &high })
        {
            f->sampleRate = 88200.0;
            f->damping = c.damping;
            f->cutoff = c.cutoff;
        }
        float y = 1.0f;
        for (int i = 0; i < 40000; ++i)
            y = dc.process (0.25f);
        EXPECT_NEAR (y, 0.0f, 0.25e-4) << c.cutoff;
        EXPECT_NEAR (steadyGain ([&] (float x) { return atCutoff.process (x); }, c.cutoff, 88200.0),
                     std::sqrt (1.0 + 1.0 / (c.damping * c.damping)), 0.01) << c.cutoff << ", damping " << c.damping;
        EXPECT_EQ (atCutoff.cutoff, c.cutoff);
        if (c.cutoff < 1000.0)
            EXPECT_NEAR (steadyGain ([&] (float x) { return high.process (x); }, 20000.0, 88200.0), 1.0, 0.01) << c.cutoff;
    }
}

// Denormal results flushed to zero (and denormal inputs read as zero) while
// it lives, as in the processor's blocks, or explicitly not.
struct DenormalsFlushed
{
    explicit DenormalsFlushed (bool flush)
    {
#if defined(__SSE__)
        _mm_setcsr (flush ? saved | 0x8040u : saved & ~0x8040u);
#else
        (void) flush;
#endif
    }
    ~DenormalsFlushed()
    {
#if defined(__SSE__)
        _mm_setcsr (saved);
#endif
    }
#if defined(__SSE__)
    const unsigned int saved = _mm_getcsr();
#endif
};

// The delay path steps its left and right filters of a kind side by side:
// each side must give, bit for bit, what its own record's process gives, on
// sides with different cutoffs, through silences (skipped once the history
// is +0) and after coefficients that do not keep zero at zero.
TEST (BilinearPair, EachSideIsItsOwnRecordsStep)
{
    struct Stretch { int samples; float left, right; }; // 2 = noise
    const Stretch inputs[] = { { 10, 0.0f, 0.0f }, { 300, 2, 2 }, { 3000, 0.0f, 0.0f }, { 50, -0.0f, 0.0f }, { 2000, 0.0f, 0.0f },
                               { 1, 1.0e-3f, 0.0f }, { 3000, 0.0f, 0.0f }, { 200, 2, 0.0f }, { 500, 0.0f, 0.0f } };
    // With denormals flushed, as the processor renders, the history of a
    // silent filter reaches +0 (and the step is skipped); without, it may
    // ring on in denormals.
    for (const bool flush : { true, false })
    for (const bool highpass : { false, true })
        for (const double rightCutoff : { 900.0, std::nan ("") })
        {
            const DenormalsFlushed flushed (flush);
            BilinearLowpass left, right;
            for (auto* f : { &left, &right })
            {
                f->sampleRate = 88200.0;
                f->damping = 1.0;
            }
            left.cutoff = 5000.0;
            right.cutoff = rightCutoff;
            left.updateCoefficients();
            right.updateCoefficients();
            BilinearPair pair;
            pair.takeCoefficients (left, right);

            uint32_t noise = 7;
            int n = 0;
            for (const Stretch& stretch : inputs)
                for (int i = 0; i < stretch.samples; ++i, ++n)
                {
                    noise = noise * 1664525u + 1013904223u;
                    const float value = (float) (noise >> 8) / 16777216.0f - 0.5f;
                    const float xl = stretch.left == 2 ? value : stretch.left;
                    const float xr = stretch.right == 2 ? -value : stretch.right;
                    float gotLeft = xl, gotRight = xr;
                    float wantLeft, wantRight;
                    if (highpass)
                    {
                        pair.highpass (gotLeft, gotRight);
                        wantLeft = (float) left.filter (xl) - xl;
                        wantRight = (float) right.filter (xr) - xr;
                    }
                    else
                    {
                        pair.lowpass (gotLeft, gotRight);
                        wantLeft = (float) left.filter (xl);
                        wantRight = (float) right.filter (xr);
                    }
                    ASSERT_EQ (std::memcmp (&gotLeft, &wantLeft, sizeof (float)), 0) << highpass << " " << n << ": " << gotLeft << " vs " << wantLeft;
                    ASSERT_EQ (std::memcmp (&gotRight, &wantRight, sizeof (float)), 0) << highpass << " " << n << ": " << gotRight << " vs " << wantRight;
                    const BilinearLowpass* sides[2] = { &left, &right };
                    for (int k = 0; k < 2; ++k)
                    {
                        const double want[4] = { sides[k]->x1, sides[k]->x2, sides[k]->y1, sides[k]->y2 };
                        const double got[4] = { pair.x1[k], pair.x2[k], pair.y1[k], pair.y2[k] };
                        ASSERT_EQ (std::memcmp (got, want, sizeof got), 0) << "history of side " << k << " at " << n;
                    }
                }
        }
}

// ---------------------------------------------------------------- DelayLine

TEST (DelayLine, SilentForItsLengthThenFadesIn)
{
    for (int length : { 600, 2000, 10 })
    {
        auto line = std::make_unique<DelayLine>();
        line->setLength (length);
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (line->process (1.0f), 0.0f) << length << " at " << i;
        ASSERT_EQ (line->outputGain, 0.0f);
        // The tap lags the write by length - 1 samples: the first write after
        // the refill replaces the refill's first sample, and the second (faded
        // to 2/500) comes out, under an output gain rising by 0.002 per sample.
        float gain = 0.0f;
        for (int k = 1; k < std::min (length, 500); ++k)
        {
            gain += 0.002f;
            const float fade = (float) (k + 1) / 500.0f;
            ASSERT_EQ (line->process (1.0f), fade * gain) << length << " at " << k;
        }
    }
}

TEST (DelayLine, SameLengthDoesNotRestartTheRefill)
{
    DelayLine line;
    line.setLength (1000);
    for (int i = 0; i < 999; ++i)
        line.process (0.5f);
    line.setLength (1000);
    EXPECT_EQ (line.refillRemaining, 1);
    line.process (0.5f);
    EXPECT_NE (line.process (0.5f), 0.0f);
    line.setLength (999);
    EXPECT_EQ (line.refillRemaining, 999);
}

TEST (DelayLine, EchoesRecirculateWithTheFeedback)
{
    DelayLine line;
    line.setLength (100);
    for (int i = 0; i < 100; ++i)
        line.process (0.0f);
    for (int i = 0; i < 600; ++i)
        line.process (0.0f); // output gain back at 1
    line.feedback = 0.5f;
    std::vector<float> out;
    for (int i = 0; i < 400; ++i)
        out.push_back (line.process (i == 0 ? 1.0f : 0.0f));
    // The tap lags the write by length - 1 samples.
    EXPECT_NEAR (out[99], 1.0f, 0.01f);
    EXPECT_NEAR (out[199], 0.5f, 0.01f);
    EXPECT_NEAR (out[299], 0.25f, 0.01f);
    EXPECT_EQ (out[150], 0.0f);
}

TEST (DelayLine, LengthsAreKeptWithinTheBuffer)
{
    struct Case { int asked, kept; };
    for (const Case c : { Case { 0, 1 }, Case { -40, 1 }, Case { 1, 1 }, Case { 600000, 600000 }, Case { 600001, 600000 }, Case { 2147483647, 600000 } })
    {
        DelayLine line;
        line.setLength (c.asked);
        EXPECT_EQ (line.length, c.kept) << c.asked;
        for (int i = 0; i < 1000; ++i)
            line.process (0.1f); // the sanitizer build checks every access
    }
}

// --------------------------------------------------------------- ChorusLine

TEST (ChorusLine, DepthZeroPassesTheInputThrough)
{
    ChorusLine chorus;
    chorus.setSampleRate (88200.0f);
    chorus.setDepth (0);
    for (int i = 0; i < 5000; ++i)
    {
        const float x = (float) std::sin (i * 0.01) * 0.7f;
        ASSERT_EQ (chorus.process (x), x) << i;
    }
}

TEST (ChorusLine, DelaySwingsBetweenZeroAndTwiceTheDepth)
{
    ChorusLine chorus;
    chorus.setSampleRate (88200.0f);
    EXPECT_EQ (chorus.depth, 44); // half of 1 ms at 88200 Hz, truncated
    chorus.setDepth (40);
    // Feed a ramp: the output tells which input it is reading, i.e. the delay.
    double minimum = 1e9, maximum = -1e9;
    for (int i = 0; i < 88200; ++i)
    {
        const float y = chorus.process ((float) i);
        if (i > 100)
        {
            minimum = std::min (minimum, i - (double) y);
            maximum = std::max (maximum, i - (double) y);
        }
    }
    EXPECT_NEAR (minimum, 0.0, 1.0);
    EXPECT_NEAR (maximum, 80.0, 1.0);
}

// Every output and LFO phase is that of the plain step (floor, remainder and
// all), also after changes from outside between samples (the phase written,
// the frequency or the rate changed, the depth moved) and through a silence
// longer than the buffer, where the line skips the reading; sample by sample
// and in runs of 1 to 16 samples.
class ChorusLineSteps : public ::testing::TestWithParam<bool>
{
};

TEST_P (ChorusLineSteps, GivesThePlainStepAfterAnyOutsideChange)
{
    const bool inRuns = GetParam();
    struct Plain
    {
        std::vector<float> buffer = std::vector<float> (ChorusLine::defaultSize, 0.0f);
        int size = ChorusLine::defaultSize, depth = 0, writeIndex = 0, readIndex = 0;
        float sampleRate = 44100.0f;
        double lfoFrequency = (double) 1.2f, lfoPhase = 0.0;

        float process (float x)
        {
            readIndex = (readIndex + 1) % size;
            writeIndex = (writeIndex + 1) % size;
            buffer[(size_t) writeIndex] = x;
            const float s = std::sin ((float) lfoPhase);
            const float pos = s * (float) depth + (float) size + (float) readIndex;
            lfoPhase = (double) std::fmod ((float) (lfoFrequency / (double) sampleRate * 6.283185307179586 + lfoPhase), 6.2831855f);
            const double frac = (double) pos - std::floor ((double) pos);
            const int i = (int) pos % size;
            return (float) ((1.0 - frac) * buffer[(size_t) i] + frac * buffer[(size_t) ((i + 1) % size)]);
        }
    };

    ChorusLine line;
    Plain plain;
    auto setRate = [&] (float rate) {
        line.setSampleRate (rate);
        plain.sampleRate = rate;
        plain.writeIndex = 0;
        plain.depth = line.depth;
        plain.readIndex = line.readIndex;
    };
    auto setDepth = [&] (int d) {
        line.setDepth (d);
        plain.depth = d;
        plain.readIndex = (plain.writeIndex + plain.size - d) % plain.size;
    };
    setRate (88200.0f);
    setDepth (70);

    // What happens before sample n (a run ends before each).
    const std::vector<int> changes { 3, 500, 501, 777, 1001, 1200, 1500, 2000, 2100, 2300 };
    const auto outside = [&] (int n) {
        switch (n)
        {
            case 3: line.lfoPhase = plain.lfoPhase = 3.141592653589793; break; // not a float
            case 500: line.lfoPhase = plain.lfoPhase = 1.0; break;
            case 501: line.lfoPhase = plain.lfoPhase = line.lfoPhase; break;   // the same, written back
            case 777: line.lfoFrequency = plain.lfoFrequency = 5.0; break;
            case 1001: setRate (44100.0f); setDepth (20); break;
            case 1200: line.lfoPhase = plain.lfoPhase = -0.5; break;
            case 1500: line.lfoPhase = plain.lfoPhase = 6.2831854; break;      // just below 2π
            case 2000: line.lfoFrequency = plain.lfoFrequency = 1.0e5; break;  // steps beyond 4π
            case 2100: setDepth (0); break;
            case 2300: line.lfoFrequency = plain.lfoFrequency = (double) 1.2f; break;
            default: break;
        }
    };
    // Noise, then a stretch of zeros longer than the buffer (broken early by
    // a -0 and a tiny value), then noise again.
    const int quietFrom = 2500, quietTo = quietFrom + ChorusLine::defaultSize + 5000;
    std::vector<int> runEnds = changes;
    for (int end : { quietFrom, quietTo - 1000 })
        runEnds.push_back (end);
    uint32_t noise = 1;
    for (int n = 0, run = 0; n < quietTo + 2000; n += run)
    {
        run = inRuns ? 1 + (n * 5 + n / 7) % ChorusLine::longestRun : 1;
        for (int end : runEnds)
            if (end > n && end < n + run)
                run = end - n;
        outside (n);
        if (n == quietFrom)
            setDepth (150000); // the reading sweeps most of the buffer
        if (n == quietTo - 1000)
            line.lfoPhase = plain.lfoPhase = 2.0;

        float got[ChorusLine::longestRun], want[ChorusLine::longestRun];
        for (int k = 0; k < run; ++k)
        {
            noise = noise * 1664525u + 1013904223u;
            const int at = n + k;
            float x = (float) (noise >> 8) / 16777216.0f - 0.5f;
            if (at >= quietFrom && at < quietTo)
                x = at == quietFrom + 100 ? 1.0e-3f : at == quietFrom + 200 ? -0.0f : 0.0f;
            got[k] = x;
            want[k] = plain.process (x);
        }
        if (inRuns)
        {
            double phases[ChorusLine::longestRun + 1] = { line.lfoPhase };
            for (int k = 0; k < run; ++k)
                phases[k + 1] = ChorusLine::advance (phases[k], line.lfoStep());
            line.processRun (got, run, phases);
        }
        else
            got[0] = line.process (got[0]);
        for (int k = 0; k < run; ++k)
            ASSERT_EQ (std::memcmp (&got[k], &want[k], sizeof (float)), 0) << n + k << ": " << got[k] << " vs " << want[k];
        ASSERT_EQ (std::memcmp (&line.lfoPhase, &plain.lfoPhase, sizeof (double)), 0) << n;
    }
}

INSTANTIATE_TEST_SUITE_P (SampleBySampleAndInRuns, ChorusLineSteps, ::testing::Bool());

TEST (ChorusLine, OddDepthsStayInsideTheBuffer)
{
    ChorusLine chorus;
    chorus.setSampleRate (1.0e9f); // depth far beyond the buffer
    for (int d : { -5, 0, 199999, 200000, 1 << 30 })
    {
        chorus.setDepth (d);
        EXPECT_GE (chorus.depth, 0);
        EXPECT_LT (chorus.depth, chorus.size);
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE (std::isfinite (chorus.process (0.5f)));
    }
}
