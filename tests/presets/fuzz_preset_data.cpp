// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes through the preset test and header removal, as an imported
// file reaches them, judged by the format's rule written out byte by byte
// here: whatever is accepted must be the exact state block, and adding the
// header back must give the format's header and a block accepted again.

#include "presets/PresetFileFormat.h"
#include "presets/PresetLibrary.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

void check (bool condition)
{
    if (! condition)
        std::abort();
}

// The header's first twelve bytes on disk: "Merk" and "R4ym" as little-endian
// words, then the version 0x01000000.
const uint8_t headerStart[12] = { 0x6B, 0x72, 0x65, 0x4D, 0x6D, 0x79, 0x34, 0x52, 0x00, 0x00, 0x00, 0x01 };

uint32_t lengthWord (const uint8_t* header)
{
    return (uint32_t) header[12] | (uint32_t) header[13] << 8 | (uint32_t) header[14] << 16 | (uint32_t) header[15] << 24;
}

// Where the state block starts, or -1 when the bytes are not a preset.
int expectedOffset (const uint8_t* data, size_t size, int rawPresetSize)
{
    if (size < 4 || size > (size_t) PresetFileFormat::maximumFileSize)
        return -1;
    if (std::memcmp (data, headerStart, 4) == 0)
        return size > 16 && std::memcmp (data + 4, headerStart + 4, 4) == 0 && lengthWord (data) == size ? 16 : -1;
    return rawPresetSize == -1 || size == (size_t) rawPresetSize ? 0 : -1;
}

void exercise (PresetLibrary& library, int rawPresetSize, const uint8_t* data, size_t size)
{
    const int offset = expectedOffset (data, size, rawPresetSize);
    check (PresetFileFormat::stateBlockOffset (data, (int64_t) size, rawPresetSize) == offset);
    std::unique_ptr<juce::MemoryBlock> state (library.validatePresetData (data, (int) size));

    check ((state != nullptr) == (offset >= 0));
    if (state == nullptr)
        return;

    check (state->getSize() == size - (size_t) offset);
    check (std::memcmp (state->getData(), data + offset, state->getSize()) == 0);

    auto headed = *state;
    library.addHeader (headed);
    const auto* bytes = static_cast<const uint8_t*> (headed.getData());
    check (headed.getSize() == state->getSize() + 16);
    check (std::memcmp (bytes, headerStart, 12) == 0 && lengthWord (bytes) == headed.getSize());
    check (std::memcmp (bytes + 16, state->getData(), state->getSize()) == 0);
    std::unique_ptr<juce::MemoryBlock> again (library.validatePresetData (headed.getData(), (int) headed.getSize()));
    check (again != nullptr && *again == *state);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // Built once: the libraries scan the (empty) product folder at construction.
    static PresetLibrary strict ("tovimbrapreset", 124, "group.merlokind.tovimbra", "Factory Presets", "User Presets");
    static PresetLibrary anySize ("tovimbrapreset", -1, "group.merlokind.tovimbra", "Factory Presets", "User Presets");

    exercise (strict, 124, data, size);
    exercise (anySize, -1, data, size);
    return 0;
}
