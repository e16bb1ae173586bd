/*
 * Checks the processor as a host sees it: fixed identity and bus layouts, the parameter list
 * against the parameter table, clamping of host values, the MIDI controller map and the host
 * notifications it raises, host tempo and sample rate, the twice-rate engine buffer and how the
 * host output is taken from it, the callback lock, peak meters and the starting preset. Each test
 * works on the fixture's processor, prepares it before any block, and feeds blocks through the
 * fixture's process helper.
 */
#include "ProcessorFixture.h"

#include "presets/PresetLibrary.h"
#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"

#include <cmath>
#include <limits>
#include <thread>

namespace
{
using Fixture = ProcessorFixture;

// Values a host reads before it plays anything: one program with an empty name, no input channels
// and a single stereo output bus named Output.
TEST_F (Fixture, IdentityAsHostsSeeIt)
{
    EXPECT_EQ (processor->getName(), "Tovimbra");
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_FALSE (processor->isMidiEffect());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (0), "");
    EXPECT_EQ (processor->getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor->presetFileExtension(), "tovimbrapreset");
    EXPECT_EQ (processor->rawPresetSize(), 124);
}

// Only one-bus mono and stereo outputs are accepted; any other output set, and a disabled bus, is
// refused.
TEST_F (Fixture, OutputLayouts)
{
    struct Case { juce::AudioChannelSet set; bool supported; };
    const Case cases[] = {
        { juce::AudioChannelSet::mono(), true },
        { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::create5point1(), false },
        { juce::AudioChannelSet::quadraphonic(), false },
        { juce::AudioChannelSet::disabled(), false },
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // The layout has no input buses, matching the processor's zero input channels.
        layout.outputBuses.add (c.set);
        EXPECT_EQ (processor->checkBusesLayoutSupported (layout), c.supported) << c.set.getDescription();
    }
}

// Parameter i must match table row i in ID, host name and default, so host indices and table
// indices are the same numbers; every parameter is a float on a linear 0..1 range with no step.
TEST_F (Fixture, ParametersFollowTheTable)
{
    const auto& parameters = processor->getParameters();
    ASSERT_EQ (parameters.size(), tovimbra::parameterCount);
    for (int i = 0; i < tovimbra::parameterCount; ++i)
    {
        const auto& row = tovimbra::parameterTable[i];
        auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameters[i]);
        ASSERT_NE (floatParameter, nullptr);
        EXPECT_EQ (floatParameter->range.start, 0.0f);
        EXPECT_EQ (floatParameter->range.end, 1.0f);
        EXPECT_EQ (floatParameter->range.interval, 0.0f);
        EXPECT_EQ (floatParameter->range.skew, 1.0f);
        const juce::AudioProcessorParameter* p = floatParameter;
        EXPECT_EQ (floatParameter->getParameterID(), row.id) << i;
        // 100 is the maximum name length, large enough that the name is compared untruncated.
        EXPECT_EQ (p->getName (100), row.hostName) << i;
        EXPECT_EQ (p->getValue(), row.defaultValue) << i;
        EXPECT_EQ (p->getDefaultValue(), row.defaultValue) << i;
        EXPECT_EQ (p->getLabel(), "") << i;
    }
    // Two defaults written out as numbers, so a change to the table itself fails here, not only a
    // mismatch between table and parameters.
    EXPECT_EQ (parameters[0]->getValue(), 0.7f);
    EXPECT_EQ (parameters[24]->getValue(), 0.333f);
}

// JUCE's own clamp lets a value that is not a number through to the engine;
// every parameter keeps its default instead, and clamps the rest into 0..1.
TEST_F (Fixture, HostValuesAreClampedAndNotANumberGivesTheDefault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float given; float expected; bool isDefault; };
    // Covers NaN with its sign bit set as well as plain NaN; for every other value, infinities
    // included, the expectation is the value clamped into 0..1.
    const Case cases[] = { { nan, 0.0f, true }, { -nan, 0.0f, true },
                           { 1.5f, 1.0f, false }, { -2.0f, 0.0f, false }, { inf, 1.0f, false }, { -inf, 0.0f, false },
                           { 0.25f, 0.25f, false }, { 0.0f, 0.0f, false }, { 1.0f, 1.0f, false } };
    for (int i = 0; i < tovimbra::parameterCount; ++i)
        for (const auto& c : cases)
        {
            auto* p = processor->getParameters()[i];
            // Setting 0.123 first makes a NaN that merely left the value alone read 0.123, not the
            // default, so such a case fails.
            p->setValue (0.123f);
            p->setValue (c.given);
            EXPECT_EQ (p->getValue(), c.isDefault ? tovimbra::parameterTable[i].defaultValue : c.expected) << i << " given " << c.given;
        }
}

