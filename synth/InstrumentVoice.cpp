#include "synth/InstrumentVoice.h"

#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"
#include "synth/SineTable.h"
#include "synth/VectorSine.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__)
 #include <immintrin.h>
 #define TOVIMBRA_FOUR_LANES 1
#endif

using namespace tovimbra;

namespace
{
constexpr double pi = 3.141592653589793;
constexpr float highCutDamping = 0.1f;
constexpr float minimumDamping = 0.04f;
constexpr float maximumHighCut = 20000.0f; // Hz, Highcut Freq at 1 before the filter's clamp
constexpr float tiny = 0.000001f;

// Mod Freq Mult, truncated, picks the modulator's frequency ratio.
constexpr double modulatorRatios[] = { 0.5, 1.0, 2.0, 3.0, 4.0, 4.0 };
constexpr int modulatorRatioCount = (int) (sizeof (modulatorRatios) / sizeof (modulatorRatios[0]));

inline int ratioIndex (float modFreqMult)
{
    if (! (modFreqMult >= 0.0f))
        return 0;
    if (modFreqMult >= (float) (modulatorRatioCount - 1))
        return modulatorRatioCount - 1;
    return (int) modFreqMult;
}
} // namespace

InstrumentVoice::InstrumentVoice (InstrumentChannel& owner, const AdsrTimes& defaultTimes, const SineTable& sineTable)
    : SynthBase::Voice (&owner),
      instrument (owner),
      sine (sineTable),
      ampTimes (defaultTimes)
{
    const double rate = owner.engineRate();
    sampleRate = rate;
    samplePeriod = 1.0 / rate;
    ampEnv.init (&ampTimes, (float) rate);
    modEnv.init (&modTimes, (float) rate);
    highCut.damping = (double) highCutDamping;
    highCut.sampleRate = (double) (float) rate;
    carrier.init (rate);
    modulator.init (rate);
}

void InstrumentVoice::setValue (int which, float value)
{
    if (which == 0)
        frequency = value;
    else if (which == 1)
        velocity = value;
}

void InstrumentVoice::setValueAlt (int which, float value)
{
    setValue (which, value);
}

float InstrumentVoice::getValue (int which)
{
    if (which == 0)
        return frequency;
    if (which == 1)
        return velocity;
    return 0.0f;
}

void InstrumentVoice::setSampleRate (double rate)
{
    SynthBase::Voice::setSampleRate (rate);
    samplePeriod = 1.0 / rate;
    carrier.sampleRate = rate;
    modulator.sampleRate = rate;
    highCut.sampleRate = (double) (float) rate;
}

bool InstrumentVoice::isSustained()
{
    return instrument.getSustain() >= 0.5f;
}

void InstrumentVoice::start()
{
    auto target = [this] (int index) { return instrument.targetValue (index); };

    wobblePhase = 0.0;
    vibratoPhase = 0.0;
    held = true;

    const float attackValue = target (adsrAttack);
    const float decayValue = target (adsrDecay);
    const float sustainValue = target (adsrSustain);
    const float releaseValue = target (adsrRelease);
    // Powers by the single-precision pow: a cube as p * p * p rounds twice and
    // misses it by one unit in the last place for about a quarter of all values.
    ampTimes.attack = 6.0f * std::pow (attackValue, 3.0f);
    ampTimes.release = 6.0f * std::pow (releaseValue, 2.0f);
    ampTimes.sustain = std::pow (sustainValue, 3.0f) + tiny;
    ampTimes.decay = 6.0f * std::pow (decayValue, 3.0f);
    if (target (attackVelMod) > 0.5f)
        ampTimes.attack = std::pow (1.0f - velocity, 3.0f) * ampTimes.attack + tiny;

    ampEnv.init (&ampTimes, (float) instrument.engineRate());
    ampEnv.start();

    modTimes.attack = target (modAttack) * ampTimes.attack;
    modTimes.decay = target (modDecay) * ampTimes.decay;
    modTimes.sustain = target (modSustain) * ampTimes.sustain;
    modTimes.release = target (modRelease) * ampTimes.release;
    modEnv.init (&modTimes, (float) sampleRate);
    modEnv.start();

    carrier.phase = 0.0;
    modulator.phase = 0.0;
    highCut.clearHistory();
    highCutFor.pitch = std::numeric_limits<double>::quiet_NaN(); // a new high-cut scale follows

    velocitySquared = velocity * velocity;
    fmScale = target (feedbackVelMod) > 0.5f ? velocitySquared : 1.0f;
    highCutScale = target (highCutVelMod) > 0.5f ? (float) ((double) velocitySquared * 0.8 + 0.2) : 1.0f;
    volumeScale = target (volumeVelMod) > 0.5f ? (float) ((double) (velocitySquared * 0.7f) + 0.3) : 0.7f;
}

