#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Direct calls into a hosted VST 2 plug-in for what JUCE's host does not hand
// out as such: the plug-in's own version number, the properties of its pins
// and its speaker arrangement as it reports them, and its state chunk.
namespace Vst2Effect
{
// effGetVendorVersion, e.g. 0x10201 for 1.2.1.
int vendorVersion (juce::AudioPluginInstance& instance);

// One output pin as effGetOutputProperties describes it: the flags and the
// arrangement type are the raw numbers the plug-in wrote.
struct PinProperties
{
    int index = 0;
    juce::String label, shortLabel;
    int flags = 0;
    int arrangementType = 0;
};

// The plug-in's output pins, in order, as far as it describes them.
std::vector<PinProperties> outputPins (juce::AudioPluginInstance& instance);

// A speaker arrangement as effGetSpeakerArrangement hands it out.
struct SpeakerArrangement
{
    int type = 0;
    int numChannels = 0;
    std::vector<int> speakerTypes;   // one per channel
};

struct SpeakerArrangements
{
    bool reported = false;   // the plug-in answered the request
    SpeakerArrangement input, output;
};

SpeakerArrangements speakerArrangements (juce::AudioPluginInstance& instance);

// The bank chunk (effGetChunk / effSetChunk with index 0), which a JUCE
// plug-in fills from getStateInformation and hands to setStateInformation.
// Both throw HostError when the plug-in keeps no chunk.
juce::MemoryBlock getChunk (juce::AudioPluginInstance& instance);
void setChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk);
} // namespace Vst2Effect
