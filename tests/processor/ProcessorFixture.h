#pragma once

#include "TempAppDataRoot.h"
#include "processor/TovimbraAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// A play head that reports a fixed tempo, or no position at all.
class FixedTempoPlayHead : public juce::AudioPlayHead
{
public:
    std::optional<double> bpm;
    bool hasPosition = true;
    std::function<void()> onQuery;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (onQuery)
            onQuery();
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (bpm)
            info.setBpm (*bpm);
        return info;
    }
};

// A processor in a temporary product folder, driven the way a host wrapper
// drives it: blocks run under the audio-callback lock.
class ProcessorFixture : public ::testing::Test
{
protected:
    TempAppDataRoot appData;
    std::unique_ptr<TovimbraAudioProcessor> processor = std::make_unique<TovimbraAudioProcessor>();

    void prepare (double rate, int blockSize)
    {
        processor->setRateAndBufferSizeDetails (rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
    }

    void process (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->processBlock (buffer, midi);
    }

    void process (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer none;
        process (buffer, none);
    }

    float parameter (int index) const { return processor->getParameters()[index]->getValue(); }
};

// A processor played block by block as a host plays it, its output kept.
// Build it while a temporary product folder is current.
struct PlayedProcessor
{
    TovimbraAudioProcessor processor;
    std::vector<float> left, right;

    PlayedProcessor (double rate, int maximumBlockSize)
    {
        processor.setRateAndBufferSizeDetails (rate, maximumBlockSize);
        processor.prepareToPlay (rate, maximumBlockSize);
    }

    void set (int index, float normalised) { processor.getParameters()[index]->setValue (normalised); }

    void block (int numSamples, juce::MidiBuffer midi = {})
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }
        for (int i = 0; i < numSamples; ++i)
        {
            left.push_back (buffer.getSample (0, i));
            right.push_back (buffer.getSample (1, i));
        }
    }
};
