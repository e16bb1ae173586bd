// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetFolders.h"

#include "presets/CommonAppData.h"
#include "presets/PresetFileFormat.h"
#include "presets/RegularFileStream.h"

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
    if (in->hasFailed() || read > PresetFileFormat::maximumFileSize)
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

// New content is built in ".tovimbra-" + eight hex digits + ".partial" beside
// its target: 26 bytes whatever the target's name, so that every legal name
// can be written; hidden, and never ending in the preset extension, so a
// left-over is never listed; a new random name for every write, created
// exclusively, so that two writers never share one.
constexpr const char* temporaryPrefix = ".tovimbra-";
constexpr const char* temporarySuffix = ".partial";
constexpr int temporaryDigits = 8;
constexpr int temporaryAttempts = 16;

// A write takes milliseconds: a temporary file this old is a crashed writer's.
const juce::RelativeTime staleTemporaryAge = juce::RelativeTime::days (1);

bool isTemporaryName (const juce::String& name)
{
    const juce::String prefix (temporaryPrefix), suffix (temporarySuffix);
    return name.length() == prefix.length() + temporaryDigits + suffix.length()
        && name.startsWith (prefix) && name.endsWith (suffix)
        && name.substring (prefix.length(), prefix.length() + temporaryDigits).containsOnly ("0123456789abcdef");
}

juce::File temporaryBeside (const juce::File& target, juce::Random& random)
{
    const auto digits = juce::String::toHexString ((juce::uint32) random.nextInt()).paddedLeft ('0', temporaryDigits);
    return target.getSiblingFile (temporaryPrefix + digits + temporarySuffix);
}

// Crashed writes must not pile up: their left-overs go once they are stale.
void removeStaleTemporaries (const juce::File& folder)
{
    const auto now = juce::Time::getCurrentTime();
    const auto wildcard = juce::String (temporaryPrefix) + "*" + temporarySuffix;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, wildcard, juce::File::findFiles))
        if (isTemporaryName (entry.getFile().getFileName()) && now - entry.getModificationTime() > staleTemporaryAge)
            entry.getFile().deleteFile();
}

enum class NewFile { written, failed, notCreated, nameTaken };

// Creates file, which must not exist yet, and writes data into it, flushed to disk.
NewFile writeNewFile (const juce::File& file, const juce::MemoryBlock& data)
{
   #if JUCE_WINDOWS
    if (file.exists())
        return NewFile::nameTaken;
    bool written = false;
    {
        juce::FileOutputStream out (file);
        if (! out.openedOk())
            return NewFile::notCreated;
        written = out.write (data.getData(), data.getSize());
        out.flush();
        written = written && out.getStatus().wasOk();
    }
    return written && file.getSize() == (juce::int64) data.getSize() ? NewFile::written : NewFile::failed;
   #else
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? NewFile::nameTaken : NewFile::notCreated;

    auto* bytes = static_cast<const char*> (data.getData());
    size_t left = data.getSize();
    bool ok = true;
    while (ok && left > 0)
    {
        const auto written = ::write (fd, bytes, left);
        if (written > 0)
        {
            bytes += written;
            left -= (size_t) written;
        }
        else if (written == 0 || errno != EINTR)
        {
            ok = false;   // a full disk or a size limit
        }
    }
    ok = ok && ::fsync (fd) == 0;
    ok = ::close (fd) == 0 && ok;
    return ok ? NewFile::written : NewFile::failed;
   #endif
}

// True with temporary holding the whole of data on disk. On false, temporary
// names the partial file to remove, or is empty when none was created.
bool writeTemporaryBeside (const juce::File& target, const juce::MemoryBlock& data, juce::File& temporary)
{
    juce::Random random;
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt)
    {
        temporary = temporaryBeside (target, random);
        const auto result = writeNewFile (temporary, data);
        if (result == NewFile::nameTaken)
            continue;
        if (result == NewFile::notCreated)
            break;
        return result == NewFile::written;
    }
    temporary = juce::File();
    return false;
}
} // namespace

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

    removeStaleTemporaries (target.getParentDirectory());

    // Only a complete new file replaces the old one.
    juce::File temporary;
    if (writeTemporaryBeside (target, data, temporary) && replaceWith (temporary, target))
        return true;

    if (temporary != juce::File())
        temporary.deleteFile();
    return false;
}
