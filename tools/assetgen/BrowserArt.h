#pragma once

#include "tools/assetgen/ArtStyle.h"

#include <string>
#include <vector>

// The preset browser's own pictures, compiled into the plug-in rather than
// packed into the archive. Each is drawn at twice its on-screen size and kept
// in the PNG colour type the browser's data calls for.
namespace art
{
enum class PngColourType { rgba, greyAlpha, palette1Bit };

struct BrowserImage
{
    std::string name;         // the browser's name for it, e.g. "saveAsNormal"
    int width = 0, height = 0;
    PngColourType colourType = PngColourType::rgba;
    juce::Image image;        // premultiplied ARGB, width x height
};

// All 32, in the browser's table order.
std::vector<BrowserImage> drawBrowserImages (const Typefaces& typefaces);
} // namespace art
