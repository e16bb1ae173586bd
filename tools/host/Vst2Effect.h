#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Direct calls into a hosted VST 2 plug-in for what JUCE's host does not hand
// out as such: the plug-in's own version number and its state chunk.
namespace Vst2Effect
{
// effGetVendorVersion, e.g. 0x10201 for 1.2.1.
int vendorVersion (juce::AudioPluginInstance& instance);

// The bank chunk (effGetChunk / effSetChunk with index 0), which a JUCE
// plug-in fills from getStateInformation and hands to setStateInformation.
// Both throw HostError when the plug-in keeps no chunk.
juce::MemoryBlock getChunk (juce::AudioPluginInstance& instance);
void setChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk);
} // namespace Vst2Effect
