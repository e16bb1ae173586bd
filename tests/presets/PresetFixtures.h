// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers that lay out preset folders and files for the preset and
// processor tests.

#include "presets/PresetFileFormat.h"
#include "presets/PresetLibrary.h"
#include "processor/ParameterTable.h"

#include "tests/support/NamedPipes.h"

#include <juce_core/juce_core.h>

#include <array>
#include <csignal>
#include <cstring>
#include <memory>

#if ! JUCE_WINDOWS
 #include <sys/resource.h>
#endif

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

// A preset name whose file name, the name and ".tovimbrapreset", is exactly
// fileNameBytes bytes of UTF-8: characters of characterBytes bytes each
// (1: a, 2: \u00e9, 3: \u20ac, 4: \U0001d11e), topped up with a.
inline juce::String nameForFileNameBytes (int fileNameBytes, int characterBytes)
{
    const juce::juce_wchar characters[] = { 'a', 0xe9, 0x20ac, 0x1d11e };
    const int nameBytes = fileNameBytes - (int) std::strlen (".tovimbrapreset");
    const auto wide = juce::String::charToString (characters[characterBytes - 1]);
    return juce::String::repeatedString (wide, nameBytes / characterBytes)
         + juce::String::repeatedString ("a", nameBytes % characterBytes);
}

// "bank:index:name", with a leading "!" when not valid: one string to compare.
inline juce::String where (const PresetInfo& p)
{
    return juce::String (p.valid ? "" : "!") + juce::String (p.bankIndex) + ":" + juce::String (p.index) + ":" + p.name;
}

#if ! JUCE_WINDOWS
using ::finishesWithoutAWriter;
using ::makeFifo;

// While it lives, no file this process writes can grow past two bytes, as on a
// full disk: a write stops part-way and reports the failure (the signal that
// would end the process is ignored). Keep it around the write under test only.
class FullDisk
{
public:
    FullDisk()
    {
        ::getrlimit (RLIMIT_FSIZE, &previous);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        auto limited = previous;
        limited.rlim_cur = 2;
        ::setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~FullDisk()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    FullDisk (const FullDisk&) = delete;
    FullDisk& operator= (const FullDisk&) = delete;

private:
    rlimit previous {};
    void (*previousHandler) (int) = SIG_DFL;
};
#endif

} // namespace presetfixtures
