// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetFolders.h"

#include "presets/CommonAppData.h"
#include "presets/PresetFileFormat.h"
#include "presets/RegularFileStream.h"

#include <cstdio>

PresetFolders::PresetFolders (const juce::String& productNameToUse, const juce::String& groupIdentifierToUse)
    : groupIdentifier (groupIdentifierToUse),
      base (productFolder (productNameToUse)),
      userRoot (base),
      factoryRoot (base),
      productName (productNameToUse)
{
}

bool PresetFolders::find (const juce::File& root, const juce::String& relativePath, juce::File& out)
{
    out = root.getChildFile (relativePath);
    return out.getFullPathName().isNotEmpty() && out.exists();
}

bool PresetFolders::findInUserBase (const juce::String& relativePath, juce::File& out) const
{
    return find (userRoot, relativePath, out);
}

bool PresetFolders::findInFactoryBase (const juce::String& relativePath, juce::File& out) const
{
    return find (factoryRoot, relativePath, out);
}

std::unique_ptr<juce::MemoryBlock> PresetFolders::readFile (const juce::String& path) const
{
    juce::File file;
    if (! findInUserBase (path, file))
        return nullptr;
    return readRegularFile (file);
}

std::unique_ptr<juce::MemoryBlock> PresetFolders::readRegularFile (const juce::File& file)
{
    // Regular files only: a named pipe left among the presets would wait for a
    // writer, and a device may never end.
    auto in = openRegularFile (file);
    if (in == nullptr)
        return nullptr;

    // Judge the size before reading, and read at most one byte past the bound,
    // so that a huge or growing file is never pulled into memory whole.
    const juce::int64 length = in->getTotalLength();
    if (length < 0 || length > PresetFileFormat::maximumFileSize)
        return nullptr;

    auto block = std::make_unique<juce::MemoryBlock> ((size_t) PresetFileFormat::maximumFileSize + 1);
    const int read = in->read (block->getData(), (int) block->getSize());
    if (read < 0 || read > PresetFileFormat::maximumFileSize)
        return nullptr;
    block->setSize ((size_t) read);
    return block;
}

juce::Array<juce::File> PresetFolders::listFolder (const juce::File& folder, const juce::String& wildcard, Kind kind) const
{
    if (! folder.isDirectory())
        return {};

    const int whatToFind = kind == foldersOnly ? juce::File::findDirectories : juce::File::findFiles;
    auto entries = folder.findChildFiles (whatToFind, false, wildcard);

    // Full paths compared ignoring case: within one folder, names compared
    // character by character after upper-casing (10_ before 2_, AB before A_B).
    std::sort (entries.begin(), entries.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
    return entries;
}

namespace
{
// Moves source over target in one step, so that target is always either the
// old or the new file. JUCE's replaceFileIn falls back to copying in place.
bool replaceWith (const juce::File& source, const juce::File& target)
{
   #if JUCE_WINDOWS
    return source.replaceFileIn (target);
   #else
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
   #endif
}
} // namespace

juce::File PresetFolders::temporaryFileFor (const juce::File& target)
{
    // Hidden, and not ending in the preset extension, so that a left-over from
    // a crash is never listed as a preset.
    return target.getSiblingFile ("." + target.getFileName() + ".partial");
}

bool PresetFolders::writeFileCreatingFolders (const juce::String& relativeFolderPath, const juce::String& fileName,
                                              const juce::MemoryBlock& data) const
{
    // Nothing to write must never remove what is there.
    if (data.isEmpty())
        return false;

    juce::StringArray components;
    components.addTokens (relativeFolderPath, "/", "");

    juce::File folder = userRoot;
    for (const auto& component : components)
    {
        folder = folder.getChildFile (component);
        if (folder.exists() && ! folder.isDirectory())
        {
            std::fputs ("Invalid path (pathname is file)\n", stdout);
            std::fflush (stdout);
            return false;
        }
        if (! folder.exists())
            folder.createDirectory();
    }

    // The file must land directly in that folder: no separators, no "..".
    const juce::File target = folder.getChildFile (fileName);
    if (fileName.isEmpty() || target.getParentDirectory() != folder || target.getFileName() != fileName)
        return false;
    return replaceFileWith (target, data);
}

bool PresetFolders::replaceFileWith (const juce::File& target, const juce::MemoryBlock& data)
{
    if (data.isEmpty() || target.getFullPathName().isEmpty() || target.isDirectory())
        return false;

    const juce::File temporary = temporaryFileFor (target);
    if (temporary.isDirectory() || ! temporary.deleteFile())
        return false;

    bool written = false;
    {
        juce::FileOutputStream out (temporary);
        if (out.openedOk())
        {
            written = out.write (data.getData(), data.getSize());
            out.flush();   // also syncs to disk
            written = written && out.getStatus().wasOk();
        }
    }

    // Only a complete new file replaces the old one.
    if (written && temporary.getSize() == (juce::int64) data.getSize() && replaceWith (temporary, target))
        return true;

    temporary.deleteFile();
    return false;
}
