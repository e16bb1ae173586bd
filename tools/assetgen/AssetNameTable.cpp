/*
 * Parses the entry table one line at a time. Each non-blank line that is not a comment is trimmed,
 * split on "|" into trimmed fields, and checked by its kind and field count. Its name is then
 * checked for length and for uniqueness against every earlier name. The first error stops parsing
 * and returns an empty vector with the line number in the message. read loads the whole file,
 * parses it, and prefixes the path to any parse error.
 */
#include "tools/assetgen/AssetNameTable.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assetnames
{
namespace
{
std::string trim (const std::string& s)
{
    // Only spaces, tabs and carriage returns are trimmed, so files with CRLF line endings parse.
    const auto first = s.find_first_not_of (" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of (" \t\r");
    return s.substr (first, last - first + 1);
}

std::vector<std::string> split (const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in (line);
    // A trailing "|" adds no empty field, but "a||b" gives an empty middle field that the checks
    // below reject.
    while (std::getline (in, field, '|'))
        fields.push_back (trim (field));
    return fields;
}

bool parsePixels (const std::string& text, int& value)
{
    // Allowing only up to four plain digits rejects signs and keeps stoi from overflowing. "0"
    // passes this test but fails the range check below.
    if (text.empty() || text.size() > 4 || text.find_first_not_of ("0123456789") != std::string::npos)
        return false;
    value = std::stoi (text);
    return value > 0 && value <= 4096;
}
} // namespace

std::vector<Entry> parse (const std::string& text, std::string& error)
{
    std::vector<Entry> entries;
    std::set<std::string> names;
    std::istringstream in (text);
    std::string line;
    int lineNumber = 0;

    auto fail = [&] (const std::string& why) {
        error = "line " + std::to_string (lineNumber) + ": " + why;
        return std::vector<Entry>();
    };

    while (std::getline (in, line))
    {
        ++lineNumber;
        const std::string content = trim (line);
        if (content.empty() || content[0] == '#')
            continue;

        const auto fields = split (content);
        Entry entry;
        // fields always has at least one element, because content is non-empty here.
        if (fields[0] == "image" && fields.size() == 4)
        {
            entry.kind = Entry::Kind::image;
            if (! parsePixels (fields[2], entry.width) || ! parsePixels (fields[3], entry.height))
                return fail ("image size must be 1..4096 pixels");
        }
        else if (fields[0] == "font" && fields.size() == 5)
        {
            entry.kind = Entry::Kind::font;
            entry.fontSource = fields[2];
            entry.family = fields[3];
            entry.style = fields[4];
            if (entry.fontSource.empty() || entry.family.empty() || entry.style.empty())
                return fail ("font needs a source, a family and a style");
        }
        else
        {
            return fail ("expected \"image | name | width | height\" or \"font | name | source | family | style\"");
        }

        entry.name = fields[1];
        // The 63-byte limit matches the archive's name field, which keeps one zero byte.
        if (entry.name.empty() || entry.name.size() > 63)
            return fail ("a name has 1..63 bytes");
        if (! names.insert (entry.name).second)
            return fail ("duplicate name " + entry.name);
        entries.push_back (entry);
    }

    // A table with no entries is also an error. Callers detect it by the empty result.
    if (entries.empty())
        error = "no entries";
    return entries;
}

std::vector<Entry> read (const std::string& path, std::string& error)
{
    std::ifstream file (path, std::ios::binary);
    if (! file)
    {
        error = "cannot read " + path;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto entries = parse (text.str(), error);
    // On success error is left untouched. When the open fails, the message above already names the
    // path.
    if (entries.empty())
        error = path + ": " + error;
    return entries;
}
} // namespace assetnames
