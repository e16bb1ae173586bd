#pragma once

#include "HostCommandLine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Renders MIDI through a hosted instrument into a 32-bit float WAV file, block
// by block, with every MIDI event at its own sample position.
//
// JUCE's VST3 host delivers controllers, pitch bend and channel pressure as
// parameter changes at the start of the block (and only the last one per
// controller and block), so a block also ends just before each such message,
// which then opens the next block at its own sample. Both formats get the
// same blocks, so that their renders can be compared sample by sample.
namespace OfflineRenderer
{
struct TimedMessage
{
    juce::int64 samplePosition;   // at the render's sample rate
    juce::MidiMessage message;
};

struct Figures
{
    double peak = 0.0;            // largest absolute sample, all channels
    double rms = 0.0;             // over all channels and samples
    juce::int64 samples = 0;      // per channel
    int channels = 0;
    juce::int64 nonFinite = 0;    // NaN or infinite samples (left out of peak and rms)
};

// Every event of every track except meta events, in time order (events at
// one time keep their track order), at sample positions for sampleRate.
// Throws HostError when the file does not read as a standard MIDI file.
std::vector<TimedMessage> readMidiFile (const juce::File& file, int sampleRate);

// The render's length in samples: up to and including the last event, then
// the tail. Throws HostError when it exceeds an hour.
juce::int64 renderLength (const std::vector<TimedMessage>& events, int sampleRate, double tailSeconds);

// Prepares the instance, renders into options.outFile and releases it again.
Figures render (juce::AudioPluginInstance& instance, const std::vector<TimedMessage>& events,
                const HostCommandLine& options);
} // namespace OfflineRenderer
