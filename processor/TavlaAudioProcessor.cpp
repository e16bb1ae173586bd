/*
 * Gives the base processor one stereo output bus, its product name and host state calls that pass
 * forPreset false; the state and note hooks do nothing unless a product overrides them.
 */
#include "processor/TavlaAudioProcessor.h"

#include "presets/PresetLibrary.h"

TavlaAudioProcessor::TavlaAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

TavlaAudioProcessor::~TavlaAudioProcessor()
{
    // The library goes here, in the body, before any base destructor runs.
    presetLibrary.reset();
}

const juce::String TavlaAudioProcessor::getName() const
{
    return "Tovimbra";
}

void TavlaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    getState (destData, false);
}

void TavlaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    setState (data, sizeInBytes, false);
}

void TavlaAudioProcessor::getState (juce::MemoryBlock&, bool) {}
void TavlaAudioProcessor::setState (const void*, int, bool) {}
void TavlaAudioProcessor::noteOn (int, float) {}
void TavlaAudioProcessor::noteOff (int, float) {}
