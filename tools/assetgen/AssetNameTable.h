#pragma once

#include <string>
#include <vector>

// The table of archive entries (ui/kit/asset-names.txt), read by the asset
// generator and by the tests. One entry a line, fields separated by "|":
//   image | name | width | height
//   font  | name | source below node_modules | family | style
// Blank lines and lines starting with "#" are skipped.
namespace assetnames
{
struct Entry
{
    enum class Kind { image, font };

    Kind kind = Kind::image;
    std::string name;
    int width = 0, height = 0;   // images: pixel size
    std::string fontSource;      // fonts: path below node_modules
    std::string family, style;   // fonts: what the typeface says of itself
};

// The entries in table order; empty with a message naming the line when the
// text is malformed (unknown kind, wrong field count, bad size, a name longer
// than 63 bytes, a duplicate name).
std::vector<Entry> parse (const std::string& text, std::string& error);
std::vector<Entry> read (const std::string& path, std::string& error);
} // namespace assetnames
