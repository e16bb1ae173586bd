/*
 * Finds a compiled-in asset by exact name, scanning entries in order with strcmp.
 */
#include "ui/browser/PMCompiledData.h"

#include <cstring>

const PMCompiledData::Entry* PMCompiledData::find (const char* name)
{
    for (int i = 0; i < numEntries; ++i)
        if (std::strcmp (entries[i].name, name) == 0)
            return &entries[i];
    return nullptr;
}
