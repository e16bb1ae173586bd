#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

// The files the host tests hand to tovimbra-host and read back.
namespace hosttest
{
// MIDI files are written at 120 beats per minute with 960 ticks per quarter,
// so one tick lasts 1/1920 s: 25 samples at 48 kHz.
constexpr int ticksPerQuarter = 960;
constexpr int samplesPerTickAt48k = 25;

struct MidiEvent
{
    int tick;
    juce::MidiMessage message;
};

void writeMidiFile (const juce::File& file, const std::vector<MidiEvent>& events);

// A 32-bit float WAV file as tovimbra-host writes it.
struct WavFile
{
    bool valid = false;
    std::string problem;      // why it is not valid
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::vector<float> interleaved;

    juce::int64 frames() const { return channels > 0 ? (juce::int64) interleaved.size() / channels : 0; }
    float sample (juce::int64 frame, int channel) const { return interleaved[(size_t) (frame * channels + channel)]; }
    // First frame with a non-zero sample in any channel, or -1.
    juce::int64 firstNonZeroFrame() const;
};

WavFile readWavFile (const juce::File& file);

// The 31 little-endian float32 parameters at the start of a state block.
std::vector<float> stateParameters (const juce::MemoryBlock& state);

// The int32 at a byte offset of a state block, little-endian.
int stateWord (const juce::MemoryBlock& state, int offset);

// A state block with these parameters and, when given, the two name hashes.
juce::MemoryBlock makeState (const std::vector<float>& parameters, const std::vector<int>& hashes = {});
} // namespace hosttest
