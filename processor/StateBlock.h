// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PresetLibrary;

// The one serialised form of the instrument's settings: 31 little-endian
// float32 normalised values in parameter-table order, followed in host state
// (forPreset false), when a preset is current, by the int32 name hashes of the
// current bank and preset.
namespace StateBlock
{
constexpr int parameterBytes = 31 * 4;        // a preset's block
constexpr int hostStateWithPresetBytes = parameterBytes + 8;

// JUCE's String::hashCode as the state block stores it.
int nameHash (const juce::String& displayName);

// Appends the block to dest.
void write (const juce::AudioProcessor& processor, const PresetLibrary* library,
            juce::MemoryBlock& dest, bool forPreset);

// Reads what data holds; short data keeps the remaining parameters and
// silences the delay mix. Non-finite values leave the parameter at its default.
void read (juce::AudioProcessor& processor, PresetLibrary* library,
           const void* data, int size, bool forPreset);
} // namespace StateBlock
