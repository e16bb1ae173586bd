#pragma once

#include "tools/assetgen/BrowserArt.h"

#include <cstdint>
#include <string>
#include <vector>

// PNG data of an image in the colour type asked for: RGBA, grey with alpha
// (every pixel must be a grey), or a 1-bit palette (at most two colours).
// Empty, with a message, when the picture does not fit the colour type.
std::vector<std::uint8_t> encodePng (const juce::Image& image, art::PngColourType colourType, std::string& error);
