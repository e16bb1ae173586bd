// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers that lay out preset folders and files for the preset and
// processor tests.

#include "presets/PresetFileFormat.h"
#include "presets/PresetLibrary.h"
#include "processor/ParameterTable.h"

#include "NamedPipes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstring>
#include <memory>

namespace presetfixtures
{

using Values = std::array<float, tovimbra::parameterCount>;

inline Values defaults()
{
    Values v {};
    for (int i = 0; i < tovimbra::parameterCount; ++i)
        v[(size_t) i] = tovimbra::parameterTable[i].defaultValue;
    return v;
}

// Every value distinct and inside 0..1, so a mix-up of two indices shows.
inline Values distinctValues (float offset = 0.0f)
{
    Values v {};
    for (int i = 0; i < tovimbra::parameterCount; ++i)
        v[(size_t) i] = offset + 0.01f + 0.03f * (float) i;
    return v;
}

inline juce::MemoryBlock stateBlock (const Values& values)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    for (float v : values)
        out.writeFloat (v);
    out.flush();
    return block;
}

inline juce::MemoryBlock presetFile (const Values& values)
{
    auto block = stateBlock (values);
    PresetFileFormat::addHeader (block);
    return block;
}

inline void writeBytes (const juce::File& file, const juce::MemoryBlock& data)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data.getData(), data.getSize());
}

inline void writeBytes (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
}

// product / "Factory Presets" / bankFolder / fileName (with the extension).
inline juce::File factoryPreset (const juce::File& product, const juce::String& bankFolder,
                                 const juce::String& fileStem, const Values& values)
{
    auto file = product.getChildFile ("Factory Presets").getChildFile (bankFolder)
                       .getChildFile (fileStem + ".tovimbrapreset");
    writeBytes (file, presetFile (values));
    return file;
}

inline juce::File userPreset (const juce::File& product, const juce::String& name, const Values& values)
{
    auto file = product.getChildFile ("User Presets").getChildFile (name + ".tovimbrapreset");
    writeBytes (file, presetFile (values));
    return file;
}

inline Values readValues (const juce::MemoryBlock& block, size_t offset = 0)
{
    Values v {};
    for (size_t i = 0; i < v.size(); ++i)
    {
        const auto word = juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset + 4 * i);
        std::memcpy (&v[i], &word, 4);
    }
    return v;
}

// Every file below folder with its content, for "nothing else changed" checks.
inline juce::StringPairArray snapshot (const juce::File& folder)
{
    juce::StringPairArray files;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto& f = entry.getFile();
        juce::MemoryBlock data;
        if (! f.isDirectory())
            f.loadFileAsData (data);
        files.set (f.getFullPathName(), f.isDirectory() ? juce::String ("<dir>")
                                                         : juce::String::toHexString (data.getData(), (int) data.getSize()));
    }
    return files;
}

// A library as the processor builds it.
inline std::unique_ptr<PresetLibrary> makeLibrary()
{
    return std::make_unique<PresetLibrary> ("tovimbrapreset", 124, "group.merlokind.tovimbra",
                                            "Factory Presets", "User Presets");
}

// "bank:index:name", with a leading "!" when not valid: one string to compare.
inline juce::String where (const PresetInfo& p)
{
    return juce::String (p.valid ? "" : "!") + juce::String (p.bankIndex) + ":" + juce::String (p.index) + ":" + p.name;
}

#if ! JUCE_WINDOWS
using ::finishesWithoutAWriter;
using ::makeFifo;
#endif

} // namespace presetfixtures
