#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One hosted plug-in: the format that loaded it, what the format reports about
// it and the instance. The instance goes before the format.
struct LoadedPlugin
{
    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    bool isVst3 = false;

    ~LoadedPlugin() { instance.reset(); }
};

// Loads a .vst3 bundle or a VST 2 .so with the given rate and block size.
// Throws HostError when the file is not a plug-in or does not load.
std::unique_ptr<LoadedPlugin> loadPlugin (const juce::File& file, int sampleRate, int blockSize);
