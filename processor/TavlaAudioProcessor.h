#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class PresetLibrary;

// The framework's processor base: one output bus, the preset library, the two
// output peak levels the editor's meters read, and the state and preset hooks
// a product fills in.
class TavlaAudioProcessor : public juce::AudioProcessor,
                            public juce::ChangeBroadcaster
{
public:
    TavlaAudioProcessor();
    ~TavlaAudioProcessor() override;

    const juce::String getName() const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    // Preset file particulars and the state block, filled in by the product.
    virtual const juce::String& presetFileExtension() const = 0;
    virtual const juce::String& appGroupId() const = 0;
    virtual int rawPresetSize() const { return 4919; }
    virtual void getState (juce::MemoryBlock& dest, bool forPreset);
    virtual void setState (const void* data, int size, bool forPreset);
    virtual void noteOn (int note, float velocity);
    virtual void noteOff (int note, float velocity);

    PresetLibrary* getPresetLibrary() const { return presetLibrary.get(); }

    // Largest absolute output sample per side since the editor last read them;
    // the audio thread raises them, the editor's timer reads and zeroes them.
    std::atomic<float> peakLeft { 0.0f };
    std::atomic<float> peakRight { 0.0f };

protected:
    std::unique_ptr<PresetLibrary> presetLibrary;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaAudioProcessor)
};
