/*
 * Renders every voice lane of a channel, one engine sample at a time. Each lane advances vibrato
 * and wobble phases, then a phase-modulated carrier driven by a modulator, both shaped by
 * MorphOscillator, scaled by the amp envelope. The result goes through a biquad high cut whose
 * coefficients are recomputed only when its inputs change. activeChanged sorts the active lanes
 * into groups, which go to VoiceGroups' vector routines, and lone lanes, which go through
 * renderLane. limitGroups picks the group kind from VectorSine::width and calls activeChanged
 * itself. render, renderTwo and renderInRun all end in renderSamples, while renderRun handles the
 * lone lanes of a whole run.
 */
#include "synth/VoiceLanes.h"

#include "synth/MorphOscillator.h"
#include "synth/SineTable.h"
#include "synth/VectorSine.h"
#include "synth/VoiceGroups.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace
{
constexpr double pi = 3.141592653589793;
constexpr float minimumDamping = 0.04f;
constexpr float maximumHighCut = 20000.0f; // Hz, Highcut Freq at 1 before the filter's clamp
// NaN compares unequal to everything, so storing it in highCutPitch makes highCutInput's check
// fail and forces updateHighCut on the lane's next sample.
constexpr double noPitch = std::numeric_limits<double>::quiet_NaN();
} // namespace

VoiceLanes::VoiceLanes()
{
    // Every lane assumes 44100 Hz until setSampleRate is called for it.
    std::fill (std::begin (period), std::end (period), 1.0 / 44100.0);
    for (int i = 0; i < count; ++i)
        restart (i);
    std::fill (std::begin (frequency), std::end (frequency), 400.0f);
    std::fill (std::begin (fmScale), std::end (fmScale), 1.0f);
    std::fill (std::begin (volumeScale), std::end (volumeScale), 0.7f);
    std::fill (std::begin (highCutScale), std::end (highCutScale), 1.0f);
    std::fill (std::begin (ampLevel), std::end (ampLevel), 0.0f);
    std::fill (std::begin (modLevel), std::end (modLevel), 0.0f);
    std::fill (std::begin (highCutReso), std::end (highCutReso), 0.0f);
    std::fill (std::begin (highCutFreq), std::end (highCutFreq), 0.0f);
    for (double* c : { a0, a1, a2, b1, b2 })
        std::fill (c, c + count, 0.0);
    // Starts with the best kind the processor supports. Since no lane is active yet, activeChanged
    // leaves both the group list and the lone list empty.
    limitGroups (Groups::eights);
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
    // The rate is rounded through float before the filter sees it.
    highCut[i].sampleRate = (double) (float) rate;
    highCutPitch[i] = noPitch;
}

// Damping and cutoff follow the two parameters, the pitch and the note's
// high-cut scale; while none of them (nor the rate) moves, the filter's
// coefficients are the ones it already holds.
void VoiceLanes::updateHighCut (int i, const VoiceSampleParameters& p, double pitchNow)
{
    highCutReso[i] = p.highcutReso;
    highCutFreq[i] = p.highcutFreq;
    highCutPitch[i] = pitchNow;
    const float scale = highCutScale[i];
    // For example, reso 0.5 with scale 1 gives damping 2.5, while reso 3 or more would give zero
    // or less and is raised to minimumDamping.
    float damping = (3.0f - p.highcutReso) * scale;
    if (damping < minimumDamping)
        damping = minimumDamping;
    ResonantLowpass& f = highCut[i];
    f.damping = (double) damping;
    const float square = p.highcutFreq * p.highcutFreq;
    // The cutoff runs from the pitch at highcutFreq 0 to maximumHighCut at 1, then is scaled. For
    // example, freq 0.5 at pitch 440 gives 0.25 * 19560 + 440 = 5330 Hz.
    f.setCutoff ((float) (((double) square * ((double) maximumHighCut - pitchNow) + pitchNow) * (double) scale));
    // The coefficients are copied into the lane arrays so that group steps can read them side by
    // side.
    a0[i] = f.a0;
    a1[i] = f.a1;
    a2[i] = f.a2;
    b1[i] = f.b1;
    b2[i] = f.b2;
}

