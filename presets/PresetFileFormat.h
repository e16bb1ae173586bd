// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// A preset file: a 16-byte header of four little-endian words (maker code,
// plug-in code, version, total length) followed by a state block. A bare state
// block of the processor's raw preset size is accepted as well.
namespace PresetFileFormat
{
constexpr uint32_t manufacturerCode = 0x4D65726B;   // "Merk"
constexpr uint32_t pluginCode = 0x5234796D;         // "R4ym"
constexpr uint32_t formatVersion = 0x01000000;
constexpr int headerSize = 16;

// Nothing we write comes near this (140 bytes); it leaves room for longer
// state blocks while keeping a hostile file from being read into memory whole.
constexpr int64_t maximumFileSize = 64 * 1024;

// The preset test. Returns the offset of the state block in data (headerSize
// or 0), or -1 when the bytes are not a preset. rawPresetSize -1 accepts a
// headerless block of any size.
int stateBlockOffset (const void* data, int64_t size, int rawPresetSize);

// Turns an accepted block into its state block alone; false (block untouched)
// when the block is not a preset.
bool removeHeader (juce::MemoryBlock& block, int rawPresetSize);

// Prepends the header in place; the length word counts the header.
void addHeader (juce::MemoryBlock& block, uint32_t version = formatVersion);
} // namespace PresetFileFormat
