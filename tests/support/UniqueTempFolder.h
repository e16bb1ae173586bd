#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>
#include <stdlib.h>

// Creates a new folder below the temporary folder. mkdtemp picks the name and
// creates the folder in one step, so test processes running side by side
// under ctest -j never share one.
inline juce::File makeUniqueTempFolder (const char* prefix)
{
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile (juce::String (prefix) + "XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");
    return juce::File (pattern);
}
