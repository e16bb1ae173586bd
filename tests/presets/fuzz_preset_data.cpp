// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes through the preset test and header removal, as an imported
// file reaches them: whatever is accepted must be the exact state block, and
// adding the header back must give a block that is accepted again.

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

void exercise (PresetLibrary& library, int rawPresetSize, const uint8_t* data, size_t size)
{
    const int offset = PresetFileFormat::stateBlockOffset (data, (int64_t) size, rawPresetSize);
    std::unique_ptr<juce::MemoryBlock> state (library.validatePresetData (data, (int) size));

    check ((state != nullptr) == (offset >= 0));
    if (state == nullptr)
        return;

    check (state->getSize() == size - (size_t) offset);
    check (std::memcmp (state->getData(), data + offset, state->getSize()) == 0);

    auto headed = *state;
    library.addHeader (headed);
    check (headed.getSize() == state->getSize() + 16);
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