void InstrumentVoice::stop()
{
    held = false;
    ampEnv.release();
    modEnv.release();
}

bool InstrumentVoice::isHeld()
{
    return held;
}

VoiceSampleParameters VoiceSampleParameters::read (const InstrumentChannel& channel)
{
    VoiceSampleParameters p;
    p.wobbleSpeed = channel.smoothedValue (tovimbra::wobbleSpeed);
    p.carrierMorph = channel.smoothedValue (osc1Morph);
    p.carrierWidth = std::max (0.001f, 1.0f - channel.smoothedValue (osc1Width));
    p.modulatorMorph = channel.smoothedValue (osc2Morph);
    p.modulatorWidth = std::max (0.001f, 1.0f - channel.smoothedValue (osc2Width));
    p.modFreqMult = channel.smoothedValue (tovimbra::modFreqMult);
    p.wobbleDepth = channel.smoothedValue (tovimbra::wobbleDepth);
    p.modFeedback = channel.smoothedValue (tovimbra::modFeedback);
    p.highcutReso = channel.smoothedValue (tovimbra::highcutReso);
    p.highcutFreq = channel.smoothedValue (tovimbra::highcutFreq);
    p.pitchBend = channel.pitchBendNow();
    p.modWheel = channel.modWheelNow();
    return p;
}

bool InstrumentVoice::renderSample (int, float* frame)
{
    // Within the channel's loop the first voice renders every voice in use;
    // the others collect what was rendered for them.
    const uint64_t serial = instrument.sampleSerial();
    if (renderedSerial != serial && ! instrument.renderedAhead())
        instrument.renderVoicesAhead();
    if (renderedSerial == serial)
    {
        renderedSerial = 0;
        frame[0] = renderedFrame[0];
        frame[1] = renderedFrame[1];
        return renderedFinished;
    }

    const auto p = VoiceSampleParameters::read (instrument);
    const float modulatorSine = std::sin (beginSample (p));
    const float carrierSine = std::sin (continueWith (p, modulatorSine));
    return finishWith (p, carrierSine, frame);
}

void InstrumentVoice::renderTogether (InstrumentVoice* const* voices, int count, const VoiceSampleParameters& p, uint64_t serial)
{
    float sines[InstrumentChannel::voiceCount];
    count = std::min (count, InstrumentChannel::voiceCount);
    // Groups of four in lanes where the processor allows, the rest one by one.
    const int grouped = fourLanes() ? count - count % 4 : 0;

    for (int i = 0; i < grouped; i += 4)
        beginFour (voices + i, p, sines + i);
    for (int i = grouped; i < count; ++i)
        sines[i] = voices[i]->beginSample (p);
    VectorSine::compute (sines, sines, count);

    for (int i = 0; i < grouped; i += 4)
        continueFour (voices + i, p, sines + i);
    for (int i = grouped; i < count; ++i)
        sines[i] = voices[i]->continueWith (p, sines[i]);
    VectorSine::compute (sines, sines, count);

    for (int i = 0; i < grouped; i += 4)
        finishFour (voices + i, p, sines + i, serial);
    for (int i = grouped; i < count; ++i)
    {
        InstrumentVoice& v = *voices[i];
        v.renderedFinished = v.finishWith (p, sines[i], v.renderedFrame);
        v.renderedSerial = serial;
    }
}

