#pragma once

#include "tools/assetgen/ArtStyle.h"

#include <string>
#include <vector>

// One picture showing every image of the archive with its name, a line of
// each typeface, and previews of the pictures in use: knobs turned to both
// ends and the middle, nine-slice frames stretched the way the kit cuts them,
// the preset bar and the note picker assembled. For people, not for tests.
struct ContactSheetImage
{
    std::string name;
    juce::Image image;
};

struct ContactSheetFont
{
    std::string name;
    juce::Typeface::Ptr typeface;
};

juce::Image makeContactSheet (const std::vector<ContactSheetImage>& images,
                              const std::vector<ContactSheetFont>& fonts,
                              const art::Typefaces& typefaces);
