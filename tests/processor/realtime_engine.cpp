// The engine allocates nothing while it renders: notes, stealing, pedal,
// bend, wheel, parameter changes and the delay's length changes included.
#include "AllocationCounter.h"
#include "ProcessorFixture.h"
#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"

using namespace tovimbra;

TEST_F (ProcessorFixture, RenderingTheEngineAllocatesNothing)
{
    constexpr int blockSize = 256;
    prepare (48000.0, blockSize);
    FixedTempoPlayHead playHead;
    playHead.bpm = 90.0;
    processor->setPlayHead (&playHead);

    // Every buffer exists before the first block; the first block may still
    // set up JUCE's own state, so it runs unmeasured.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    process (buffer, midi);

    // Every MidiBuffer is filled before its block, outside the measurement.
    std::vector<juce::MidiBuffer> blocks (200);
    for (int b = 0; b < 200; ++b)
    {
        for (int k = 0; k < 6; ++k)
            blocks[(size_t) b].addEvent (juce::MidiMessage::noteOn (1, 30 + (b * 7 + k * 5) % 80, (juce::uint8) (20 + k * 15)), (b * 13 + k * 37) % blockSize);
        blocks[(size_t) b].addEvent (juce::MidiMessage::noteOff (1, 30 + ((b + 40) * 7) % 80), 100);
        blocks[(size_t) b].addEvent (juce::MidiMessage::pitchWheel (1, (b * 811) % 16384), 50);
        blocks[(size_t) b].addEvent (juce::MidiMessage::controllerEvent (1, 1, b % 128), 60);
        blocks[(size_t) b].addEvent (juce::MidiMessage::controllerEvent (1, 64, (b / 20) % 2 ? 127 : 0), 70);
        blocks[(size_t) b].addEvent (juce::MidiMessage::controllerEvent (1, 18 + delayLength, (b * 3) % 128), 80);
        blocks[(size_t) b].addEvent (juce::MidiMessage::controllerEvent (1, 18 + highcutFreq, (b * 5) % 128), 90);
    }
    processor->getParameters()[delaySyncToHost]->setValue (1.0f);

    size_t allocations = 0;
    for (int b = 0; b < 200; ++b)
    {
        if (b == 100)
            playHead.bpm = 137.0; // a new tempo: new delay lengths
        allocation_counter::Scope scope;
        process (buffer, blocks[(size_t) b]);
        allocations += scope.allocations();
    }
    processor->setPlayHead (nullptr);
    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (processor->getChannel().voicesInUse(), 0);
}