// ------------------------------------------------------------ four lanes
//
// Each lane repeats the scalar steps above operation by operation, in the
// same precision and order, so a voice sounds the same in a lane or alone.
#if TOVIMBRA_FOUR_LANES
namespace
{
using Voices = InstrumentVoice* const*;

__attribute__ ((target ("avx2"))) inline __m256d gatherDoubles (const double* a, const double* b, const double* c, const double* d)
{
    return _mm256_set_pd (*d, *c, *b, *a);
}

__attribute__ ((target ("avx2"))) inline void scatter (__m256d x, double* a, double* b, double* c, double* d)
{
    alignas (32) double lanes[4];
    _mm256_store_pd (lanes, x);
    *a = lanes[0];
    *b = lanes[1];
    *c = lanes[2];
    *d = lanes[3];
}

__attribute__ ((target ("avx2"))) inline __m256d gatherMember (const BilinearLowpass* const* f, double BilinearLowpass::*member)
{
    return _mm256_set_pd (f[3]->*member, f[2]->*member, f[1]->*member, f[0]->*member);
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

// SineTable::lookup: the exact double-precision remainder for phases in
// [0, 2^26), the scalar lookup for any other lane.
__attribute__ ((target ("avx2"))) inline __m128 lookupFour (const SineTable& table, __m128 phase)
{
    constexpr double period = (double) SineTable::twoPiFloat;
    const __m128 inRange = _mm_and_ps (_mm_cmpge_ps (phase, _mm_setzero_ps()), _mm_cmplt_ps (phase, _mm_set1_ps (67108864.0f)));
    if (_mm_movemask_ps (inRange) != 0xF)
    {
        alignas (16) float lanes[4];
        _mm_store_ps (lanes, phase);
        for (float& lane : lanes)
            lane = table.lookup (lane);
        return _mm_load_ps (lanes);
    }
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
} // namespace

__attribute__ ((target ("avx2"))) void InstrumentVoice::beginFour (Voices v, const VoiceSampleParameters& p, float* arguments)
{
    for (int k = 0; k < 4; ++k)
    {
        v[k]->carrier.morph = p.carrierMorph;
        v[k]->carrier.width = p.carrierWidth;
        v[k]->modulator.morph = p.modulatorMorph;
        v[k]->modulator.width = p.modulatorWidth;
        if (p.pitchBend != v[k]->bendForFactor)
        {
            v[k]->bendForFactor = p.pitchBend;
            v[k]->bendFactor = std::pow (2.0f, (float) (p.pitchBend * 2.0 / 12.0));
        }
    }

    const __m256d period = gatherDoubles (&v[0]->samplePeriod, &v[1]->samplePeriod, &v[2]->samplePeriod, &v[3]->samplePeriod);
    const __m128 d = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_set1_pd ((double) p.wobbleSpeed), period));
    __m256d vibrato = gatherDoubles (&v[0]->vibratoPhase, &v[1]->vibratoPhase, &v[2]->vibratoPhase, &v[3]->vibratoPhase);
    vibrato = _mm256_add_pd (vibrato, _mm256_mul_pd (_mm256_set1_pd (16.0), period));
    scatter (vibrato, &v[0]->vibratoPhase, &v[1]->vibratoPhase, &v[2]->vibratoPhase, &v[3]->vibratoPhase);
    __m256d wobble = gatherDoubles (&v[0]->wobblePhase, &v[1]->wobblePhase, &v[2]->wobblePhase, &v[3]->wobblePhase);
    wobble = _mm256_add_pd (wobble, _mm256_cvtps_pd (d));
    scatter (wobble, &v[0]->wobblePhase, &v[1]->wobblePhase, &v[2]->wobblePhase, &v[3]->wobblePhase);