inline float VoiceLanes::highCutInput (int i, const VoiceSampleParameters& p, double pitchNow, float x)
{
    // Exact comparison: with the mod wheel on, the pitch moves every sample, so the coefficients
    // are rebuilt every sample.
    if (! (p.highcutReso == highCutReso[i] && p.highcutFreq == highCutFreq[i] && pitchNow == highCutPitch[i]))
        updateHighCut (i, p, pitchNow);
    const double y = a0[i] * x + a1[i] * x1[i] + a2[i] * x2[i] - b1[i] * y1[i] - b2[i] * y2[i];
    x2[i] = x1[i];
    x1[i] = x;
    y2[i] = y1[i];
    // The output history keeps the value rounded to float, the same value that is returned.
    y1[i] = (float) y;
    return (float) y;
}

bool VoiceLanes::finishedAfter (int i, float a)
{
    if (amp[i].stage == AdsrEnvelope::idleStage)
        return true;
    // A level of exactly zero on an envelope that is not idle releases it and marks it moving, and
    // the lane counts as finished at this sample.
    if (a == 0.0f)
    {
        amp[i].release();
        ampMoving[i] = true;
        return true;
    }
    return false;
}

void VoiceLanes::renderLane (int i, const SineTable& sine, const VoiceSampleParameters& p, Sample& s)
{
    const double T = period[i];
    // d is the wobble phase step per sample; it also speeds the vibrato below.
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
        // With wobbleSpeed 0 the factor is 2, so the vibrato reads the table at twice its phase.
        const float vibratoFactor = 2.0f * d + 2.0f;
        const float t = (float) ((double) vibratoFactor * vibratoPhase[i]);
        // The depth is taken from the unbent note frequency: at modWheel 1 a 400 Hz note swings by
        // ±20 Hz.
        pitchNow = bent + (double) sine.lookup (t) * p.modWheel * (double) f * (double) 0.05f;
    }
    s.pitch[i] = pitchNow;

    // The modulator has no phase offset: 0 + phase is the phase itself.
    modulatorPhase[i] = MorphOscillator::wrapUnit (modulatorPhase[i] + T * (p.modulatorRatio * pitchNow));
    const float mod = MorphOscillator::shape (std::sin (MorphOscillator::argumentAt (modulatorPhase[i], p.modulatorWidth)), p.modulatorMorph);

    const float wobble = sine.lookup ((float) wobblePhase[i]);
    const float e = modLevel[i] = this->mod[i].next();
    // The phase-modulation amount in cycles is the mod envelope level, times the modulator output,
    // times the feedback and the lane's fmScale, with the wobble varying it around 1.
    const float pm = e * (wobble * p.wobbleDepth + 1.0f) * mod * (p.modFeedback * fmScale[i]);
    carrierPhase[i] = MorphOscillator::wrapUnit (carrierPhase[i] + T * pitchNow);
    const double offset = MorphOscillator::wrapUnit ((double) pm + carrierPhase[i]);
    const float car = MorphOscillator::shape (std::sin (MorphOscillator::argumentAt (offset, p.carrierWidth)), p.carrierMorph);

    // ampLevel is stored here so that group code reading held levels sees this step.
    const float a = ampLevel[i] = amp[i].next();
    const float y = highCutInput (i, p, pitchNow, a * car * volumeScale[i]);
    s.left[i] = (p.wobbleDepth * wobble * 4.0f + 1.0f) * y;
    // The right channel reads the wobble half a turn on, so its gain moves opposite to the left's.
    s.right[i] = (p.wobbleDepth * sine.lookup ((float) (wobblePhase[i] + pi)) * 4.0f + 1.0f) * y;
    // Finished is decided after the filter step, so this sample is still output.
    s.finished[i] = finishedAfter (i, a);
    s.anyFinished |= s.finished[i];
}

void VoiceLanes::stepEnvelopes (bool amplitude, int g, int width)
{
    AdsrEnvelope* env = amplitude ? amp : mod;
    bool* moving = amplitude ? ampMoving : modMoving;
    float* level = amplitude ? ampLevel : modLevel;
    for (int i = g; i < g + width; ++i)
    {
        // Inactive lanes keep their level, but their moving flag is still recomputed from the
        // stage.
        if (active[i])
            level[i] = env[i].next();
        moving[i] = env[i].stage != AdsrEnvelope::idleStage && env[i].stage != AdsrEnvelope::sustainStage;
    }
}

