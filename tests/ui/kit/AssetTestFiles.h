#pragma once

#include "UniqueTempFolder.h"

// Helpers for the asset archive tests: files in a temporary folder, small
// PNG files made byte by byte (so that damaged ones can be made on purpose),
// and archives built with the project's writer.

#include "tools/assetgen/AssetArchiveWriter.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assettest
{
using Bytes = std::vector<std::uint8_t>;

inline Bytes bytesOf (const std::string& text) { return { text.begin(), text.end() }; }

inline Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const std::uint8_t*> (block.getData());
    return { data, data + block.getSize() };
}

// A temporary folder that is removed with the object.
class TempFolder
{
public:
    TempFolder()
        : folder (makeUniqueTempFolder ("tovimbra-assets-"))
    {
    }
    ~TempFolder() { folder.deleteRecursively(); }

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    juce::File write (const juce::String& name, const Bytes& bytes) const
    {
        const auto file = folder.getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        if (bytes.empty())
            file.create();   // replaceWithData would leave no file at all
        else
            file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};

inline std::uint32_t crc32 (const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

inline void putBigEndian (Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back ((std::uint8_t) (v >> shift));
}

inline void appendChunk (Bytes& png, const char* type, const Bytes& body)
{
    putBigEndian (png, (std::uint32_t) body.size());
    Bytes typed (type, type + 4);
    typed.insert (typed.end(), body.begin(), body.end());
    png.insert (png.end(), typed.begin(), typed.end());
    putBigEndian (png, crc32 (typed.data(), typed.size()));
}

inline Bytes zlibCompress (const Bytes& raw)
{
    juce::MemoryOutputStream out;
    {
        juce::GZIPCompressorOutputStream zlib (out, 9);
        zlib.write (raw.data(), raw.size());
    }
    const auto* data = static_cast<const std::uint8_t*> (out.getData());
    return { data, data + out.getDataSize() };
}

// A PNG with the given header fields and already filtered scanlines (each row
// starting with its filter byte). The header need not match the data.
inline Bytes makePng (std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
                      const Bytes& scanlines, const Bytes& palette = {})
{
    Bytes png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    Bytes ihdr;
    putBigEndian (ihdr, width);
    putBigEndian (ihdr, height);
    ihdr.insert (ihdr.end(), { bitDepth, colourType, 0, 0, 0 });
    appendChunk (png, "IHDR", ihdr);
    if (! palette.empty())
        appendChunk (png, "PLTE", palette);
    appendChunk (png, "IDAT", zlibCompress (scanlines));
    appendChunk (png, "IEND", {});
    return png;
}

// An RGBA picture of width x height whose pixel (x, y) is pixel (x, y).
template <typename PixelFunction>
Bytes makeRgbaPng (int width, int height, PixelFunction pixel)
{
    Bytes rows;
    for (int y = 0; y < height; ++y)
    {
        rows.push_back (0);
        for (int x = 0; x < width; ++x)
        {
            const juce::Colour c = pixel (x, y);
            rows.insert (rows.end(), { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() });
        }
    }
    return makePng ((std::uint32_t) width, (std::uint32_t) height, 8, 6, rows);
}

inline Bytes archiveOf (const std::vector<assetarchive::Item>& items) { return assetarchive::build (items); }
} // namespace assettest
