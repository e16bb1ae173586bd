// What processBlock does with each block beyond rendering it: the parameter
// hand-over and its glide, blocks of no samples, and MIDI messages it must
// not pass on.
#include "ProcessorFixture.h"
#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace tovimbra;

namespace
{
class Blocks : public ::testing::Test
{
protected:
    TempAppDataRoot appData;
};

juce::MidiBuffer midiOf (std::initializer_list<std::pair<int, juce::MidiMessage>> events)
{
    juce::MidiBuffer midi;
    for (const auto& [position, message] : events)
        midi.addEvent (message, position);
    return midi;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

// Counts the parameter changes a host wrapper would be told about.
struct HostListener : juce::AudioProcessorListener
{
    int changes = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};
} // namespace

// Host automation reaches the engine at the next block and glides there with
// a ramp two blocks long, restarted every block: each block covers half of
// the distance left. Once the voice has gone, the output is the delay's wet
// signal times the (smoothed) Delay Mix and nothing else, so the ratio of an
// automated processor's output to a steady one's is the glide itself, sample
// by sample.
TEST_F (Blocks, HostAutomationGlidesHalfwayToItsTargetEveryBlock)
{
    constexpr double rate = 48000.0;
    constexpr int n = 256;
    PlayedProcessor steady (rate, n), automated (rate, n);
    for (auto* p : { &steady, &automated })
    {
        p->set (chorus, 0.0f);   // the chorus then passes its input unchanged
        p->set (delayMix, 1.0f);
        p->set (adsrAttack, 0.0f);
        p->set (adsrRelease, 0.0f);
        p->set (adsrSustain, 1.0f);
    }

    // A note of 0.35 s, gone before its echo comes back 0.375 s after it began.
    const int noteOffBlock = (int) (0.35 * rate) / n;
    const int automatedBlock = (int) (0.45 * rate) / n;
    for (int b = 0; b < automatedBlock; ++b)
        for (auto* p : { &steady, &automated })
            p->block (n, b == 0 ? midiOf ({ { 0, juce::MidiMessage::noteOn (1, 69, (juce::uint8) 127) } })
                                : b == noteOffBlock ? midiOf ({ { 0, juce::MidiMessage::noteOff (1, 69) } })
                                                    : juce::MidiBuffer());
    ASSERT_EQ (automated.processor.getChannel().voicesInUse(), 0);

    // Where the engine's Delay Mix stands when the automation arrives: at 1
    // but for the last small steps, which single precision cannot take.
    const double steadyMix = steady.processor.getChannel().getParameterValue (delayMix).f;
    double position = automated.processor.getChannel().getParameterValue (delayMix).f;
    ASSERT_EQ (position, steadyMix);
    ASSERT_NEAR (position, 1.0, 1e-4);
    const double target = 0.25;
    automated.set (delayMix, (float) target);

    size_t compared = 0;
    for (int b = 0; b < 8; ++b)
    {
        const size_t first = steady.left.size();
        steady.block (n);
        automated.block (n);
        for (size_t i = 0; i < (size_t) n; ++i)
        {
            const float reference = steady.left[first + i];
            if (std::fabs (reference) < 1.0e-3f)
                continue; // near a zero of the echo the ratio says little
            // Host sample i is engine sample 2i, taken after 2i + 1 steps of
            // a ramp 4N engine samples long.
            const double expected = position + (target - position) * (2.0 * (double) i + 1.0) / (4.0 * n);
            ASSERT_NEAR (automated.left[first + i] / reference, expected / steadyMix, 1.0e-4) << "block " << b << ", sample " << i;
            ++compared;
        }
        position = 0.5 * (position + target);
    }
    EXPECT_GT (compared, (size_t) (8 * n / 2));
    // Within 1 % of the jump after seven blocks.
    EXPECT_LT (std::fabs (automated.processor.getChannel().getParameterValue (delayMix).f - target), 0.01 * 0.75);
}

// A block of no samples sets every ramp to a length of 0 seconds; nothing is
// rendered in it, and the blocks after it sound as if it had not come.
TEST_F (Blocks, AnEmptyBlockChangesNothingThatFollows)
{
    constexpr int n = 128;
    PlayedProcessor plain (48000.0, n), withEmpty (48000.0, n);
    for (int b = 0; b < 80; ++b)
    {
        if (b == 10 || b == 40)
            for (auto* p : { &plain, &withEmpty })
            {
                // Jumps that glide over the following blocks.
                p->set (highcutFreq, b == 10 ? 0.2f : 0.95f);
                p->set (delayMix, b == 10 ? 0.9f : 0.1f);
                p->set (wobbleSpeed, b == 10 ? 0.9f : 0.3f);
                p->set (osc1Morph, b == 10 ? 0.5f : 0.0f);
                p->set (mainVolume, b == 10 ? 0.5f : 0.8f);
            }
        if (b == 10 || b == 11 || b == 12 || b == 41 || b == 70)
            withEmpty.block (0); // right after the jump, twice more in the glide, and at rest

        const auto midi = b == 0 ? midiOf ({ { 3, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } })
                        : b == 20 ? midiOf ({ { 7, juce::MidiMessage::noteOn (1, 67, (juce::uint8) 90) },
                                              { 9, juce::MidiMessage::controllerEvent (1, 1, 100) } })
                        : b == 50 ? midiOf ({ { 0, juce::MidiMessage::noteOff (1, 60) } })
                                  : juce::MidiBuffer();
        plain.block (n, midi);
        withEmpty.block (n, midi);
    }

    double energy = 0.0;
    for (size_t i = 0; i < plain.left.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (withEmpty.left[i]) && std::isfinite (withEmpty.right[i])) << i;
        energy += (double) plain.left[i] * plain.left[i];
    }
    EXPECT_GT (energy, 1.0);
    EXPECT_TRUE (sameBits (plain.left, withEmpty.left));
    EXPECT_TRUE (sameBits (plain.right, withEmpty.right));
}