// Controller 7 drives parameter 0 and controllers 19..48 drive parameters 1..30 (controller 35
// gives 35 − 18 = 17); every other controller maps to -1, giving 31 parameters and 128 controller
// slots.
TEST_F (Fixture, ControllerMapMatchesTheTable)
{
    const auto& map = processor->getControllerMap();
    ASSERT_EQ (map.controllerForParameter.size(), 31u);
    ASSERT_EQ (map.parameterForController.size(), 128u);
    for (int c = 0; c < 128; ++c)
    {
        int expected = -1;
        if (c == 7)
            expected = 0;
        else if (c >= 19 && c <= 48)
            expected = c - 18;
        EXPECT_EQ (map.parameterForController[(size_t) c], expected) << "controller " << c;
    }
    // Controller numbers outside 0..127 get -1 from parameterFor.
    EXPECT_EQ (map.parameterFor (-1), -1);
    EXPECT_EQ (map.parameterFor (128), -1);
}

// Counts the parameter changes a host wrapper would be told about.
struct HostListener : juce::AudioProcessorListener
{
    // Each change as (parameter index, new value), in the order the host would hear them.
    std::vector<std::pair<int, float>> changes;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.push_back ({ index, value }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

// A mapped controller sets its parameter to value / 127 (19 at 64 gives 64/127, about 0.504) and
// raises exactly one host notification; the status byte's channel nibble is ignored.
TEST_F (Fixture, ControllersSetTheirParametersAndTellTheHost)
{
    prepare (48000.0, 64);
    HostListener host;
    processor->addListener (&host);

    struct Case { std::vector<uint8_t> bytes; int parameter; float value; };
    const Case cases[] = {
        { { 0xB0, 7, 127 }, 0, 1.0f },
        { { 0xB0, 19, 64 }, 1, 64.0f / 127.0f },
        { { 0xBF, 48, 127 }, 30, 1.0f },       // channel 16 acts like channel 1
        { { 0xB0, 48, 0 }, 30, 0.0f },
        { { 0xB3, 35, 100 }, 17, 100.0f / 127.0f },
        { { 0xB0, 47, 5 }, 29, 5.0f / 127.0f },
    };
    for (const auto& c : cases)
    {
        // Cleared per case so the size check counts only this block's change.
        host.changes.clear();
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (c.bytes.data(), (int) c.bytes.size(), 3);
        process (buffer, midi);
        EXPECT_FLOAT_EQ (parameter (c.parameter), c.value) << "cc " << int (c.bytes[1]);
        ASSERT_EQ (host.changes.size(), 1u) << "cc " << int (c.bytes[1]);
        EXPECT_EQ (host.changes[0].first, c.parameter);
    }
    processor->removeListener (&host);
}

// Malformed controller messages, other message types and unmapped controllers must neither notify
// the host nor move any parameter from its default.
TEST_F (Fixture, ControllersAndMessagesThatSetNoParameter)
{
    prepare (48000.0, 64);
    HostListener host;
    processor->addListener (&host);

    std::vector<std::vector<uint8_t>> cases = {
        { 0xB0, 7, 0x80 },   // value byte out of range
        { 0xB0, 0x87, 10 },  // controller byte out of range
        { 0xB0, 7 },         // a controller without its value byte
        { 0xC0, 7 },         // program change, 2 bytes
        { 0xD0, 7 },         // channel pressure
        { 0xA0, 7, 100 },    // poly aftertouch
        { 0x90, 7, 100 },    // a note whose number happens to be 7
    };
    // Every unmapped controller, sustain (64) and the modulation wheel (1) included.
    for (int c = 0; c < 128; ++c)
        if (c != 7 && (c < 19 || c > 48))
            cases.push_back ({ 0xB0, (uint8_t) c, 99 });

    for (const auto& bytes : cases)
    {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (bytes.data(), (int) bytes.size(), 0);
        process (buffer, midi);
        EXPECT_TRUE (host.changes.empty()) << std::hex << int (bytes[0]) << " " << int (bytes[1]);
    }
    for (int i = 0; i < tovimbra::parameterCount; ++i)
        EXPECT_EQ (parameter (i), tovimbra::parameterTable[i].defaultValue) << i;
    processor->removeListener (&host);
}

// The engine gets the host tempo clamped to 60..240 bpm (30 becomes 60, 300 becomes 240); a NaN or
// missing tempo, a missing position, or no play head at all gives 0.
TEST_F (Fixture, HostTempoReachesTheEngineClamped)
{
    prepare (48000.0, 32);
    FixedTempoPlayHead playHead;
    processor->setPlayHead (&playHead);

    struct Case { std::optional<double> bpm; bool hasPosition; double expected; };
    const Case cases[] = {
        { 120.0, true, 120.0 },
        { 30.0, true, 60.0 },
        { 300.0, true, 240.0 },
        { 60.0, true, 60.0 },
        { 240.0, true, 240.0 },
        { std::numeric_limits<double>::quiet_NaN(), true, 0.0 },
        { std::nullopt, true, 0.0 },
        { 120.0, false, 0.0 },
    };
    for (const auto& c : cases)
    {
        playHead.bpm = c.bpm;
        playHead.hasPosition = c.hasPosition;
        juce::AudioBuffer<float> buffer (2, 32);
        process (buffer);
        // Read after each block, so the tempo is taken afresh every block.
        EXPECT_EQ (processor->getChannel().hostTempo, c.expected);
    }

    processor->setPlayHead (nullptr);
    juce::AudioBuffer<float> buffer (2, 32);
    process (buffer);
    EXPECT_EQ (processor->getChannel().hostTempo, 0.0);
}

// A rate of zero, below zero, NaN or infinite leaves the last good rate in place; a valid rate
// later is taken as usual.
TEST_F (Fixture, PrepareToPlayKeepsTheRateWhenGivenNone)
{
    prepare (48000.0, 128);
    EXPECT_EQ (processor->getHostSampleRate(), 48000.0);
    for (double bad : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        processor->prepareToPlay (bad, 128);
        EXPECT_EQ (processor->getHostSampleRate(), 48000.0) << bad;
    }
    prepare (96000.0, 128);
    EXPECT_EQ (processor->getHostSampleRate(), 96000.0);
}

// The engine buffer holds two channels of twice the host block length, and its storage pointer
// stays the same for every block size up to the prepared 512, 0 included.
TEST_F (Fixture, OversamplingBufferFollowsTheBlockWithoutReallocating)
{
    prepare (48000.0, 512);
    const float* storage = processor->getOversamplingBuffer().getReadPointer (0);

    // Sizes shrink and then grow back to 512, so a shrink must not give up the storage that the
    // larger block needs again.
    for (int n : { 512, 256, 256, 1, 0, 512 })
    {
        juce::AudioBuffer<float> buffer (2, n);
        process (buffer);
        EXPECT_EQ (processor->getOversamplingBuffer().getNumSamples(), 2 * n);
        EXPECT_EQ (processor->getOversamplingBuffer().getNumChannels(), 2);
        EXPECT_EQ (processor->getOversamplingBuffer().getReadPointer (0), storage) << "block of " << n;
    }
}

// lockProcessorCallback(true) enters the audio-callback lock and false leaves it; entries nest, so
// another thread gets the lock only after as many leaves as enters.
TEST_F (Fixture, TheLockFunctionHoldsTheAudioCallbackLock)
{
    TovimbraAudioProcessor::lockProcessorCallback (true, processor.get());
    bool otherThreadGotIt = true;
    // Tried from another thread, since a recursive lock would let the holding thread in again.
    std::thread other ([&] { otherThreadGotIt = processor->getCallbackLock().tryEnter();
                             if (otherThreadGotIt) processor->getCallbackLock().exit(); });
    // Joining before the flag is read is what makes the other thread's write visible here.
    other.join();
    EXPECT_FALSE (otherThreadGotIt);

    // Recursive: the audio thread may take it again inside a block.
    TovimbraAudioProcessor::lockProcessorCallback (true, processor.get());
    TovimbraAudioProcessor::lockProcessorCallback (false, processor.get());
    TovimbraAudioProcessor::lockProcessorCallback (false, processor.get());

    std::thread again ([&] { otherThreadGotIt = processor->getCallbackLock().tryEnter();
                             if (otherThreadGotIt) processor->getCallbackLock().exit(); });
    again.join();
    EXPECT_TRUE (otherThreadGotIt);
}

// Index of the first engine sample that is not exactly zero, or -1.
int firstSoundingSample (const juce::AudioBuffer<float>& engine)
{
    // Only channel 0 is scanned.
    for (int i = 0; i < engine.getNumSamples(); ++i)
        if (engine.getSample (0, i) != 0.0f)
            return i;
    return -1;
}

// A note at host position p starts at engine sample 2p; positions at or past the end of the
// 64-sample block are held at the last host sample, 63, so at engine sample 126.
TEST_F (Fixture, NotesFireAtTwiceTheirHostPosition)
{
    struct Case { int hostPosition; int expectedEngineSample; };
    const Case cases[] = {
        { 0, 0 }, { 10, 20 }, { 63, 126 },
        { 64, 126 }, { 5000, 126 },   // past the block: kept inside it
    };
    for (const auto& c : cases)
    {
        // A fresh processor per case, so no earlier note is still sounding.
        processor = std::make_unique<TovimbraAudioProcessor>();
        processor->getParameters()[tovimbra::chorus]->setValue (0.0f); // the chorus delays by its depth
        prepare (48000.0, 64);
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 69, (uint8_t) 127), c.hostPosition);
        process (buffer, midi);
        EXPECT_EQ (firstSoundingSample (processor->getOversamplingBuffer()), c.expectedEngineSample)
            << "host position " << c.hostPosition;
    }
}

