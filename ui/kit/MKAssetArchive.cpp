#include "ui/kit/MKAssetArchive.h"

#include "presets/CommonAppData.h"
#include "presets/RegularFileStream.h"

#include <cstring>
#include <new>

namespace
{
std::uint32_t readUInt32LE (const char* bytes) noexcept
{
    std::uint32_t v;
    std::memcpy (&v, bytes, sizeof v);
    return juce::ByteOrder::swapIfBigEndian (v);
}

std::int32_t readInt32LE (const char* bytes) noexcept
{
    return static_cast<std::int32_t> (readUInt32LE (bytes));
}

// The cache key keeps every byte of the name: one character per byte, so two
// different byte strings never share a key, whatever their encoding.
juce::String cacheKey (const char* name, std::size_t length)
{
    juce::String key;
    key.preallocateBytes (length * 2);
    for (std::size_t i = 0; i < length; ++i)
        key += static_cast<juce::juce_wchar> (static_cast<unsigned char> (name[i]));
    return key;
}

// Length of a lookup name, or -1 when it cannot name an entry (null, or no
// NUL within the first 64 bytes).
int lookupLength (const char* name) noexcept
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < MKAssetArchive::nameFieldSize; ++i)
        if (name[i] == 0)
            return i;
    return -1;
}
} // namespace

MKAssetArchive::MKAssetArchive() = default;

MKAssetArchive::MKAssetArchive (const juce::File& archiveFile)
{
    open (archiveFile);
}

MKAssetArchive::~MKAssetArchive()
{
    close();
}

void MKAssetArchive::open (const juce::File& archiveFile)
{
    close();

    // Regular files only, opened without waiting: a named pipe at the
    // archive's place would otherwise hold the host's message thread for good.
    stream = openRegularFile (archiveFile);
    if (stream == nullptr)
        return;

    fileLength = juce::jmax ((juce::int64) 0, stream->getTotalLength());

    char start[8];
    if (stream->read (start, sizeof start) != (int) sizeof start || readUInt32LE (start) != magic)
        return;

    // The header size in 64 bits: a hostile count must not wrap, and must not
    // make us allocate more than the file holds.
    const std::uint64_t count = readUInt32LE (start + 4);
    const std::uint64_t headerSize = (std::uint64_t) fixedHeaderSize + (std::uint64_t) bytesPerEntry * count;
    if (headerSize >= ((std::uint64_t) 1 << 31) || headerSize > (std::uint64_t) fileLength)
        return;

    std::unique_ptr<char[]> block (new (std::nothrow) char[(std::size_t) headerSize]);
    if (block == nullptr || ! stream->setPosition (0)
        || stream->read (block.get(), (int) headerSize) != (int) headerSize)
        return;

    header = std::move (block);
    numEntries = (int) count;
}

const char* MKAssetArchive::nameField (int index) const noexcept
{
    return header.get() + fixedHeaderSize + (std::size_t) nameFieldSize * (std::size_t) index;
}

std::int32_t MKAssetArchive::offsetOf (int index) const noexcept
{
    const std::size_t offsets = fixedHeaderSize + (std::size_t) nameFieldSize * (std::size_t) numEntries;
    return readInt32LE (header.get() + offsets + 4 * (std::size_t) index);
}

std::int32_t MKAssetArchive::sizeOf (int index) const noexcept
{
    const std::size_t sizes = fixedHeaderSize + (std::size_t) (nameFieldSize + 4) * (std::size_t) numEntries;
    return readInt32LE (header.get() + sizes + 4 * (std::size_t) index);
}

bool MKAssetArchive::getEntry (int index, MKAssetEntry& entry) const
{
    if (header == nullptr || index < 0 || index >= numEntries)
        return false;
    std::memcpy (entry.name, nameField (index), nameFieldSize);
    entry.name[nameFieldSize] = 0;
    entry.offset = offsetOf (index);
    entry.size = sizeOf (index);
    return true;
}

const void* MKAssetArchive::getData (const char* name, int& size)
{
    size = 0;
    const int length = lookupLength (name);
    if (length < 0)
        return nullptr;

    const juce::String key = cacheKey (name, (std::size_t) length);
    if (cache.contains (key))
    {
        const MKAssetBlob blob = cache[key];
        size = blob.size;
        return blob.data;
    }

    if (header == nullptr)
        return nullptr;

    for (int i = 0; i < numEntries; ++i)
    {
        // Up to and including the lookup name's NUL, never past the field.
        if (std::memcmp (nameField (i), name, (std::size_t) length + 1) != 0)
            continue;

        // First match wins, usable or not: later duplicates are never reached.
        const juce::int64 offset = offsetOf (i);
        const juce::int64 length64 = sizeOf (i);
        if (offset < 0 || length64 <= 0 || offset > fileLength || length64 > fileLength - offset)
            return nullptr;

        const int entrySize = (int) length64;
        const std::size_t blockSize = (std::size_t) length64;
        std::unique_ptr<char[]> block (new (std::nothrow) char[blockSize]);
        if (block == nullptr || ! stream->setPosition (offset))
            return nullptr;

        ++numFileReads;
        if (stream->read (block.get(), entrySize) != entrySize)
            return nullptr;   // the file shrank since it was opened

        MKAssetBlob blob;
        blob.data = block.release();
        blob.size = entrySize;
        cache.set (key, blob);
        size = entrySize;
        return blob.data;
    }
    return nullptr;
}

void MKAssetArchive::releaseData (const char* name)
{
    const int length = lookupLength (name);
    if (length < 0)
        return;

    const juce::String key = cacheKey (name, (std::size_t) length);
    if (! cache.contains (key))
        return;

    delete[] cache[key].data;
    cache.remove (key);
}

void MKAssetArchive::freeCache()
{
    for (juce::HashMap<juce::String, MKAssetBlob>::Iterator it (cache); it.next();)
        delete[] it.getValue().data;
    cache.clear();
}

void MKAssetArchive::close()
{
    freeCache();
    header.reset();
    stream.reset();
    numEntries = 0;
    fileLength = 0;
    numFileReads = 0;
}

juce::File getAppDataFolder (const juce::String& productName)
{
    return productFolder (productName);
}

juce::File resolveAppDataPath (const juce::String& productName, const juce::String& relativePath)
{
    const juce::File base = getAppDataFolder (productName);
    if (base.getFullPathName().isEmpty() || ! base.exists())
        return {};

    juce::StringArray tokens;
    tokens.addTokens (relativePath, "/", "");
    if (tokens.isEmpty())
        return base;

    juce::File current = base;
    for (const auto& token : tokens)
    {
        current = current.getChildFile (token);
        if (current.getFullPathName().isEmpty() || ! current.exists())
            return {};
    }
    return current;
}
