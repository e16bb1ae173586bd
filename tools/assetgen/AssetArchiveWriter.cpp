/*
 * Packs named byte blobs into the archive layout. build first checks every name and adds up the
 * total size. It then lays down a zero-filled header and appends each item's data, writing that
 * item's offset and size into the directory as it goes. putUInt32 and getUInt32 write and read the
 * little-endian 32-bit fields with a bounds check. writeFile stores the finished bytes in a
 * temporary file and renames it onto the target.
 */
#include "tools/assetgen/AssetArchiveWriter.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace assetarchive
{
void putUInt32 (std::vector<std::uint8_t>& bytes, std::size_t position, std::uint32_t value)
{
    if (position + 4 > bytes.size())
        throw std::out_of_range ("archive field past the end");
    for (int i = 0; i < 4; ++i)
        bytes[position + (std::size_t) i] = (std::uint8_t) (value >> (8 * i));
}

std::uint32_t getUInt32 (const std::vector<std::uint8_t>& bytes, std::size_t position)
{
    if (position + 4 > bytes.size())
        throw std::out_of_range ("archive field past the end");
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= (std::uint32_t) bytes[position + (std::size_t) i] << (8 * i);
    return value;
}

std::vector<std::uint8_t> build (const std::vector<Item>& items)
{
    const std::size_t count = items.size();
    // The total starts at the header size, so the limit covers the header plus all the data.
    std::uint64_t total = headerSize (count);
    for (const auto& item : items)
    {
        // A name of at most 63 bytes leaves at least one zero byte in its 64-byte field. An
        // embedded NUL would cut the name short for a reader.
        if (item.name.empty() || item.name.size() > maxNameLength || item.name.find ('\0') != std::string::npos)
            throw std::invalid_argument ("asset name does not fit its 64-byte field: \"" + item.name + "\"");
        total += item.data.size();
    }
    // 0x7fffffff is the largest offset an int32 can hold.
    if (total > 0x7fffffffu)
        throw std::length_error ("asset archive larger than 2 GiB");

    // Zero-filling keeps the unused name bytes and the 24 reserved header bytes at zero.
    std::vector<std::uint8_t> bytes (headerSize (count), 0);
    putUInt32 (bytes, 0, magic);
    putUInt32 (bytes, 4, (std::uint32_t) count);

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto& item = items[i];
        std::memcpy (bytes.data() + namePosition (i), item.name.data(), item.name.size());
        // The offset is the vector's length before this item's data is appended. With two items
        // the header is 32 + 144 = 176, so the first item starts at 176 and the second at 176 plus
        // the first item's size.
        putUInt32 (bytes, offsetPosition (count, i), (std::uint32_t) bytes.size());
        putUInt32 (bytes, sizePosition (count, i), (std::uint32_t) item.data.size());
        bytes.insert (bytes.end(), item.data.begin(), item.data.end());
    }
    return bytes;
}

bool writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const std::string temporary = path + ".partial";
    std::FILE* file = std::fopen (temporary.c_str(), "wb");
    if (file == nullptr)
    {
        error = "cannot create " + temporary;
        return false;
    }
    // An empty vector counts as written without calling fwrite.
    const bool written = bytes.empty() || std::fwrite (bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close result is checked separately, because buffered data can fail to flush on close.
    const bool closed = std::fclose (file) == 0;
    // The rename runs only after both the write and the close succeed. On any failure the partial
    // file is removed.
    if (! written || ! closed || std::rename (temporary.c_str(), path.c_str()) != 0)
    {
        std::remove (temporary.c_str());
        error = "cannot write " + path;
        return false;
    }
    return true;
}
} // namespace assetarchive