// Host sample n is engine sample 2n, copied exactly on both channels with no filtering between
// them.
TEST_F (Fixture, HostGetsEverySecondEngineSample)
{
    prepare (48000.0, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (uint8_t) 100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, (uint8_t) 100), 7);
    juce::AudioBuffer<float> buffer (2, 64);
    process (buffer, midi);

    const auto& engine = processor->getOversamplingBuffer();
    ASSERT_EQ (engine.getNumSamples(), 128);
    bool anySound = false;
    for (int n = 0; n < 64; ++n)
    {
        EXPECT_EQ (buffer.getSample (0, n), engine.getSample (0, 2 * n)) << n;
        EXPECT_EQ (buffer.getSample (1, n), engine.getSample (1, 2 * n)) << n;
        // Guards against a pass where host and engine are both silent.
        anySound = anySound || buffer.getSample (0, n) != 0.0f;
    }
    EXPECT_TRUE (anySound);
}

// peakLeft and peakRight keep the largest absolute output per channel over every block since they
// were last zeroed.
TEST_F (Fixture, PeaksTrackTheLargestOutputPerSide)
{
    prepare (48000.0, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, (uint8_t) 127), 0);
    float expectedLeft = 0.0f, expectedRight = 0.0f;
    for (int block = 0; block < 8; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 256);
        process (buffer, midi);
        // The note is sent only in the first block; later blocks carry its sound alone.
        midi.clear();
        expectedLeft = juce::jmax (expectedLeft, buffer.getMagnitude (0, 0, 256));
        expectedRight = juce::jmax (expectedRight, buffer.getMagnitude (1, 0, 256));
    }
    EXPECT_GT (expectedLeft, 0.0f);
    EXPECT_EQ (processor->peakLeft.load(), expectedLeft);
    EXPECT_EQ (processor->peakRight.load(), expectedRight);

    // The editor reads and zeroes them; the next block starts again from there.
    processor->peakLeft = 0.0f;
    processor->peakRight = 0.0f;
    juce::AudioBuffer<float> buffer (2, 256);
    process (buffer);
    // After zeroing, the peak equals the magnitude of this block alone.
    EXPECT_EQ (processor->peakLeft.load(), buffer.getMagnitude (0, 0, 256));
}

// With a mono output bus only one channel is written, and peakRight copies peakLeft.
TEST_F (Fixture, MonoOutputWritesOneChannelAndMirrorsThePeak)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor->setBusesLayout (mono));
    ASSERT_EQ (processor->getTotalNumOutputChannels(), 1);
    prepare (48000.0, 128);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (uint8_t) 127), 0);
    juce::AudioBuffer<float> buffer (1, 128);
    process (buffer, midi);

    EXPECT_GT (processor->peakLeft.load(), 0.0f);
    EXPECT_EQ (processor->peakRight.load(), processor->peakLeft.load());
    EXPECT_EQ (processor->peakLeft.load(), buffer.getMagnitude (0, 0, 128));
}

// The library starts on the preset named INIT without loading it from a file.
TEST_F (Fixture, StartsOnLeadsInitByNameWithoutReadingAFile)
{
    const auto current = processor->getPresetLibrary()->currentPreset();
    EXPECT_EQ (current.name, "INIT");
    // No factory banks in an empty product folder: the name stays, not valid.
    EXPECT_FALSE (current.valid);
}
} // namespace