// Only messages of two or three bytes reach the engine and the controller
// map. A one-byte message read as if it had three would take its data bytes
// from what follows it in the MidiBuffer: the next event's sample position,
// which is laid out here to read as a note-on (note 100) after a lone 0x90
// and as Main Volume after a lone 0xB0.
TEST_F (Blocks, MidiMessagesOfOtherLengthsChangeNothing)
{
    constexpr int n = 512;
    PlayedProcessor plain (48000.0, n), withOthers (48000.0, n);
    HostListener host;
    withOthers.processor.addListener (&host);

    auto raw = [] (juce::MidiBuffer& midi, std::initializer_list<uint8_t> bytes, int position)
    {
        const std::vector<uint8_t> data (bytes);
        ASSERT_TRUE (midi.addEvent (data.data(), (int) data.size(), position));
    };

    for (int b = 0; b < 30; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 110), 10);
        if (b == 20)
            midi.addEvent (juce::MidiMessage::noteOff (1, 57), 10);
        plain.block (n, midi);

        raw (midi, { 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7 }, 5);   // system exclusive
        raw (midi, { 0xF0, 0x90, 0x3C, 0x7F, 0xF7 }, 6);         // one holding a note-on
        raw (midi, { 0xF0, 0xB0, 0x07, 0x00, 0xF7 }, 7);         // and one holding Main Volume 0
        raw (midi, { 0xF8 }, 50);                                // clock
        raw (midi, { 0xFE }, 100);                               // active sensing
        raw (midi, { 0xFA }, 150);                               // start
        raw (midi, { 0xB0 }, 200);                               // a lone controller status...
        raw (midi, { 0xFC }, 0x0107);                            // ...followed by position bytes 07 01
        raw (midi, { 0x90 }, 300);                               // a lone note-on status...
        raw (midi, { 0xFF }, 0x0164);                            // ...followed by position bytes 64 01
        ASSERT_EQ (midi.getNumEvents(), b == 0 || b == 20 ? 11 : 10);
        withOthers.block (n, midi);
    }

    EXPECT_EQ (host.changes, 0);
    for (int i = 0; i < parameterCount; ++i)
        EXPECT_EQ (withOthers.processor.getParameters()[i]->getValue(), parameterTable[i].defaultValue) << i;
    EXPECT_EQ (withOthers.processor.getChannel().voicesInUse(), plain.processor.getChannel().voicesInUse());
    EXPECT_TRUE (sameBits (plain.left, withOthers.left));
    EXPECT_TRUE (sameBits (plain.right, withOthers.right));
    withOthers.processor.removeListener (&host);
}
