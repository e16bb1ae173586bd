/*
 * Turns a standard MIDI file into sample-stamped events and plays them through a hosted plug-in
 * into a 32-bit float WAV file, measuring the output on the way. readMidiFile flattens all tracks
 * into one time-sorted list. renderLength adds the tail and caps the total. render walks that list
 * with a cursor, using blockEnd to cut blocks so that each controller-like message opens its own
 * block. The instance is prepared before the loop and released after it, and the play head, when a
 * tempo is given, is detached again before it is destroyed.
 */
#include "OfflineRenderer.h"

#include "HostError.h"
#include "HostPlayHead.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>

namespace OfflineRenderer
{
namespace
{
// Size, length and event-time limits; each check throws HostError instead of reading or rendering
// past them.
constexpr juce::int64 maximumMidiFileBytes = 64 * 1024 * 1024;
constexpr double maximumRenderSeconds = 3600.0;
constexpr double maximumEventSeconds = 24.0 * 3600.0;

// Messages that JUCE's VST3 host hands over as parameter changes, which it
// places at the start of the block.
bool arrivesAsParameterChange (const juce::MidiMessage& message)
{
    return message.isController() || message.isPitchWheel() || message.isChannelPressure();
}

// Where the block from start ends: after blockSize samples, or earlier, just
// before a message that must open a block to keep its sample position.
juce::int64 blockEnd (const std::vector<TimedMessage>& events, size_t nextEvent, juce::int64 start, int blockSize)
{
    const juce::int64 end = start + blockSize;
    // Example: start 0, block size 512 and a controller at 100 give a block 0..100. The next block
    // starts at 100, where the same controller no longer cuts because only positions after start
    // do, so that block runs to 612.
    for (size_t i = nextEvent; i < events.size() && events[i].samplePosition < end; ++i)
        if (events[i].samplePosition > start && arrivesAsParameterChange (events[i].message))
            return events[i].samplePosition;
    return end;
}
} // namespace

std::vector<TimedMessage> readMidiFile (const juce::File& file, int sampleRate)
{
    const auto path = file.getFullPathName().toStdString();
    if (file.getSize() > maximumMidiFileBytes)
        throw HostError ("MIDI file too large: " + path);

    juce::FileInputStream in (file);
    if (! in.openedOk())
        throw HostError ("cannot read the MIDI file: " + path);

    juce::MidiFile midi;
    if (! midi.readFrom (in, false /* only the notes the file holds */))
        throw HostError ("not a standard MIDI file: " + path);
    // Timestamps become seconds through the file's tempo map, so tempo changes are taken into
    // account before the conversion to samples.
    midi.convertTimestampTicksToSeconds();

    std::vector<TimedMessage> events;
    for (int t = 0; t < midi.getNumTracks(); ++t)
    {
        for (const auto* holder : *midi.getTrack (t))
        {
            const auto& message = holder->message;
            if (message.isMetaEvent())
                continue;

            const double seconds = message.getTimeStamp();
            if (! std::isfinite (seconds) || seconds < 0.0 || seconds > maximumEventSeconds)
                throw HostError ("MIDI event time out of range in " + path);

            // Rounded to the nearest sample: 0.5 s at 48000 Hz gives 24000.
            events.push_back ({ (juce::int64) std::llround (seconds * sampleRate), message });
        }
    }

    // A stable sort keeps events at equal sample positions in track order and in their order
    // within a track.
    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedMessage& a, const TimedMessage& b) { return a.samplePosition < b.samplePosition; });
    return events;
}

juce::int64 renderLength (const std::vector<TimedMessage>& events, int sampleRate, double tailSeconds)
{
    // Plus one so the last event's own sample is rendered; an empty list renders just the tail.
    // Example: last event at 24000 and a 2 s tail at 48000 Hz give 24001 + 96000 = 120001 samples.
    const juce::int64 throughLastEvent = events.empty() ? 0 : events.back().samplePosition + 1;
    const juce::int64 total = throughLastEvent + (juce::int64) std::llround (tailSeconds * sampleRate);

    // Compared in double, so the cap is 3600 times the rate: 172800000 samples at 48000 Hz.
    if ((double) total > maximumRenderSeconds * sampleRate)
        throw HostError ("the render would be longer than an hour");
    return total;
}

