#pragma once

#include "PluginLoader.h"

// The plug-in's own state block, as its getStateInformation writes it, read
// from and written to a hosted instance. VST 2: the plug-in's state chunk
// itself. VST3: JUCE's host keeps the component state in an XML document, and
// JUCE's wrapper puts it behind a VST 2 compatible bank header and before its
// own private data; that framing is taken off here and put on again.
namespace PluginState
{
juce::MemoryBlock get (LoadedPlugin& plugin);

// Throws HostError when the plug-in refuses the block.
void set (LoadedPlugin& plugin, const juce::MemoryBlock& block);

// The plug-in's block inside a VST3 component state written by JUCE's VST3
// wrapper; data that carries none of the wrapper's framing is returned whole.
juce::MemoryBlock unwrapVst3ComponentState (const juce::MemoryBlock& componentState);
} // namespace PluginState
