#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// What a VST3 bundle's plug-in factory says about itself and its classes.
// JUCE's PluginDescription carries only hashes of the class ID, so this asks
// the factory itself.
struct Vst3FactoryInfo
{
    struct ClassInfo
    {
        juce::String classId;          // 32 upper-case hex digits, bytes in TUID order
        juce::String category;         // "Audio Module Class", "Component Controller Class", ...
        juce::String name;
        juce::String subCategories;    // empty when the factory has no version-2 class info
        juce::String version;
        juce::String sdkVersion;
    };

    juce::String vendor, url, email;
    int flags = 0;
    std::vector<ClassInfo> classes;

    // The first class of the given category, or nullptr.
    const ClassInfo* firstOfCategory (const juce::String& category) const;
};

// Reads the factory of the bundle's module for this machine. Meant to be
// called while the module is loaded (an instance exists), so that the module
// has been entered; returns nothing when the module or its factory is missing.
std::optional<Vst3FactoryInfo> readVst3Factory (const juce::File& bundle);
