#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A transport that plays from sample 0 at a fixed tempo in 4/4, advanced by
// the renderer before every block.
class HostPlayHead : public juce::AudioPlayHead
{
public:
    HostPlayHead (double tempoBpm, double rateHz) : bpm (tempoBpm), sampleRate (rateHz) {}

    void setPositionInSamples (juce::int64 samples) { position = samples; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    double bpm;                  // beats per minute
    double sampleRate;           // Hz
    juce::int64 position = 0;    // samples since the start of the render
};
