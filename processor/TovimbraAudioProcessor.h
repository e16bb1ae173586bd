#pragma once

#include "processor/MidiControllerMap.h"
#include "processor/TavlaAudioProcessor.h"

#include <memory>

class InstrumentChannel;

// The product processor: 31 host parameters and their MIDI controllers, the
// engine run at twice the host rate, and the state block.
class TovimbraAudioProcessor : public TavlaAudioProcessor
{
public:
    TovimbraAudioProcessor();
    ~TovimbraAudioProcessor() override;

    void prepareToPlay (double rate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorEditor* createEditor() override;

    const juce::String& presetFileExtension() const override { return presetExtension; }
    const juce::String& appGroupId() const override { return appGroupIdentifier; }
    int rawPresetSize() const override { return 124; }
    void getState (juce::MemoryBlock& dest, bool forPreset) override;
    void setState (const void* data, int size, bool forPreset) override;
    void noteOn (int note, float velocity) override;
    void noteOff (int note, float velocity) override;

    // The engine's lock function: enters (lock true) or leaves the processor's
    // audio-callback lock; userData is the processor.
    static void lockProcessorCallback (bool lock, void* userData);

    // For tests and the editor.
    InstrumentChannel& getChannel() const { return *channel; }
    const MidiControllerMap& getControllerMap() const { return controllerMap; }
    const juce::AudioBuffer<float>& getOversamplingBuffer() const { return *oversamplingBuffer; }
    double getHostSampleRate() const { return sampleRate; }

private:
    std::unique_ptr<juce::AudioBuffer<float>> oversamplingBuffer;
    MidiControllerMap controllerMap;
    std::unique_ptr<InstrumentChannel> channel;
    double sampleRate = 44100.0;        // host rate, Hz
    juce::String presetExtension;
    juce::String appGroupIdentifier;

    float hostTempoForBlock();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovimbraAudioProcessor)
};
