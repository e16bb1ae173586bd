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
// by field (structure of arrays), so that four voices step together without
// gathering their fields from separate objects. Lane i belongs to the
// channel's voice i for the channel's whole life; a voice not in use keeps its
// lane quiet (idle envelopes, empty filter history) and is not rendered.
struct VoiceLanes
{
    static constexpr int count = 24; // a multiple of four

    alignas (32) double period[count];         // seconds, 1 / sample rate
    alignas (32) double vibratoPhase[count];
    alignas (32) double wobblePhase[count];    // radians
    alignas (32) double modulatorPhase[count]; // cycles
    alignas (32) double carrierPhase[count];   // cycles
    alignas (32) double pitch[count];          // Hz, this sample's
    // The high cut: coefficients, input and output history, and the pitch
    // and parameters its coefficients were computed for (pitch NaN: none).
    alignas (32) double a0[count], a1[count], a2[count], b1[count], b2[count];
    alignas (32) double x1[count], x2[count], y1[count], y2[count];
    alignas (32) double highCutPitch[count];
    alignas (32) float highCutReso[count], highCutFreq[count];
    alignas (32) float frequency[count];       // Hz, the note's
    alignas (32) float fmScale[count], volumeScale[count], highCutScale[count];
    alignas (32) float wobbleSine[count];
    alignas (32) float sines[count];           // sine arguments, then the sines
    alignas (32) float left[count], right[count];
    bool active[count] = {};                   // rendered this sample
    bool finished[count] = {};                 // finished at this sample
    bool anyFinished = false;                  // any lane, this sample
    // False only while the envelope is idle or sustaining, so that its step
    // is a read of its level; set whenever it may have started or released.
    bool ampMoving[count] = {};
    bool modMoving[count] = {};

    AdsrEnvelope amp[count];
    AdsrEnvelope mod[count];
    ResonantLowpass highCut[count];            // computes the coefficients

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

    // One engine sample of every active lane into left, right and finished;
    // four lanes at a time where the processor allows, with the sines of
    // VectorSine, else lane by lane with the library's.
    void render (const SineTable& sine, const VoiceSampleParameters& p);
    // One engine sample of lane i alone, with the library's sines.
    void renderLane (int i, const SineTable& sine, const VoiceSampleParameters& p);

private:
    float highCutInput (int i, const VoiceSampleParameters& p, float y);
    void updateHighCut (int i, const VoiceSampleParameters& p);
    bool finishedAfter (int i, float a);
    void finishFour (int g, const SineTable& sine, const VoiceSampleParameters& p);
    void renderGroups (const SineTable& sine, const VoiceSampleParameters& p);

    // From activeChanged: the first lanes of groups with more than one active
    // lane and the lanes rendered alone.
    int groups[count / 4] = {};
    int groupCount = 0;
    int lone[count] = {};
    int loneCount = 0;
};
