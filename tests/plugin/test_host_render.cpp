// Rendering MIDI files through the built plug-ins with tovimbra-host.
// Checks marked "engine" need the sound engine to make sound.

#include "HostRun.h"
#include "HostTestFiles.h"
#include "TempAppDataRoot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hosttest;

namespace
{
// Two bars of chords under a melody, with the controllers and messages the
// engine reacts to: volume, modulation wheel, sustain pedal, pitch bend.
std::vector<MidiEvent> phrase()
{
    std::vector<MidiEvent> events;
    const int quarter = ticksPerQuarter;
    for (int key : { 48, 55, 60, 64 })
    {
        events.push_back ({ 0, juce::MidiMessage::noteOn (1, key, (juce::uint8) 80) });
        events.push_back ({ 4 * quarter - 7, juce::MidiMessage::noteOff (1, key) });
    }
    const int melody[] = { 72, 74, 76, 79, 77, 76, 74, 72 };
    for (int i = 0; i < 8; ++i)
    {
        const int start = i * quarter + 3 * i;   // off the block grid on purpose
        events.push_back ({ start, juce::MidiMessage::noteOn (1, melody[i], (juce::uint8) (70 + 6 * i)) });
        events.push_back ({ start + quarter / 2, juce::MidiMessage::noteOff (1, melody[i]) });
    }
    events.push_back ({ quarter, juce::MidiMessage::controllerEvent (1, 1, 90) });
    events.push_back ({ 2 * quarter + 11, juce::MidiMessage::controllerEvent (1, 64, 127) });
    events.push_back ({ 3 * quarter + 5, juce::MidiMessage::pitchWheel (1, 12000) });
    events.push_back ({ 5 * quarter, juce::MidiMessage::controllerEvent (1, 7, 100) });
    events.push_back ({ 6 * quarter, juce::MidiMessage::controllerEvent (1, 64, 0) });
    events.push_back ({ 7 * quarter, juce::MidiMessage::pitchWheel (1, 8192) });
    return events;
}

struct Render
{
    juce::var figures;
    WavFile wav;
};

class HostRender : public testing::Test
{
protected:
    TempAppDataRoot root;

    juce::File file (const juce::String& name) const { return root.getRoot().getChildFile (name); }

    Render render (Format format, const juce::File& midi, std::vector<std::string> extra = {})
    {
        const auto out = root.getRoot().getNonexistentChildFile ("render", ".wav", false);
        std::vector<std::string> args { "render", pathOf (pluginFile (format)), "--midi", pathOf (midi),
                                        "--out", pathOf (out) };
        args.insert (args.end(), extra.begin(), extra.end());

        const auto result = runHost (args);
        EXPECT_EQ (result.exitStatus, 0) << result.describe();
        EXPECT_EQ (result.err, "");

        Render r { juce::JSON::parse (juce::String (result.out)), readWavFile (out) };
        EXPECT_TRUE (r.wav.valid) << r.wav.problem;
        return r;
    }

    // Renders with each block size in both formats; every render must equal
    // the reference sample for sample (0.2 s of tail, as the references).
    void expectSameRenders (const juce::File& midi, const WavFile& reference, std::initializer_list<const char*> blocks)
    {
        for (const char* block : blocks)
            for (auto format : { Format::vst3, Format::vst2 })
            {
                SCOPED_TRACE (std::string (formatName (format)) + ", block " + block);
                const auto other = render (format, midi, { "--block", block, "--seconds", "0.2" });
                EXPECT_TRUE (other.wav.interleaved == reference.interleaved);
            }
    }
};
} // namespace

TEST_F (HostRender, BothFormatsRenderBitIdenticalOutput)
{
    const auto midi = file ("phrase.mid");
    writeMidiFile (midi, phrase());

    // With a play head and the delay synchronised to it, and without one.
    const std::vector<std::vector<std::string>> settings {
        { "--bpm", "132", "--param", "30=1", "--param", "28=0.6" },
        {},
    };
    for (const auto& extra : settings)
    {
        const auto vst3 = render (Format::vst3, midi, extra);
        const auto vst2 = render (Format::vst2, midi, extra);

        ASSERT_EQ (vst3.wav.channels, 2);
        ASSERT_EQ (vst2.wav.channels, 2);
        ASSERT_EQ (vst3.wav.interleaved.size(), vst2.wav.interleaved.size());
        EXPECT_TRUE (vst3.wav.interleaved == vst2.wav.interleaved) << "first difference at frame "
            << [&] { for (size_t i = 0; i < vst3.wav.interleaved.size(); ++i)
                         if (vst3.wav.interleaved[i] != vst2.wav.interleaved[i]) return (juce::int64) i / 2;
                     return (juce::int64) -1; }();

        // engine: the notes are heard, and nothing is NaN or infinite.
        EXPECT_GE (vst3.wav.firstNonZeroFrame(), 0) << "silent render";
        EXPECT_GT ((double) vst3.figures["peak"], 0.0);
        EXPECT_EQ ((int) vst3.figures["nonFinite"], 0);
    }
}

