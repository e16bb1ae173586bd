/*
 * Picks a plug-in format from what is on disk, asks it for the classes the file holds, prefers an
 * instrument among them and creates an instance at the given rate and block size. Each step that
 * yields nothing throws HostError. The format object is stored in the result alongside the
 * instance it created.
 */
#include "PluginLoader.h"

#include "HostError.h"

std::unique_ptr<LoadedPlugin> loadPlugin (const juce::File& file, int sampleRate, int blockSize)
{
    auto loaded = std::make_unique<LoadedPlugin>();

    // A VST3 bundle is a directory and a VST 2 plug-in here is a single .so file; anything else is
    // rejected before any format is queried.
    if (file.isDirectory() && file.hasFileExtension (".vst3"))
    {
        loaded->format = std::make_unique<juce::VST3PluginFormat>();
        loaded->isVst3 = true;
    }
    else if (file.existsAsFile() && file.hasFileExtension (".so"))
    {
        loaded->format = std::make_unique<juce::VSTPluginFormat>();
    }
    else
    {
        throw HostError ("not a plug-in (expected a .vst3 bundle or a VST 2 .so): "
                         + file.getFullPathName().toStdString());
    }

    juce::OwnedArray<juce::PluginDescription> types;
    loaded->format->findAllTypesForFile (types, file.getFullPathName());

    if (types.isEmpty())
        throw HostError ("could not load the plug-in: " + file.getFullPathName().toStdString());

    // A bundle may hold several classes; an instrument is what we came for.
    auto* chosen = types.getFirst();
    // Falls back to the first class when none is an instrument.
    for (auto* type : types)
        if (type->isInstrument)
        {
            chosen = type;
            break;
        }
    loaded->description = *chosen;

    juce::String error;
    loaded->instance = loaded->format->createInstanceFromDescription (loaded->description,
                                                                      (double) sampleRate, blockSize, error);
    // The format's error text is preferred; the path is reported when that text is empty.
    if (loaded->instance == nullptr)
        throw HostError ("could not create the plug-in: "
                         + (error.isNotEmpty() ? error : file.getFullPathName()).toStdString());

    return loaded;
}
