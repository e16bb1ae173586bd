#pragma once

#include "synth/AdsrEnvelope.h"
#include "synth/ResonantLowpass.h"

class SineTable;

// The smoothed parameter values and controller values every voice reads in
// one engine sample, read once for all of them, with what follows from them
// alone.
struct VoiceSampleParameters
{
    float wobbleSpeed;     // radians per second
    float carrierMorph, carrierWidth;
    float modulatorMorph, modulatorWidth;
    float wobbleDepth;
    float modFeedback;
    float highcutReso;
    float highcutFreq;
    double modWheel;       // 0..1
    float bendFactor;      // 2^(bend / 6): the bend range is two semitones
    double modulatorRatio; // from Mod Freq Mult
};

// The per-sample state of every voice of a channel, one lane per voice, field
// by field (structure of arrays), so that four or eight voices step together
// without gathering their fields from separate objects. Lane i belongs to the
// channel's voice i for the channel's whole life; a voice not in use keeps its
// lane quiet (idle envelopes, empty filter history) and is not rendered.
struct VoiceLanes
{
    static constexpr int count = 24; // a multiple of eight

    alignas (64) double period[count];         // seconds, 1 / sample rate
    alignas (64) double vibratoPhase[count];
    alignas (64) double wobblePhase[count];    // radians
    alignas (64) double modulatorPhase[count]; // cycles
    alignas (64) double carrierPhase[count];   // cycles
    // The high cut: coefficients, input and output history, and the pitch
    // and parameters its coefficients were computed for (pitch NaN: none).
    alignas (64) double a0[count], a1[count], a2[count], b1[count], b2[count];
    alignas (64) double x1[count], x2[count], y1[count], y2[count];
    alignas (64) double highCutPitch[count];
    alignas (64) float highCutReso[count], highCutFreq[count];
    alignas (64) float frequency[count];       // Hz, the note's
    alignas (64) float fmScale[count], volumeScale[count], highCutScale[count];
    bool active[count] = {};                   // rendered this sample
    // False only while the envelope is idle or sustaining, so that its step
    // is a read of its level; set whenever it may have started or released.
    bool ampMoving[count] = {};
    bool modMoving[count] = {};

    // Each envelope's level as of its last step, for reading a group's held
    // levels at once; written wherever an envelope steps.
    alignas (64) float ampLevel[count], modLevel[count];

    AdsrEnvelope amp[count];
    AdsrEnvelope mod[count];
    ResonantLowpass highCut[count];            // computes the coefficients

    // What one engine sample gives in every lane, with what the group steps
    // pass from one step to the next.
    struct Sample
    {
        alignas (64) double pitch[count] = {};      // Hz, this sample's
        alignas (64) float wobbleSine[count] = {};  // table sines at the wobble phase
        alignas (64) float wobbleOpposite[count] = {}; // and half a turn on
        alignas (64) float sines[count] = {};       // sine arguments, then the sines
        alignas (64) float left[count] = {}, right[count] = {};
        bool finished[count] = {};                  // finished at this sample
        bool anyFinished = false;                   // any lane, this sample
    };
    // render's sample, renderTwo's two, a run's samples (see renderRun).
    static constexpr int longestRun = 16; // engine samples
    Sample samples[longestRun];

    VoiceLanes();

    // Start of a note in lane i: phases, filter history and its coefficients' memo.
    void restart (int i);
    // End of a note in lane i: empty filter history, so that the lane stays
    // silent while its group renders for others.
    void quieten (int i) { x1[i] = x2[i] = y1[i] = y2[i] = 0.0; }
    void setSampleRate (int i, double rate);
    // Lane i's envelopes were started or released.
    void envelopesMoved (int i) { ampMoving[i] = modMoving[i] = true; }

    // After a change of active: which lanes render in groups, which alone.
    void activeChanged();

    // One engine sample of every active lane into samples[0]; in groups of
    // eight or four lanes where the processor allows, with the sines of
    // VectorSine, else lane by lane with the library's.
    void render (const SineTable& sine, const VoiceSampleParameters& p);
    // Two engine samples into samples[0] and samples[1], the second with
    // parameters q, their steps interleaved so that the two overlap. The
    // second is rendered as if no lane had finished at the first; what that
    // leaves in a lane that did is undone by its next restart, so the caller
    // need only ignore it (and retire and quieten the lane after both).
    void renderTwo (const SineTable& sine, const VoiceSampleParameters& p, const VoiceSampleParameters& q);
    // One engine sample of lane i alone into s, with the library's sines.
    void renderLane (int i, const SineTable& sine, const VoiceSampleParameters& p, Sample& s);

    // A run of n engine samples (at most longestRun) with parameters
    // p[0..n), into samples[0..n), rendered in two parts. renderRun renders
    // each lane that renders alone through the whole run at once, step by
    // step over its samples (with groups, the steps that carry nothing from
    // one sample to the next taken for four or eight samples together);
    // renderInRun then renders the groups for a few samples of it, from
    // sample first on (p pointing at that sample's parameters; samples at
    // most samplesAtOnce), their steps interleaved. A lane is rendered
    // through the run as if it had not finished; as with renderTwo, the
    // caller ignores what follows a lane's end. The lanes in use must not
    // change during a run (the caller calls activeChanged only between runs).
    void renderRun (const SineTable& sine, const VoiceSampleParameters* p, int n);
    void renderInRun (const SineTable& sine, const VoiceSampleParameters* p, int samples, int first);
    // How many samples renderInRun takes at once, at most (measured at
    // 48 kHz/512: for one group of eight four are 1.4 times as fast as two,
    // for two groups a little faster, for three the same).
    static constexpr int samplesAtOnce = 4;

    // How render steps lanes together: alone (none), in fours, in eights as
    // two fours (AVX2), or in eights (AVX-512). Every kind sounds the same.
    enum class Groups
    {
        alone,
        fours,
        pairsOfFours,
        eights
    };
    // The kind render uses: at most the given one, and at most what this
    // processor supports (by default the best it supports).
    void limitGroups (Groups most);
    Groups groupsInUse() const { return groupKind; }

    // The group steps' out-of-line parts, called lane by lane when needed.
    // New high-cut coefficients for lane i at pitch pitchNow.
    void updateHighCut (int i, const VoiceSampleParameters& p, double pitchNow);
    // Whether lane i has finished after an amp level a; releases it at 0.
    bool finishedAfter (int i, float a);
    // Steps the active lanes' amp or mod envelopes from g to g + width,
    // noting their levels and which may still move.
    void stepEnvelopes (bool amplitude, int g, int width);
    // SineTable::lookup in table of each of count phases, in place.
    static void lookupEach (const float* table, float* phases, int count);

private:
    float highCutInput (int i, const VoiceSampleParameters& p, double pitchNow, float y);
    // render and renderTwo (first < 0) or renderInRun: samples engine
    // samples with parameters p[0..samples).
    void renderSamples (const SineTable& sine, const VoiceSampleParameters* p, int samples, int first);

    // From activeChanged: the first lanes of groups with more than loneMost
    // active lanes, and the lanes rendered alone.
    Groups groupKind = Groups::alone;
    int groupWidth = 1;
    int loneMost = 1;
    int groups[count] = {};
    int groupCount = 0;
    int lone[count] = {};
    int loneCount = 0;
};
