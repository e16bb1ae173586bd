#pragma once

#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"
#include "synth/InstrumentVoice.h"

#include <cstdint>
#include <vector>

// Drives an InstrumentChannel the way the processor does, without JUCE: every
// block hands over all 31 parameters with a ramp of two host blocks, queues
// the block's MIDI at twice its host position, and renders two engine samples
// per host sample, of which the first goes to the host.
class EngineDriver
{
public:
    struct Midi
    {
        int position; // host sample within the block
        uint8_t status, data1, data2;
    };

    explicit EngineDriver (double hostRate)
        : channel (&EngineDriver::lock, nullptr, 88200.0f),
          hostRate (hostRate)
    {
        for (int i = 0; i < tovimbra::parameterCount; ++i)
            parameters[i] = tovimbra::parameterTable[i].defaultValue;
        channel.setSampleRate (2.0 * hostRate);
    }

    // Renders one host block and appends it to left and right (and every
    // engine sample to engineLeft/engineRight when keepEngineRate is set).
    void block (int hostSamples, const std::vector<Midi>& midi = {})
    {
        const double rampSeconds = 2.0 * hostSamples / hostRate;
        for (int i = 0; i < tovimbra::parameterCount; ++i)
            channel.setParameter (i, parameters[i], rampSeconds);
        for (const auto& m : midi)
            channel.handleMidi (m.status, m.data1, m.data2, 2 * m.position, true);
        channel.beginBlock (0);
        channel.hostTempo = hostTempo;
        if (inRuns)
        {
            runLeft.resize ((size_t) (2 * hostSamples));
            runRight.resize ((size_t) (2 * hostSamples));
            channel.renderSamples (0, 2 * hostSamples, runLeft.data(), runRight.data());
        }
        for (int i = 0; i < 2 * hostSamples; ++i)
        {
            float out[2] = { 0.0f, 0.0f };
            if (inRuns)
            {
                out[0] = runLeft[(size_t) i];
                out[1] = runRight[(size_t) i];
            }
            else
                channel.renderSample (i, out);
            if (keepEngineRate)
            {
                engineLeft.push_back (out[0]);
                engineRight.push_back (out[1]);
            }
            if ((i & 1) == 0)
            {
                left.push_back (out[0]);
                right.push_back (out[1]);
            }
        }
    }

    // Host samples in blocks of blockSize, MIDI given at absolute host positions.
    void run (int totalSamples, int blockSize, const std::vector<Midi>& midiAtAbsolutePositions = {})
    {
        for (int start = 0; start < totalSamples; start += blockSize)
        {
            const int n = totalSamples - start < blockSize ? totalSamples - start : blockSize;
            std::vector<Midi> inBlock;
            for (const auto& m : midiAtAbsolutePositions)
                if (m.position >= start && m.position < start + n)
                    inBlock.push_back ({ m.position - start, m.status, m.data1, m.data2 });
            block (n, inBlock);
        }
    }

    // Every parameter jumps to the driver's value, without a glide.
    void setAllNow()
    {
        for (int i = 0; i < tovimbra::parameterCount; ++i)
            channel.setParameterNow (i, parameters[i]);
    }

    // Sets every parameter at once, starts a note with the next block of
    // hostSamples and returns the voice that plays it.
    InstrumentVoice* play (int note, float velocity, int hostSamples = 1)
    {
        setAllNow();
        channel.noteOn (1, note, velocity, 0, true);
        block (hostSamples);
        return static_cast<InstrumentVoice*> (channel.voiceForNoteMap (note));
    }

    static Midi noteOn (int position, int note, int velocity = 127) { return { position, 0x90, (uint8_t) note, (uint8_t) velocity }; }
    static Midi noteOff (int position, int note) { return { position, 0x80, (uint8_t) note, 0 }; }
    static Midi controller (int position, int number, int value) { return { position, 0xB0, (uint8_t) number, (uint8_t) value }; }
    static Midi bend (int position, int value14) { return { position, 0xE0, (uint8_t) (value14 & 0x7F), (uint8_t) (value14 >> 7) }; }

    InstrumentChannel channel;
    double hostRate;
    double hostTempo = 0.0;
    float parameters[tovimbra::parameterCount];
    bool keepEngineRate = false;
    // Whole blocks through renderSamples, as the processor renders them,
    // instead of renderSample sample by sample.
    bool inRuns = false;
    std::vector<float> left, right, engineLeft, engineRight;

private:
    static void lock (bool, void*) {}
    std::vector<float> runLeft, runRight;
};