TEST_F (HostRender, WavFileHasTheRequestedRateChannelsAndLength)
{
    const auto midi = file ("one.mid");
    const int noteOffTick = 1234;
    writeMidiFile (midi, { { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100) },
                           { noteOffTick, juce::MidiMessage::noteOff (1, 69) } });

    for (auto format : { Format::vst3, Format::vst2 })
    {
        SCOPED_TRACE (formatName (format));
        const auto r = render (format, midi, { "--rate", "44100", "--block", "100", "--seconds", "0.5" });

        // The last event at tick 1234 of 1920 per second, then half a second.
        const auto lastEvent = (juce::int64) std::llround (noteOffTick / 1920.0 * 44100.0);
        const juce::int64 frames = lastEvent + 1 + 22050;

        EXPECT_TRUE (r.wav.isFloat);
        EXPECT_EQ (r.wav.bitsPerSample, 32);
        EXPECT_EQ (r.wav.sampleRate, 44100);
        EXPECT_EQ (r.wav.channels, 2);
        EXPECT_EQ (r.wav.frames(), frames);
        EXPECT_EQ ((juce::int64) r.figures["samples"], frames);
        EXPECT_EQ ((int) r.figures["channels"], 2);

        // The printed figures are those of the file.
        double peak = 0.0, sum = 0.0;
        for (float x : r.wav.interleaved)
        {
            peak = std::max (peak, (double) std::abs (x));
            sum += (double) x * x;
        }
        EXPECT_NEAR ((double) r.figures["peak"], peak, 1e-9);
        EXPECT_NEAR ((double) r.figures["rms"], std::sqrt (sum / (double) r.wav.interleaved.size()), 1e-9);
    }
}

TEST_F (HostRender, NotesStartAtTheirSamplePositionWhateverTheBlockSize)
{
    // 40 ticks = sample 1000 at 48 kHz: inside the second block of 512.
    const auto midi = file ("late.mid");
    writeMidiFile (midi, { { 40, juce::MidiMessage::noteOn (1, 57, (juce::uint8) 110) },
                           { 400, juce::MidiMessage::noteOff (1, 57) } });
    const juce::int64 noteOnFrame = 40 * samplesPerTickAt48k;

    const auto reference = render (Format::vst3, midi, { "--block", "512", "--seconds", "0.2" });
    // engine: the note is heard from its own sample on, not from a block start.
    const auto first = reference.wav.firstNonZeroFrame();
    EXPECT_GE (first, noteOnFrame);
    EXPECT_LT (first, noteOnFrame + 16);

    // Events placed at their own samples make the block size irrelevant.
    expectSameRenders (midi, reference.wav, { "1", "37", "8192" });
}

TEST_F (HostRender, ControllersAndPitchBendKeepTheirSamplePosition)
{
    // Modulation wheel, sustain pedal and pitch bend act inside the engine at
    // their own sample; none of them is a parameter, so nothing glides and
    // the block size must not matter, in either format.
    const auto midi = file ("bends.mid");
    writeMidiFile (midi, { { 3, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                           { 3, juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90) },
                           { 41, juce::MidiMessage::pitchWheel (1, 16000) },
                           { 77, juce::MidiMessage::controllerEvent (1, 1, 127) },
                           { 101, juce::MidiMessage::controllerEvent (1, 64, 127) },
                           { 130, juce::MidiMessage::noteOff (1, 60) },
                           { 150, juce::MidiMessage::pitchWheel (1, 3000) },
                           { 190, juce::MidiMessage::controllerEvent (1, 64, 0) },
                           { 230, juce::MidiMessage::noteOff (1, 67) } });

    const auto reference = render (Format::vst2, midi, { "--block", "512", "--seconds", "0.2" });
    EXPECT_GE (reference.wav.firstNonZeroFrame(), 0) << "silent render";   // engine

    expectSameRenders (midi, reference.wav, { "512", "37" });
}

TEST_F (HostRender, EmptyMidiFileRendersTheTailOnly)
{
    const auto midi = file ("nothing.mid");
    writeMidiFile (midi, {});
    const auto r = render (Format::vst2, midi, { "--seconds", "0.25" });
    EXPECT_EQ (r.wav.frames(), 12000);
    EXPECT_EQ ((double) r.figures["peak"], 0.0);
}
