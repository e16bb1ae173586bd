#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Writer of the asset archive format read by MKAssetArchive: a 32-byte fixed
// header (magic "tvar", entry count, 24 zero bytes), n name fields of 64
// bytes, n int32 offsets, n int32 sizes, all little-endian, then the entries'
// data in directory order. Plain C++, shared by the asset generator and the
// tests (which also use the layout helpers to damage archives on purpose).
namespace assetarchive
{
constexpr std::uint32_t magic = 0x74766172;
constexpr std::size_t fixedHeaderSize = 32;
constexpr std::size_t nameFieldSize = 64;
constexpr std::size_t maxNameLength = nameFieldSize - 1;

constexpr std::size_t headerSize (std::size_t count)                   { return fixedHeaderSize + 72 * count; }
constexpr std::size_t namePosition (std::size_t index)                 { return fixedHeaderSize + nameFieldSize * index; }
constexpr std::size_t offsetPosition (std::size_t count, std::size_t index) { return fixedHeaderSize + nameFieldSize * count + 4 * index; }
constexpr std::size_t sizePosition (std::size_t count, std::size_t index)   { return fixedHeaderSize + 68 * count + 4 * index; }

struct Item
{
    std::string name;                 // 1..63 bytes, no NUL
    std::vector<std::uint8_t> data;
};

// The archive's bytes. Throws std::invalid_argument for a name that does not
// fit its field, and std::length_error when the data would pass the 2 GiB that
// int32 offsets can reach.
std::vector<std::uint8_t> build (const std::vector<Item>& items);

void putUInt32 (std::vector<std::uint8_t>& bytes, std::size_t position, std::uint32_t value);
std::uint32_t getUInt32 (const std::vector<std::uint8_t>& bytes, std::size_t position);

// Writes bytes to path through a temporary file beside it, so that a failed
// run never leaves a half-written archive. False with a message on failure.
bool writeFile (const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
} // namespace assetarchive
