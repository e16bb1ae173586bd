/*
 * Writes the MIDI files the host renders and reads back the 32-bit float WAV files and plug-in
 * state blocks it produces. writeMidiFile builds a single track with a tempo event in front of the
 * given events. readWavFile walks the RIFF chunks into a WavFile; on any failure it stops, leaves
 * valid false and puts a reason in problem. stateParameters, stateWord and makeState read and
 * write a state block as little-endian words: the float parameters first, then any int hashes.
 */
#include "HostTestFiles.h"

#include <cstring>

namespace hosttest
{
void writeMidiFile (const juce::File& file, const std::vector<MidiEvent>& events)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);   // 120 BPM
    for (const auto& event : events)
        track.addEvent (event.message, (double) event.tick);
    track.sort();

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarter);
    midi.addTrack (track);

    // FileOutputStream writes on from the end of an existing file, so the old file is deleted
    // first to keep an earlier run's bytes out.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // This check only fires in debug builds.
    jassert (out.openedOk());
    midi.writeTo (out);
}

juce::int64 WavFile::firstNonZeroFrame() const
{
    // Integer division maps a sample index to its frame: in stereo, index 5 is frame 2.
    // interleaved is only filled when channels > 0, so a division is only reached then.
    for (size_t i = 0; i < interleaved.size(); ++i)
        if (interleaved[i] != 0.0f)
            return (juce::int64) i / channels;
    return -1;
}

WavFile readWavFile (const juce::File& file)
{
    WavFile wav;
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
    {
        wav.problem = "cannot read " + file.getFullPathName().toStdString();
        return wav;
    }

    const auto* bytes = static_cast<const uint8_t*> (data.getData());
    const size_t size = data.getSize();
    // Twelve bytes cover the "RIFF" id, the size field and the "WAVE" id. The RIFF size field is
    // not used; chunks are bounded by the real file size instead.
    if (size < 12 || std::memcmp (bytes, "RIFF", 4) != 0 || std::memcmp (bytes + 8, "WAVE", 4) != 0)
    {
        wav.problem = "not a RIFF WAVE file";
        return wav;
    }

    bool haveFormat = false, haveData = false;
    size_t position = 12;
    // Each chunk header is 8 bytes, an id and a little-endian size. Fewer than 8 trailing bytes
    // end the walk and are ignored.
    while (position + 8 <= size)
    {
        const auto* chunk = bytes + position;
        const uint32_t chunkSize = juce::ByteOrder::littleEndianInt (chunk + 4);
        const size_t body = position + 8;
        // Comparing against size - body cannot overflow, because the loop condition keeps body <=
        // size.
        if (chunkSize > size - body)
        {
            wav.problem = "chunk runs past the end of the file";
            return wav;
        }

        // A "fmt " chunk shorter than 16 bytes is skipped like an unknown chunk. The reads are:
        // format tag at 0, channels at 2, sample rate at 4, bits per sample at 14.
        if (std::memcmp (chunk, "fmt ", 4) == 0 && chunkSize >= 16)
        {
            int tag = juce::ByteOrder::littleEndianShort (bytes + body);
            wav.channels = juce::ByteOrder::littleEndianShort (bytes + body + 2);
            wav.sampleRate = (int) juce::ByteOrder::littleEndianInt (bytes + body + 4);
            wav.bitsPerSample = juce::ByteOrder::littleEndianShort (bytes + body + 14);
            // WAVE_FORMAT_EXTENSIBLE keeps the format tag in its sub-format GUID.
            if (tag == 0xFFFE && chunkSize >= 26)
                tag = juce::ByteOrder::littleEndianShort (bytes + body + 24);
            // In the WAVE format, tag 3 is IEEE float.
            wav.isFloat = tag == 3;
            haveFormat = true;
        }
        else if (std::memcmp (chunk, "data", 4) == 0)
        {
            // A data chunk that comes before "fmt " fails here, even if a valid format chunk
            // follows.
            if (! haveFormat || ! wav.isFloat || wav.bitsPerSample != 32 || wav.channels <= 0)
            {
                wav.problem = "not 32-bit float sample data";
                return wav;
            }
            // One float per 4 bytes; any 1 to 3 leftover bytes are dropped.
            wav.interleaved.resize (chunkSize / 4);
            for (size_t i = 0; i < wav.interleaved.size(); ++i)
            {
                const uint32_t word = juce::ByteOrder::littleEndianInt (bytes + body + 4 * i);
                std::memcpy (&wav.interleaved[i], &word, 4);
            }
            haveData = true;
        }
        // RIFF pads chunks to an even length: a 7-byte chunk moves position on by 8 + 7 + 1 = 16.
        position = body + chunkSize + (chunkSize & 1);
    }

    if (! haveData)
        wav.problem = "no data chunk";
    // valid depends only on a data chunk having been read.
    wav.valid = haveData;
    return wav;
}

std::vector<float> stateParameters (const juce::MemoryBlock& state)
{
    std::vector<float> values;
    const auto* bytes = static_cast<const char*> (state.getData());
    // Stops after 31 values or when fewer than 4 bytes remain. A 132-byte block yields 31 floats,
    // with its last 8 bytes ignored; a 20-byte block yields 5.
    for (size_t offset = 0; offset + 4 <= state.getSize() && values.size() < 31; offset += 4)
    {
        const uint32_t word = juce::ByteOrder::littleEndianInt (bytes + offset);
        float v;
        std::memcpy (&v, &word, 4);
        values.push_back (v);
    }
    return values;
}

int stateWord (const juce::MemoryBlock& state, int offset)
{
    // offset is in bytes. With 31 parameters from makeState, the first hash is at offset 124 and
    // the second at 128.
    return (int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (state.getData()) + offset);
}

// Each value takes 4 little-endian bytes, parameters first: 31 parameters and 2 hashes make 132
// bytes, and an empty hashes list leaves only the parameters.
juce::MemoryBlock makeState (const std::vector<float>& parameters, const std::vector<int>& hashes)
{
    juce::MemoryOutputStream out;
    for (float v : parameters)
        out.writeFloat (v);
    for (int h : hashes)
        out.writeInt (h);
    return out.getMemoryBlock();
}
} // namespace hosttest