Figures render (juce::AudioPluginInstance& instance, const std::vector<TimedMessage>& events,
                const HostCommandLine& options)
{
    const int rate = options.sampleRate;
    const int blockSize = options.blockSize;
    const juce::int64 total = renderLength (events, rate, options.tailSeconds);

    const int outputs = instance.getTotalNumOutputChannels();
    if (outputs <= 0)
        throw HostError ("the plug-in has no output channels");

    // A new file, not appended to an old one.
    const auto path = options.outFile.getFullPathName().toStdString();
    if (options.outFile.exists() && ! options.outFile.deleteFile())
        throw HostError ("cannot replace the output file: " + path);

    auto stream = std::make_unique<juce::FileOutputStream> (options.outFile);
    if (! stream->openedOk())
        throw HostError ("cannot write the output file: " + path);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), (double) rate, (unsigned int) outputs, 32 /* float */, {}, 0));
    if (writer == nullptr)
        throw HostError ("cannot write a WAV file with " + std::to_string (outputs) + " channels");
    // Released only once the writer exists; if createWriterFor returns null, the unique_ptr still
    // owns the stream and destroys it during the throw.
    stream.release();   // the writer owns it now

    std::unique_ptr<HostPlayHead> playHead;
    if (options.bpm)
        playHead = std::make_unique<HostPlayHead> (*options.bpm, (double) rate);

    // Non-realtime mode and the play head are in place before prepareToPlay is called.
    instance.setNonRealtime (true);
    instance.setPlayHead (playHead.get());
    instance.prepareToPlay ((double) rate, blockSize);

    // The same buffer carries input into processBlock and output out of it, so it needs the larger
    // of the two channel counts; inputs stay silent because the buffer is cleared each block.
    juce::AudioBuffer<float> buffer (std::max (outputs, instance.getTotalNumInputChannels()), blockSize);
    juce::MidiBuffer midi;

    Figures figures;
    figures.channels = outputs;
    figures.samples = total;
    double sumOfSquares = 0.0;
    size_t nextEvent = 0;
    // Once a write fails, the && skips further writes but rendering continues, and the failure is
    // reported only after the writer is closed.
    bool written = true;

    for (juce::int64 start = 0; start < total;)
    {
        const juce::int64 end = blockEnd (events, nextEvent, start, blockSize);
        const int length = (int) (end - start);
        // A block may run past total; only its first valid samples are measured and written.
        // Example: total 1000 and block size 512 give a second block 512..1024 with valid 488.
        const int valid = (int) std::min<juce::int64> (length, total - start);

        // length never exceeds blockSize, so with avoidReallocating set the buffer only changes
        // size within its first allocation.
        buffer.setSize (buffer.getNumChannels(), length, false, false, true);
        buffer.clear();
        midi.clear();
        while (nextEvent < events.size() && events[nextEvent].samplePosition < end)
        {
            const auto& event = events[nextEvent++];
            // Offset within the block; the loop condition keeps it below length, and the cursor
            // only moves forward because the events are sorted.
            midi.addEvent (event.message, (int) (event.samplePosition - start));
        }

        if (playHead != nullptr)
            playHead->setPositionInSamples (start);

        instance.processBlock (buffer, midi);

        for (int c = 0; c < outputs; ++c)
        {
            const float* samples = buffer.getReadPointer (c);
            for (int i = 0; i < valid; ++i)
            {
                const double x = samples[i];
                if (! std::isfinite (x))
                {
                    ++figures.nonFinite;
                    continue;
                }
                figures.peak = std::max (figures.peak, std::abs (x));
                sumOfSquares += x * x;
            }
        }

        written = written && writer->writeFromAudioSampleBuffer (buffer, 0, valid);
        start = end;
    }

    instance.releaseResources();
    // Detached before playHead goes out of scope, so the instance keeps no pointer to a destroyed
    // play head.
    instance.setPlayHead (nullptr);

    writer.reset();   // flushes and completes the header
    if (! written)
        throw HostError ("writing the output file failed: " + path);

    const double count = (double) total * outputs;
    // Divides by every sample of every channel; a zero-length render gives 0 instead of dividing
    // by zero.
    figures.rms = count > 0 ? std::sqrt (sumOfSquares / count) : 0.0;
    return figures;
}
} // namespace OfflineRenderer
