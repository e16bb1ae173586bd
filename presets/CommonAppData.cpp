#include "presets/CommonAppData.h"

#include <cstdlib>

juce::File commonApplicationDataFolder()
{
    // Read on every call: tests point it at a fresh temporary folder each time.
    if (const char* root = std::getenv ("TOVIMBRA_APPDATA_ROOT"); root != nullptr && *root != 0)
    {
        const juce::String path = juce::String::fromUTF8 (root);
        if (juce::File::isAbsolutePath (path))
            return juce::File (path);
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
}

juce::File productFolder (const juce::String& productName)
{
    return commonApplicationDataFolder().getChildFile ("Merlokind").getChildFile (productName);
}