    const __m128 f = _mm_set_ps (v[3]->frequency, v[2]->frequency, v[1]->frequency, v[0]->frequency);
    const __m128 factor = _mm_set_ps (v[3]->bendFactor, v[2]->bendFactor, v[1]->bendFactor, v[0]->bendFactor);
    __m256d pitch = _mm256_cvtps_pd (_mm_mul_ps (f, factor));
    if (p.modWheel != 0.0)
    {
        const __m128 vibratoFactor = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (2.0f), d), _mm_set1_ps (2.0f));
        const __m128 t = _mm256_cvtpd_ps (_mm256_mul_pd (_mm256_cvtps_pd (vibratoFactor), vibrato));
        const __m256d swing = _mm256_mul_pd (_mm256_mul_pd (_mm256_mul_pd (_mm256_cvtps_pd (lookupFour (v[0]->sine, t)), _mm256_set1_pd (p.modWheel)),
                                                            _mm256_cvtps_pd (f)),
                                             _mm256_set1_pd ((double) 0.05f));
        pitch = _mm256_add_pd (pitch, swing);
    }
    scatter (pitch, &v[0]->pitch, &v[1]->pitch, &v[2]->pitch, &v[3]->pitch);

    const double ratio = modulatorRatios[ratioIndex (p.modFreqMult)];
    const __m256d rate = gatherDoubles (&v[0]->modulator.sampleRate, &v[1]->modulator.sampleRate, &v[2]->modulator.sampleRate, &v[3]->modulator.sampleRate);
    __m256d phase = gatherDoubles (&v[0]->modulator.phase, &v[1]->modulator.phase, &v[2]->modulator.phase, &v[3]->modulator.phase);
    phase = wrapUnitFour (_mm256_add_pd (phase, _mm256_mul_pd (_mm256_div_pd (_mm256_set1_pd (1.0), rate), _mm256_mul_pd (_mm256_set1_pd (ratio), pitch))));
    scatter (phase, &v[0]->modulator.phase, &v[1]->modulator.phase, &v[2]->modulator.phase, &v[3]->modulator.phase);
    _mm_storeu_ps (arguments, argumentFour (phase, p.modulatorWidth));
}

__attribute__ ((target ("avx2"))) void InstrumentVoice::continueFour (Voices v, const VoiceSampleParameters& p, float* sines)
{
    const __m128 mod = shapeFour (_mm_loadu_ps (sines), p.modulatorMorph);
    const __m256d wobble = gatherDoubles (&v[0]->wobblePhase, &v[1]->wobblePhase, &v[2]->wobblePhase, &v[3]->wobblePhase);
    const __m128 wobbleSine = lookupFour (v[0]->sine, _mm256_cvtpd_ps (wobble));
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, wobbleSine);
    for (int k = 0; k < 4; ++k)
        v[k]->wobbleSine = lanes[k];
    const __m128 e = _mm_set_ps (v[3]->modEnv.next(), v[2]->modEnv.next(), v[1]->modEnv.next(), v[0]->modEnv.next());
    const __m128 fm = _mm_set_ps (v[3]->fmScale, v[2]->fmScale, v[1]->fmScale, v[0]->fmScale);

    const __m128 depth = _mm_add_ps (_mm_mul_ps (wobbleSine, _mm_set1_ps (p.wobbleDepth)), _mm_set1_ps (1.0f));
    const __m128 pm = _mm_mul_ps (_mm_mul_ps (_mm_mul_ps (e, depth), mod), _mm_mul_ps (_mm_set1_ps (p.modFeedback), fm));

    const __m256d pitch = gatherDoubles (&v[0]->pitch, &v[1]->pitch, &v[2]->pitch, &v[3]->pitch);
    const __m256d rate = gatherDoubles (&v[0]->carrier.sampleRate, &v[1]->carrier.sampleRate, &v[2]->carrier.sampleRate, &v[3]->carrier.sampleRate);
    __m256d phase = gatherDoubles (&v[0]->carrier.phase, &v[1]->carrier.phase, &v[2]->carrier.phase, &v[3]->carrier.phase);
    phase = wrapUnitFour (_mm256_add_pd (phase, _mm256_mul_pd (_mm256_div_pd (_mm256_set1_pd (1.0), rate), pitch)));
    scatter (phase, &v[0]->carrier.phase, &v[1]->carrier.phase, &v[2]->carrier.phase, &v[3]->carrier.phase);
    const __m256d offset = wrapUnitFour (_mm256_add_pd (_mm256_cvtps_pd (pm), phase));
    _mm_storeu_ps (sines, argumentFour (offset, p.carrierWidth));
}

// True when every high cut of the group keeps the coefficients it holds (the
// first test of highCutStep, lane by lane).
bool InstrumentVoice::highCutsSettled (InstrumentVoice* const* v, const VoiceSampleParameters& p)
{
    bool settled = true;
    for (int k = 0; k < 4; ++k)
    {
        const InstrumentVoice& voice = *v[k];
        settled &= p.highcutReso == voice.highCutFor.reso && p.highcutFreq == voice.highCutFor.freq
                   && voice.pitch == voice.highCutFor.pitch && voice.highCut.sampleRate == voice.highCutFor.rate;
    }
    return settled;
}

