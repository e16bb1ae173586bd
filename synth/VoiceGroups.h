#pragma once

#include "synth/VoiceLanes.h"

// One to four engine samples (samples, with parameters p[0..samples)) of the
// given groups of lanes (each group's first lane) into out[0..samples),
// every step of renderLane done for a whole group at once: four lanes, eight
// as two fours side by side (both AVX2), or eight (AVX-512). Several samples
// interleave their steps (see VoiceLanes::renderTwo). Each is built for its
// own instruction set; call one only where VectorSine::width() is at least 4,
// or 8 for renderEight.
namespace VoiceGroups
{
void renderFour (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples, VoiceLanes::Sample* out);
void renderPairsOfFours (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples, VoiceLanes::Sample* out);
void renderEight (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters* p, int samples, VoiceLanes::Sample* out);

// VoiceLanes::renderRun for lane i through n samples of the run, renderLane's
// steps four (AVX2) or eight (AVX-512) samples at a time where nothing
// carries from one sample to the next.
void renderAloneFour (VoiceLanes& lanes, int i, const float* table, const VoiceSampleParameters* p, int n);
void renderAloneEight (VoiceLanes& lanes, int i, const float* table, const VoiceSampleParameters* p, int n);
} // namespace VoiceGroups
