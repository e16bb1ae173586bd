#pragma once

struct VoiceLanes;
struct VoiceSampleParameters;

// One engine sample of the given groups of lanes (each group's first lane),
// every step of renderLane done for a whole group at once. Each width is
// built for its own instruction set; call one only where VectorSine::width()
// is at least that width.
namespace VoiceGroups
{
void renderFour (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters& p);
void renderEight (VoiceLanes& lanes, const int* groups, int count, const float* table, const VoiceSampleParameters& p);
} // namespace VoiceGroups
