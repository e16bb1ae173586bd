// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetFolders.h"

#include "presets/CommonAppData.h"
#include "presets/PresetFileFormat.h"

#include <cerrno>
#include <cstdio>

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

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
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return nullptr;

   #if JUCE_WINDOWS
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return nullptr;

    // Judge the size before reading, and read at most one byte past the bound,
    // so that a huge or growing file is never pulled into memory whole.
    const juce::int64 length = in.getTotalLength();
    if (length < 0 || length > PresetFileFormat::maximumFileSize)
        return nullptr;

    auto block = std::make_unique<juce::MemoryBlock>();
    const auto read = in.readIntoMemoryBlock (*block, (ssize_t) PresetFileFormat::maximumFileSize + 1);
    if ((juce::int64) read > PresetFileFormat::maximumFileSize || in.getStatus().failed())
        return nullptr;
    return block;
   #else
    // Regular files only, judged on the opened file itself: opening a named
    // pipe left among the presets would wait for a writer, and a device may
    // never end. O_NONBLOCK keeps the open itself from waiting.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;

    struct stat info {};
    auto block = std::make_unique<juce::MemoryBlock>();
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode)
           && info.st_size >= 0 && info.st_size <= PresetFileFormat::maximumFileSize;

    // Read at most one byte past the bound, so that a file that grows meanwhile
    // is refused rather than pulled into memory whole.
    size_t total = 0;
    if (ok)
        block->setSize ((size_t) PresetFileFormat::maximumFileSize + 1);
    while (ok && total < block->getSize())
    {
        const auto got = ::read (fd, static_cast<char*> (block->getData()) + total, block->getSize() - total);
        if (got > 0)
            total += (size_t) got;
        else if (got == 0)
            break;
        else if (errno != EINTR)
            ok = false;
    }
    ::close (fd);

    if (! ok || total > (size_t) PresetFileFormat::maximumFileSize)
        return nullptr;
    block->setSize (total);
    return block;
   #endif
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
