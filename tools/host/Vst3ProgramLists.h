#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The program lists a hosted VST3 component publishes through its unit
// information. JUCE's host counts programs only when the plug-in also has a
// program-change parameter, which a plug-in with one program does not.
struct Vst3ProgramList
{
    juce::String name;
    int programCount = 0;
};

// Empty when the instance is no VST3 or publishes no unit information.
std::vector<Vst3ProgramList> readVst3ProgramLists (juce::AudioPluginInstance& instance);
