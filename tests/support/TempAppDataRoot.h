/*
 * Gives a test its own app-data root. The constructor creates a unique temporary folder, saves any
 * existing TOVIMBRA_APPDATA_ROOT, then points the variable at the folder. The destructor restores
 * or unsets the variable and deletes the folder. Copying is disabled, since two copies would
 * restore and delete twice.
 */
#pragma once

#include "UniqueTempFolder.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <stdexcept>

// Points TOVIMBRA_APPDATA_ROOT at a fresh temporary folder for the lifetime of
// the object and restores the previous value afterwards.
class TempAppDataRoot
{
public:
    TempAppDataRoot()
        : root (makeUniqueTempFolder ("tovimbra-test-"))
    {
        // hadPrevious tells an unset variable from one that was set, so the destructor can unset
        // it rather than leave it set.
        if (const char* old = std::getenv ("TOVIMBRA_APPDATA_ROOT"))
        {
            hadPrevious = true;
            previous = old;
        }
        ::setenv ("TOVIMBRA_APPDATA_ROOT", root.getFullPathName().toRawUTF8(), 1);
    }

    ~TempAppDataRoot()
    {
        if (hadPrevious)
            ::setenv ("TOVIMBRA_APPDATA_ROOT", previous.toRawUTF8(), 1);
        else
            ::unsetenv ("TOVIMBRA_APPDATA_ROOT");
        root.deleteRecursively();
    }

    TempAppDataRoot (const TempAppDataRoot&) = delete;
    TempAppDataRoot& operator= (const TempAppDataRoot&) = delete;

    const juce::File& getRoot() const { return root; }
    // This path is only computed, never created here.
    juce::File productFolder() const { return root.getChildFile ("Merlokind").getChildFile ("Tovimbra"); }

private:
    juce::File root;
    bool hadPrevious = false;
    juce::String previous;
};
