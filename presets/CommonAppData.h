#pragma once

#include <juce_core/juce_core.h>

// The machine's common application-data folder: JUCE's
// commonApplicationDataDirectory (/opt on Linux), or the folder named by the
// environment variable TOVIMBRA_APPDATA_ROOT when it is set and not empty.
// Preset folders and the asset archive both start from here.
juce::File commonApplicationDataFolder();

// commonApplicationDataFolder() / "Merlokind" / productName.
juce::File productFolder (const juce::String& productName);
