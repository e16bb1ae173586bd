// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetFileFormat.h"

namespace PresetFileFormat
{

// Returns headerSize when the bytes carry a valid header, 0 for an accepted bare state block, and
// -1 otherwise.
int stateBlockOffset (const void* data, int64_t size, int rawPresetSize)
{
    // Anything shorter than one word is rejected before word (0) reads four bytes, and anything
    // over the bound is rejected without being looked at.
    if (data == nullptr || size < 4 || size > maximumFileSize)
        return -1;

    const auto* bytes = static_cast<const uint8_t*> (data);
    auto word = [bytes] (int i) { return juce::ByteOrder::littleEndianInt (bytes + 4 * i); };

    // A matching first word commits to the header path, so a file with that word but a wrong
    // plug-in code or length is rejected rather than read as a bare block.
    if (word (0) == manufacturerCode)
    {
        // The version word never decides.
        if (size > headerSize && word (1) == pluginCode && (int64_t) word (3) == size)
            return headerSize;
        return -1;
    }

    return (rawPresetSize == -1 || size == rawPresetSize) ? 0 : -1;
}

bool removeHeader (juce::MemoryBlock& block, int rawPresetSize)
{
    const int offset = stateBlockOffset (block.getData(), (int64_t) block.getSize(), rawPresetSize);
    if (offset < 0)
        return false;
    // Offset 0 is a bare block, which is already the state block.
    if (offset > 0)
        block.removeSection (0, (size_t) offset);
    return true;
}

void addHeader (juce::MemoryBlock& block, uint32_t version)
{
    const auto total = (uint32_t) (block.getSize() + headerSize);
    uint8_t header[headerSize];
    const uint32_t words[4] = { manufacturerCode, pluginCode, version, total };
    for (int i = 0; i < 4; ++i)
    {
        // The words are stored little-endian whatever the host's byte order, matching what
        // stateBlockOffset reads.
        const uint32_t w = juce::ByteOrder::swapIfBigEndian (words[i]);
        std::memcpy (header + 4 * i, &w, 4);
    }
    block.insert (header, headerSize, 0);
}

} // namespace PresetFileFormat
