// SPDX-License-Identifier: GPL-3.0-or-later
//
// presetgen: turns the factory preset table into preset files.
//
//   tovimbra_presetgen <table.tsv> <product folder>
//
// Checks the whole table first (header naming the parameter IDs in table
// order, 31 finite values in 0..1 per row, safe and unique names, LEADS/INIT
// equal to the defaults) and writes nothing when any check fails. Then
// replaces <product folder>/Factory Presets with one folder per bank holding
// one 140-byte .tovimbrapreset file per row, and creates an empty
// <product folder>/User Presets.

#include "processor/ParameterTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr uint32_t manufacturerCode = 0x4D65726B;   // "Merk"
constexpr uint32_t pluginCode = 0x5234796D;         // "R4ym"
constexpr uint32_t formatVersion = 0x01000000;
constexpr const char* extension = ".tovimbrapreset";

struct Row
{
    int line = 0;
    std::string bank, preset;
    float values[tovimbra::parameterCount] {};
};

struct Problems
{
    std::vector<std::string> messages;
    void add (int line, const std::string& text) { messages.push_back ("line " + std::to_string (line) + ": " + text); }
};

std::vector<std::string> split (const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in (line);
    while (std::getline (in, field, separator))
        fields.push_back (field);
    if (! line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

std::string upper (std::string s)
{
    std::transform (s.begin(), s.end(), s.begin(), [] (unsigned char c) { return (char) std::toupper (c); });
    return s;
}

// The name shown for a factory file or folder: without the ordering prefix
// up to the first "_" and without an extension (what follows the last ".").
std::string displayName (const std::string& name)
{
    const auto underscore = name.find ('_');
    std::string shown = underscore == std::string::npos ? std::string() : name.substr (underscore + 1);
    const auto dot = shown.rfind ('.');
    return dot == std::string::npos ? shown : shown.substr (0, dot);
}

// A preset row names its file without the extension; the library shows the
// file name, so a "." inside the preset name stays.
std::string shownPresetName (const std::string& preset)
{
    return displayName (preset + extension);
}

// A plain, portable file name with an ordering prefix: "<digits>_<name>",
// made of letters, digits, spaces and a few marks, not ending in a space or
// dot, and with something left to show.
std::string nameProblem (const std::string& name, const std::string& shown)
{
    if (name.empty() || name.size() > 100)
        return "name must have 1 to 100 characters";
    for (unsigned char c : name)
        if (! (std::isalnum (c) || c == ' ' || c == '_' || c == '-' || c == '.' || c == '(' || c == ')' || c == '&' || c == '+' || c == '\''))
            return "name may hold only letters, digits, spaces and _ - . ( ) & + '";
    size_t digits = 0;
    while (digits < name.size() && std::isdigit ((unsigned char) name[digits]))
        ++digits;
    if (digits == 0 || digits >= name.size() || name[digits] != '_')
        return "name must start with an ordering number and \"_\"";
    if (name.back() == ' ' || name.back() == '.' || name.front() == ' ')
        return "name must not start with a space or end with a space or dot";
    if (shown.empty() || shown.find_first_not_of (' ') == std::string::npos)
        return "name shows nothing after its ordering prefix";
    return {};
}

bool parseValue (const std::string& text, float& value)
{
    if (text.empty() || std::isspace ((unsigned char) text.front()))
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtof (text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

bool readTable (const std::string& path, std::vector<Row>& rows, Problems& problems)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
    {
        problems.add (0, "cannot open " + path);
        return false;
    }

    bool headerSeen = false;
    std::string line;
    for (int number = 1; std::getline (in, line); ++number)
    {
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;

        const auto fields = split (line, '\t');
        const size_t expected = 2 + tovimbra::parameterCount;

        if (! headerSeen)
        {
            headerSeen = true;
            bool ok = fields.size() == expected && fields[0] == "bank" && fields[1] == "preset";
            for (int i = 0; ok && i < tovimbra::parameterCount; ++i)
                ok = fields[(size_t) i + 2] == tovimbra::parameterTable[i].id;
            if (! ok)
                problems.add (number, "header must be bank, preset and the 31 parameter IDs in table order, tab-separated");
            continue;
        }

        if (fields.size() != expected)
        {
            problems.add (number, "expected " + std::to_string (expected) + " tab-separated fields, found " + std::to_string (fields.size()));
            continue;
        }

        Row row;
        row.line = number;
        row.bank = fields[0];
        row.preset = fields[1];
        const std::pair<const std::string*, std::string> names[] = { { &row.bank, displayName (row.bank) },
                                                                     { &row.preset, shownPresetName (row.preset) } };
        for (const auto& [name, shown] : names)
            if (const auto problem = nameProblem (*name, shown); ! problem.empty())
                problems.add (number, "\"" + *name + "\": " + problem);

        for (int i = 0; i < tovimbra::parameterCount; ++i)
        {
            const auto& text = fields[(size_t) i + 2];
            float v = 0.0f;
            if (! parseValue (text, v) || ! std::isfinite (v) || v < 0.0f || v > 1.0f)
                problems.add (number, std::string (tovimbra::parameterTable[i].id) + ": \"" + text + "\" is not a number in 0..1");
            row.values[i] = v;
        }
        rows.push_back (row);
    }

    if (! headerSeen)
        problems.add (0, "the table has no header");
    return true;
}

void checkTable (const std::vector<Row>& rows, Problems& problems)
{
    if (rows.empty())
        problems.add (0, "the table holds no preset");

    // The library finds banks and presets by display name (and by its hash),
    // and finds presets by name ignoring case: all of them must be unique.
    std::map<std::string, std::string> bankFolderByShown;      // upper-cased shown name -> folder
    std::set<std::string> files, shownInBank;
    bool initFound = false;

    for (const auto& row : rows)
    {
        const auto shownBank = upper (displayName (row.bank));
        const auto [it, inserted] = bankFolderByShown.emplace (shownBank, row.bank);
        if (! inserted && it->second != row.bank)
            problems.add (row.line, "bank \"" + row.bank + "\" shows the same name as \"" + it->second + "\"");

        if (! files.insert (upper (row.bank) + "/" + upper (row.preset)).second)
            problems.add (row.line, "\"" + row.bank + "/" + row.preset + "\" appears twice");
        if (! shownInBank.insert (upper (row.bank) + "/" + upper (shownPresetName (row.preset))).second)
            problems.add (row.line, "\"" + row.preset + "\" shows the same name as another preset of \"" + row.bank + "\"");

        if (displayName (row.bank) == "LEADS" && shownPresetName (row.preset) == "INIT")
        {
            initFound = true;
            for (int i = 0; i < tovimbra::parameterCount; ++i)
                if (row.values[i] != tovimbra::parameterTable[i].defaultValue)
                    problems.add (row.line, std::string ("INIT must hold the default of ") + tovimbra::parameterTable[i].id);
        }
    }

    if (! rows.empty() && ! initFound)
        problems.add (0, "no preset shown as INIT in a bank shown as LEADS: the instrument starts there");
}

void putWord (std::string& out, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back ((char) ((word >> (8 * i)) & 0xff));
}

std::string presetBytes (const Row& row)
{
    std::string bytes;
    putWord (bytes, manufacturerCode);
    putWord (bytes, pluginCode);
    putWord (bytes, formatVersion);
    putWord (bytes, 16 + 4 * tovimbra::parameterCount);
    for (float v : row.values)
    {
        uint32_t word;
        std::memcpy (&word, &v, 4);
        putWord (bytes, word);
    }
    return bytes;
}

bool writeFiles (const std::vector<Row>& rows, const fs::path& product)
{
    std::error_code error;
    const auto factory = product / "Factory Presets";
    fs::remove_all (factory, error);   // a renamed or removed preset must not linger
    if (error)
    {
        std::cerr << "presetgen: cannot clear " << factory << ": " << error.message() << "\n";
        return false;
    }

    fs::create_directories (product / "User Presets", error);
    if (error || ! fs::is_directory (product / "User Presets"))
    {
        std::cerr << "presetgen: cannot create " << (product / "User Presets") << "\n";
        return false;
    }

    for (const auto& row : rows)
    {
        const auto folder = factory / row.bank;
        fs::create_directories (folder, error);
        const auto file = folder / (row.preset + extension);
        const auto bytes = presetBytes (row);
        std::ofstream out (file, std::ios::binary | std::ios::trunc);
        out.write (bytes.data(), (std::streamsize) bytes.size());
        out.close();
        if (error || ! out)
        {
            std::cerr << "presetgen: cannot write " << file << "\n";
            return false;
        }
    }
    return true;
}

} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: tovimbra_presetgen <table.tsv> <product folder>\n";
        return 2;
    }

    std::vector<Row> rows;
    Problems problems;
    readTable (argv[1], rows, problems);
    checkTable (rows, problems);

    if (! problems.messages.empty())
    {
        for (const auto& message : problems.messages)
            std::cerr << argv[1] << ": " << message << "\n";
        std::cerr << "presetgen: the table has " << problems.messages.size() << " problem(s); nothing written\n";
        return 1;
    }

    if (! writeFiles (rows, argv[2]))
        return 1;

    std::set<std::string> banks;
    for (const auto& row : rows)
        banks.insert (row.bank);
    std::cout << "presetgen: " << rows.size() << " presets in " << banks.size() << " banks\n";
    return 0;
}
