#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A C++ source holding data as byte arrays, with the table PMCompiledData
// (ui/browser/PMCompiledData.h) looks names up in.
struct BinarySourceEntry
{
    std::string name;
    std::vector<std::uint8_t> data;
};

std::string makeBinarySource (const std::vector<BinarySourceEntry>& entries);
