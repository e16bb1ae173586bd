// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the build wrote the factory banks, for the tests that start from them.

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace presetfixtures
{

// The build-tree product folder: below $TOVIMBRA_BUILD_DIR when ctest sets it.
inline juce::File buildProductFolder()
{
    if (const char* dir = std::getenv ("TOVIMBRA_BUILD_DIR"); dir != nullptr && *dir != 0)
        return juce::File (juce::String::fromUTF8 (dir)).getChildFile ("appdata-root/Merlokind/Tovimbra");
   #ifdef TOVIMBRA_BUILD_PRODUCT_PATH
    return juce::File (TOVIMBRA_BUILD_PRODUCT_PATH);
   #else
    return {};
   #endif
}

// Copies the generated banks into a temporary product folder, so that a test
// may save and delete without touching the build tree.
inline bool copyFactoryBanksTo (const juce::File& product)
{
    const auto source = buildProductFolder().getChildFile ("Factory Presets");
    return source.isDirectory() && product.createDirectory()
        && source.copyDirectoryTo (product.getChildFile ("Factory Presets"));
}

} // namespace presetfixtures
