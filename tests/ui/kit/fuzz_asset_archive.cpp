// libFuzzer target: arbitrary bytes opened as an asset archive, every entry
// then loaded as an image and as a font. Nothing may crash or read outside
// the file, however the header, directory, PNG or font data are damaged.

#include "ui/kit/MKAssetArchive.h"

#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace
{
// One scratch file per process, removed when the fuzzer exits.
struct ScratchFile
{
    juce::File file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tovimbra-fuzz-archive-" + juce::String ((int) ::getpid()) + ".tva");
    ~ScratchFile() { file.deleteFile(); }
};

bool writeAll (const juce::File& file, const std::uint8_t* data, std::size_t size)
{
    std::FILE* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb");
    if (out == nullptr)
        return false;
    const bool written = size == 0 || std::fwrite (data, 1, size, out) == size;
    return std::fclose (out) == 0 && written;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static ScratchFile scratch;
    if (! writeAll (scratch.file, data, size))
        return 0;

    MKAssetArchive archive (scratch.file);
    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        MKAssetEntry entry;
        if (! archive.getEntry (i, entry))
            __builtin_trap();

        const juce::Image image = loadImage (archive, entry.name);
        if (image.isValid() && (image.getWidth() > maxImageSide || image.getHeight() > maxImageSide))
            __builtin_trap();
        (void) loadFont (archive, entry.name);

        int entrySize = -1;
        const void* bytes = archive.getData (entry.name, entrySize);
        if ((bytes == nullptr) != (entrySize == 0) || entrySize > (int) size)
            __builtin_trap();
        archive.releaseData (entry.name);
    }

    // The loaders' guards on the raw bytes too.
    (void) decodeArchivePng (data, size);
    (void) isUsableFontData (data, size);
    return 0;
}
