// SPDX-License-Identifier: GPL-3.0-or-later
#include "processor/StateBlock.h"

#include "presets/PresetLibrary.h"
#include "processor/ParameterTable.h"

#include <cmath>
#include <cstring>

namespace StateBlock
{

int nameHash (const juce::String& displayName)
{
    return displayName.hashCode();
}

void write (const juce::AudioProcessor& processor, const PresetLibrary* library,
            juce::MemoryBlock& dest, bool forPreset)
{
    const auto& parameters = processor.getParameters();
    juce::MemoryOutputStream out (dest, true);

    for (int i = 0; i < tovimbra::parameterCount; ++i)
        out.writeFloat (parameters[i]->getValue());   // little-endian

    if (forPreset || library == nullptr)
        return;

    // The current preset and the bank list must come from one moment: another
    // thread may be selecting or rescanning.
    const juce::ScopedLock sl (library->getLock());
    const PresetInfo current = library->currentPreset();
    if (! current.valid)
        return;

    juce::String bankName;   // an index outside the banks hashes as the empty name
    const auto banks = library->banks();
    if (juce::isPositiveAndBelow (current.bankIndex, banks.size()))
        bankName = banks.getReference (current.bankIndex).displayName;

    out.writeInt (nameHash (bankName));
    out.writeInt (nameHash (current.name));
}

void read (juce::AudioProcessor& processor, PresetLibrary* library,
           const void* data, int size, bool forPreset)
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    size_t remaining = (bytes != nullptr && size > 0) ? (size_t) size : 0;
    size_t position = 0;

    // Four bytes little-endian, or 0 when fewer remain (those are consumed).
    auto readWord = [&] (uint32_t& word)
    {
        word = 0;
        if (remaining >= 4)
        {
            word = juce::ByteOrder::littleEndianInt (bytes + position);
            position += 4;
            remaining -= 4;
        }
        else
        {
            position += remaining;
            remaining = 0;
        }
    };

    const auto& parameters = processor.getParameters();
    bool shortBlock = false;

    for (int i = 0; i < tovimbra::parameterCount; ++i)
    {
        if (remaining == 0)
        {
            shortBlock = true;
            continue;
        }

        uint32_t word;
        readWord (word);
        float v;
        std::memcpy (&v, &word, sizeof v);

        // JUCE's clamp lets NaN through; a non-finite value keeps the default.
        if (! std::isfinite (v))
            v = tovimbra::parameterTable[i].defaultValue;

        // Listeners (the host among them) hear the value the parameter holds
        // after its clamp, never an out-of-range one.
        parameters[i]->setValue (v);
        parameters[i]->sendValueChangedMessageToListeners (parameters[i]->getValue());
    }

    if (shortBlock)
    {
        auto* mix = parameters[tovimbra::delayMix];
        mix->setValue (0.0f);
        mix->sendValueChangedMessageToListeners (0.0f);
    }

    if (! forPreset && remaining > 0 && library != nullptr)
    {
        uint32_t bankHash, presetHash;
        readWord (bankHash);
        readWord (presetHash);

        // One step for other threads: nobody selects between the failed
        // lookup and the clearing of the valid flag.
        const juce::ScopedLock sl (library->getLock());
        if (! library->selectPresetByHash ((int) bankHash, (int) presetHash))
            library->markCurrentPresetInvalid();
    }
}

} // namespace StateBlock