void VoiceLanes::lookupEach (const float* table, float* phases, int count)
{
    for (int k = 0; k < count; ++k)
        phases[k] = SineTable::lookupIn (table, phases[k]);
}

void VoiceLanes::limitGroups (Groups most)
{
    const Groups best = VectorSine::width() >= 8 ? Groups::eights : VectorSine::width() >= 4 ? Groups::pairsOfFours : Groups::alone;
    // Relies on the enum order alone < fours < pairsOfFours < eights.
    groupKind = std::min (most, best);
    groupWidth = groupKind == Groups::alone ? 1 : groupKind == Groups::fours ? 4 : 8;
    // Measured in runs: a lane alone costs about a third of a group of
    // eight; two alone about as much as a group of four.
    loneMost = groupWidth == 8 ? 3 : 1;
    activeChanged();
}

void VoiceLanes::activeChanged()
{
    groupCount = 0;
    loneCount = 0;
    const int width = groupWidth;
    // count is a multiple of eight, so the blocks tile the lanes exactly. For example, with width
    // 8, a block with four active lanes becomes a group, and one with two puts both lanes in lone.
    for (int g = 0; g < count; g += width)
    {
        int n = 0;
        for (int i = g; i < g + width; ++i)
            n += (int) active[i];
        if (width > 1 && n > loneMost)
            groups[groupCount++] = g;
        else
            for (int i = g; i < g + width; ++i)
                if (active[i])
                    lone[loneCount++] = i;
    }
}

void VoiceLanes::render (const SineTable& sine, const VoiceSampleParameters& p)
{
    renderSamples (sine, &p, 1, -1);
}

void VoiceLanes::renderTwo (const SineTable& sine, const VoiceSampleParameters& p, const VoiceSampleParameters& q)
{
    const VoiceSampleParameters both[2] = { p, q };
    renderSamples (sine, both, 2, -1);
}

void VoiceLanes::renderRun (const SineTable& sine, const VoiceSampleParameters* p, int n)
{
    for (int s = 0; s < n; ++s)
        samples[s].anyFinished = false;
    for (int k = 0; k < loneCount; ++k)
    {
        // Each lone lane goes through all n samples before the next lane starts.
        if (groupKind == Groups::eights)
            VoiceGroups::renderAloneEight (*this, lone[k], sine.data(), p, n);
        else if (groupKind != Groups::alone)
            VoiceGroups::renderAloneFour (*this, lone[k], sine.data(), p, n);
        else
            for (int s = 0; s < n; ++s)
                renderLane (lone[k], sine, p[s], samples[s]);
    }
}

void VoiceLanes::renderInRun (const SineTable& sine, const VoiceSampleParameters* p, int samples, int first)
{
    renderSamples (sine, p, samples, first);
}

void VoiceLanes::renderSamples (const SineTable& sine, const VoiceSampleParameters* p, int samples, int first)
{
    // Outside a run, the lanes alone sample by sample: cheaper on their own
    // than in a group.
    if (first < 0)
    {
        first = 0;
        for (int s = 0; s < samples; ++s)
        {
            // Cleared per sample before the lone lanes set it.
            this->samples[s].anyFinished = false;
            for (int k = 0; k < loneCount; ++k)
                renderLane (lone[k], sine, p[s], this->samples[s]);
        }
    }
    if (groupCount == 0)
        return;
    // The output is offset by first, so groups in a run write into that run's later samples.
    Sample* out = this->samples + first;
    if (groupKind == Groups::eights)
        VoiceGroups::renderEight (*this, groups, groupCount, sine.data(), p, samples, out);
    else if (groupKind == Groups::pairsOfFours)
        VoiceGroups::renderPairsOfFours (*this, groups, groupCount, sine.data(), p, samples, out);
    else
        VoiceGroups::renderFour (*this, groups, groupCount, sine.data(), p, samples, out);
}