__attribute__ ((target ("avx2"))) void InstrumentVoice::finishFour (Voices v, const VoiceSampleParameters& p, const float* sines, uint64_t serial)
{
    const __m128 car = shapeFour (_mm_loadu_ps (sines), p.carrierMorph);
    const __m128 a = _mm_set_ps (v[3]->ampEnv.next(), v[2]->ampEnv.next(), v[1]->ampEnv.next(), v[0]->ampEnv.next());
    const __m128 volume = _mm_set_ps (v[3]->volumeScale, v[2]->volumeScale, v[1]->volumeScale, v[0]->volumeScale);
    alignas (16) float y[4];
    _mm_store_ps (y, _mm_mul_ps (_mm_mul_ps (a, car), volume));
    if (highCutsSettled (v, p))
    {
        // BilinearLowpass::filter in four lanes, at the coefficients each
        // filter already holds.
        const __m256d x = _mm256_cvtps_pd (_mm_load_ps (y));
        const BilinearLowpass* const filters[4] = { &v[0]->highCut, &v[1]->highCut, &v[2]->highCut, &v[3]->highCut };
        const __m256d x1 = gatherMember (filters, &BilinearLowpass::x1), x2 = gatherMember (filters, &BilinearLowpass::x2);
        const __m256d y1 = gatherMember (filters, &BilinearLowpass::y1), y2 = gatherMember (filters, &BilinearLowpass::y2);
        __m256d out = _mm256_mul_pd (gatherMember (filters, &BilinearLowpass::a0), x);
        out = _mm256_add_pd (out, _mm256_mul_pd (gatherMember (filters, &BilinearLowpass::a1), x1));
        out = _mm256_add_pd (out, _mm256_mul_pd (gatherMember (filters, &BilinearLowpass::a2), x2));
        out = _mm256_sub_pd (out, _mm256_mul_pd (gatherMember (filters, &BilinearLowpass::b1), y1));
        out = _mm256_sub_pd (out, _mm256_mul_pd (gatherMember (filters, &BilinearLowpass::b2), y2));
        const __m128 rounded = _mm256_cvtpd_ps (out);
        alignas (32) double newX1[4], newX2[4], newY1[4], newY2[4];
        _mm256_store_pd (newX2, x1);
        _mm256_store_pd (newX1, x);
        _mm256_store_pd (newY2, y1);
        _mm256_store_pd (newY1, _mm256_cvtps_pd (rounded));
        for (int k = 0; k < 4; ++k)
        {
            BilinearLowpass& f = v[k]->highCut;
            f.x2 = newX2[k];
            f.x1 = newX1[k];
            f.y2 = newY2[k];
            f.y1 = newY1[k];
        }
        _mm_store_ps (y, rounded);
    }
    else
    {
        for (int k = 0; k < 4; ++k)
            y[k] = v[k]->highCutStep (p, y[k]);
    }

    const __m128 depth = _mm_set1_ps (p.wobbleDepth);
    const __m128 wobbleSine = _mm_set_ps (v[3]->wobbleSine, v[2]->wobbleSine, v[1]->wobbleSine, v[0]->wobbleSine);
    const __m256d wobble = gatherDoubles (&v[0]->wobblePhase, &v[1]->wobblePhase, &v[2]->wobblePhase, &v[3]->wobblePhase);
    const __m128 opposite = lookupFour (v[0]->sine, _mm256_cvtpd_ps (_mm256_add_pd (wobble, _mm256_set1_pd (pi))));
    const __m128 yy = _mm_load_ps (y);
    alignas (16) float left[4], right[4], levels[4];
    _mm_store_ps (left, _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_mul_ps (depth, wobbleSine), _mm_set1_ps (4.0f)), _mm_set1_ps (1.0f)), yy));
    _mm_store_ps (right, _mm_mul_ps (_mm_add_ps (_mm_mul_ps (_mm_mul_ps (depth, opposite), _mm_set1_ps (4.0f)), _mm_set1_ps (1.0f)), yy));
    _mm_store_ps (levels, a);
    for (int k = 0; k < 4; ++k)
    {
        InstrumentVoice& voice = *v[k];
        voice.renderedFrame[0] = left[k];
        voice.renderedFrame[1] = right[k];
        voice.renderedFinished = voice.finishedAfter (levels[k]);
        voice.renderedSerial = serial;
    }
}

