// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as host state and as preset state: the reader must never
// read past them, every parameter must end finite and within 0..1, and the
// state written afterwards must have one of its two sizes.

#include "presets/PresetLibrary.h"
#include "processor/ParameterTable.h"
#include "processor/TovimbraAudioProcessor.h"
#include "tests/presets/PresetFixtures.h"
#include "tests/support/TempAppDataRoot.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

void check (bool condition)
{
    if (! condition)
        std::abort();
}

TovimbraAudioProcessor& processor()
{
    // One instance for the whole run, in a product folder of its own with a
    // few presets that hashes can name; building it per input would measure
    // construction instead of the reader.
    static TempAppDataRoot appData;
    static auto* instance = []
    {
        using namespace presetfixtures;
        factoryPreset (appData.productFolder(), "01_LEADS", "01_INIT", defaults());
        factoryPreset (appData.productFolder(), "01_LEADS", "02_B", distinctValues());
        userPreset (appData.productFolder(), "U", distinctValues (0.1f));
        return new TovimbraAudioProcessor();
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = processor();

    for (bool forPreset : { false, true })
    {
        // An exact-size copy, so that the sanitizer sees any read past the end.
        std::unique_ptr<uint8_t[]> copy (new uint8_t[size == 0 ? 1 : size]);
        if (size > 0)
            std::memcpy (copy.get(), data, size);
        p.setState (copy.get(), (int) size, forPreset);

        for (auto* parameter : p.getParameters())
        {
            const float v = parameter->getValue();
            check (std::isfinite (v) && v >= 0.0f && v <= 1.0f);
        }

        juce::MemoryBlock host, preset;
        p.getState (host, false);
        p.getState (preset, true);
        check (host.getSize() == 124 || host.getSize() == 132);
        check (preset.getSize() == 124);
        check (host.getSize() == 124 || p.getPresetLibrary()->currentPreset().valid);
    }
    return 0;
}
