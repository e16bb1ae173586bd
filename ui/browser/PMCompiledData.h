#pragma once

#include <cstddef>

// The preset browser's pictures (PNG) and typefaces (TrueType), compiled into
// the plug-in. The entries are generated at build time (tools/assetgen); the
// browser reaches them through PMImages and PMFonts.
struct PMCompiledData
{
    struct Entry
    {
        const char* name;
        const unsigned char* data;
        std::size_t size;
    };

    static const Entry entries[];
    static const int numEntries;

    // The entry of that name, or null.
    static const Entry* find (const char* name);
};
