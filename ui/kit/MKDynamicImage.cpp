/*
 * Keeps one read-write bitmap access open on a native ARGB image, so every write goes straight
 * into the pixel rows, and plot routes each word through the owned filter.
 */
#include "MKDynamicImage.h"

#include <cmath>

void DefaultPixelFilter::writePixel (std::uint32_t& cell, std::uint32_t pixel) { cell = pixel; }

// A zero or negative size becomes 1, so the image and its line pointers always exist; a 0 by 5
// request gives a 1 by 5 image.
MKDynamicImage::MKDynamicImage (int w, int h, MKPixelFilter* ownedFilter)
    : filter (ownedFilter),
      width (juce::jmax (1, w)),
      height (juce::jmax (1, h)),
      image (juce::Image::ARGB, width, height, true, juce::NativeImageType())
{
    reopenPixelAccess();
}

MKDynamicImage::~MKDynamicImage() = default;

void MKDynamicImage::reopenPixelAccess()
{
    // The old access is released before the new one is opened on the same image.
    pixelAccess.reset();
    pixelAccess = std::make_unique<juce::Image::BitmapData> (image, juce::Image::BitmapData::readWrite);
}

std::uint32_t* MKDynamicImage::getCells() const noexcept
{
    return reinterpret_cast<std::uint32_t*> (pixelAccess->data);
}

void MKDynamicImage::clear()
{
    for (int y = 0; y < height; ++y)
        std::memset (pixelAccess->getLinePointer (y), 0, (size_t) width * 4);
}

void MKDynamicImage::fade (int alphaStep, int colourStep)
{
    const auto step = [] (juce::uint8 byte, int amount) {
        return (juce::uint8) juce::jlimit (0, 255, (int) byte - amount);
    };
    for (int y = 0; y < height; ++y)
    {
        auto* bytes = pixelAccess->getLinePointer (y);
        for (int x = 0; x < width; ++x, bytes += 4)
        {
            bytes[0] = step (bytes[0], colourStep);
            bytes[1] = step (bytes[1], colourStep);
            bytes[2] = step (bytes[2], colourStep);
            bytes[3] = step (bytes[3], alphaStep);
        }
    }
}

void MKDynamicImage::setFilter (MKPixelFilter* ownedFilter) { filter.reset (ownedFilter); }

void MKDynamicImage::setColour (std::uint32_t argb)
{
    colour = argb;
    // Example: 0x80ff0000 has alpha 128/255, so red becomes round(255 * 1 * 0.502) = 128 and the
    // stored word is 0x80800000; alpha is kept as given.
    const float a = (float) (argb >> 24) / 255.0f;
    const auto channel = [&] (int shift) {
        const float c = (float) ((argb >> shift) & 0xff) / 255.0f;
        return (std::uint32_t) std::lround (255.0f * c * a) << shift;
    };
    premultipliedColour = (argb & 0xff000000u) | channel (16) | channel (8) | channel (0);
}

void MKDynamicImage::plot (int x, int y) { plot (x, y, premultipliedColour); }

void MKDynamicImage::plot (int x, int y, std::uint32_t pixel)
{
    // Out-of-range points land on the nearest edge cell, so x = -3 writes column 0; with no filter
    // nothing is written.
    x = juce::jlimit (0, width - 1, x);
    y = juce::jlimit (0, height - 1, y);
    if (filter != nullptr)
        filter->writePixel (reinterpret_cast<std::uint32_t*> (pixelAccess->getLinePointer (y))[x], pixel);
}