bool InstrumentVoice::fourLanes() { return VectorSine::accelerated(); }
#else
void InstrumentVoice::beginFour (InstrumentVoice* const*, const VoiceSampleParameters&, float*) {}
void InstrumentVoice::continueFour (InstrumentVoice* const*, const VoiceSampleParameters&, float*) {}
void InstrumentVoice::finishFour (InstrumentVoice* const*, const VoiceSampleParameters&, const float*, uint64_t) {}
bool InstrumentVoice::fourLanes() { return false; }
#endif

float InstrumentVoice::beginSample (const VoiceSampleParameters& p)
{
    const float d = (float) ((double) p.wobbleSpeed * samplePeriod);
    vibratoPhase += 16.0 * samplePeriod;
    wobblePhase += d;

    carrier.morph = p.carrierMorph;
    carrier.width = p.carrierWidth;
    modulator.morph = p.modulatorMorph;
    modulator.width = p.modulatorWidth;

    const float f = frequency;
    if (p.pitchBend != bendForFactor)
    {
        bendForFactor = p.pitchBend;
        bendFactor = std::pow (2.0f, (float) (p.pitchBend * 2.0 / 12.0));
    }
    const double bent = (double) (f * bendFactor);

    // Without the wheel the vibrato term is a signed zero, which leaves the
    // bent frequency as it is.
    pitch = bent;
    if (p.modWheel != 0.0)
    {
        const float vibratoFactor = 2.0f * d + 2.0f;
        const float t = (float) ((double) vibratoFactor * vibratoPhase);
        pitch = bent + (double) sine.lookup (t) * p.modWheel * (double) f * (double) 0.05f;
    }

    const double ratio = modulatorRatios[ratioIndex (p.modFreqMult)];
    return modulator.advance (ratio * pitch); // offset 0: 0 + phase is the phase itself
}

float InstrumentVoice::continueWith (const VoiceSampleParameters& p, float modulatorSine)
{
    const float mod = modulator.shape (modulatorSine);
    wobbleSine = sine.lookup ((float) wobblePhase);
    const float e = modEnv.next();
    const float pm = e * (wobbleSine * p.wobbleDepth + 1.0f) * mod * (p.modFeedback * fmScale);
    return carrier.advance (pitch, (double) pm);
}

bool InstrumentVoice::finishWith (const VoiceSampleParameters& p, float carrierSine, float* frame)
{
    const float car = carrier.shape (carrierSine);
    const float a = ampEnv.next();
    const float y = highCutStep (p, a * car * volumeScale);
    frame[0] = (p.wobbleDepth * wobbleSine * 4.0f + 1.0f) * y;
    frame[1] = (p.wobbleDepth * sine.lookup ((float) (wobblePhase + pi)) * 4.0f + 1.0f) * y;
    return finishedAfter (a);
}

inline float InstrumentVoice::highCutStep (const VoiceSampleParameters& p, float y)
{
    // Damping and cutoff follow the two parameters, the pitch and the note's
    // high-cut scale; while none of them (nor the rate) moves, the filter's
    // coefficients are the ones it already holds.
    if (p.highcutReso == highCutFor.reso && p.highcutFreq == highCutFor.freq && pitch == highCutFor.pitch
        && highCut.sampleRate == highCutFor.rate)
        return (float) highCut.filter (y);

    highCutFor.reso = p.highcutReso;
    highCutFor.freq = p.highcutFreq;
    highCutFor.pitch = pitch;
    highCutFor.rate = highCut.sampleRate;
    float damping = (3.0f - p.highcutReso) * highCutScale;
    if (damping < minimumDamping)
        damping = minimumDamping;
    highCut.damping = (double) damping;
    const float square = p.highcutFreq * p.highcutFreq;
    const float cutoff = (float) (((double) square * ((double) maximumHighCut - pitch) + pitch) * (double) highCutScale);
    return highCut.process (y, cutoff);
}

inline bool InstrumentVoice::finishedAfter (float a)
{
    if (ampEnv.stage == AdsrEnvelope::idleStage)
    {
        held = false;
        return true;
    }
    if (a == 0.0f)
    {
        ampEnv.release();
        held = false;
        return true;
    }
    return false;
}
