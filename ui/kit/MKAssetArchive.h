#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

// One entry's bytes held by the archive's cache. The block belongs to the
// archive: callers of getData never free it.
struct MKAssetBlob
{
    char* data = nullptr;
    int size = 0;   // bytes
};

// One row of the directory: name, absolute file position of the first data
// byte, and length in bytes, exactly as stored (not yet checked against the
// file).
struct MKAssetEntry
{
    char name[65] = {};   // the 64-byte field plus a NUL, so a field without one still ends
    std::int32_t offset = 0;
    std::int32_t size = 0;
};

// Read-only reader of the asset archive "appdata/Assets.tva": a header with
// the magic "tvar", the entry count n, 24 unused bytes, then n name fields of
// 64 bytes, n int32 offsets and n int32 sizes (little-endian); entry data
// lies anywhere after the header.
//
// The file is outside input. Everything in it is checked against the file's
// length before use:
// - no file, anything but a regular file (a folder, a named pipe, a device,
//   a socket), or a file that cannot be opened: closed, no entries;
// - shorter than 8 bytes, wrong magic, or shorter than the 32 + 72 n bytes
//   the count announces: open but empty (no entry is trusted);
// - an entry whose offset or size is negative or whose data reaches past the
//   end of the file, or whose size is 0: getData gives null with size 0;
// - a name field without a NUL in its 64 bytes matches no name (names have at
//   most 63 bytes, so a 64-byte lookup name never matches anything).
// Message thread only; no lock.
class MKAssetArchive
{
public:
    static constexpr std::uint32_t magic = 0x74766172;   // "tvar", bytes 72 61 76 74 on disk
    static constexpr int fixedHeaderSize = 32;
    static constexpr int nameFieldSize = 64;
    static constexpr int bytesPerEntry = 72;               // name field, offset, size
    static constexpr int cacheSlots = 101;

    MKAssetArchive();
    explicit MKAssetArchive (const juce::File& archiveFile);
    ~MKAssetArchive();

    // Opens the archive (closing any earlier one). Never fails loudly: a
    // missing or damaged file leaves the archive closed or empty.
    void open (const juce::File& archiveFile);

    // The data of the first entry of that name (exact bytes, case-sensitive),
    // with its length in size; null with size 0 when there is none. Valid until
    // releaseData of the same name or close.
    const void* getData (const char* name, int& size);

    // Drops the cached block of that name; nothing when it is not cached.
    void releaseData (const char* name);

    // Frees every cached block and the directory, closes the file.
    void close();

    bool isOpen() const noexcept                  { return stream != nullptr; }
    int getNumEntries() const noexcept            { return numEntries; }
    // The directory row at index (0 <= index < getNumEntries()); false otherwise.
    bool getEntry (int index, MKAssetEntry& entry) const;

    // For tests and diagnostics: entry reads from the file since open, and the
    // number of blocks in the cache.
    int getNumFileReads() const noexcept          { return numFileReads; }
    int getNumCachedBlocks() const noexcept       { return cache.size(); }

private:
    juce::HashMap<juce::String, MKAssetBlob> cache { cacheSlots };
    std::unique_ptr<juce::InputStream> stream;   // on a regular file
    std::unique_ptr<char[]> header;   // the first 32 + 72 n bytes exactly as stored; null without a directory
    int numEntries = 0;
    juce::int64 fileLength = 0;       // bytes, taken when opened
    int numFileReads = 0;

    const char* nameField (int index) const noexcept;
    std::int32_t offsetOf (int index) const noexcept;
    std::int32_t sizeOf (int index) const noexcept;
    void freeCache();

    JUCE_DECLARE_NON_COPYABLE (MKAssetArchive)
};

// The product folder: the common application-data folder (or
// TOVIMBRA_APPDATA_ROOT), its child "Merlokind", and that folder's child named
// after the product.
juce::File getAppDataFolder (const juce::String& productName);

// An existing file or folder below the product folder, walking relativePath's
// "/"-separated components; the empty juce::File when the product folder or
// any component does not exist. "" gives the product folder itself. Nothing
// is created.
juce::File resolveAppDataPath (const juce::String& productName, const juce::String& relativePath);

#include "ui/kit/MKAssetLoaders.h"
