#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

// How a plotted pixel lands in its cell.
class MKPixelFilter
{
public:
    virtual ~MKPixelFilter() = default;
    virtual void writePixel (std::uint32_t& cell, std::uint32_t pixel) = 0;
};

// Stores the pixel unchanged.
class DefaultPixelFilter : public MKPixelFilter
{
public:
    void writePixel (std::uint32_t& cell, std::uint32_t pixel) override;
};

// An ARGB image whose pixels are written directly: the bitmap data stays open
// for the object's whole life, so plot, fade and clear open nothing per call.
// A cell holds a premultiplied ARGB word (bytes in memory: blue, green, red,
// alpha); the cell of (x, y) is x + y * width.
class MKDynamicImage
{
public:
    MKDynamicImage (int width, int height, MKPixelFilter* ownedFilter);
    virtual ~MKDynamicImage();

    virtual void clear();
    // Subtracts colourStep from blue, green and red and alphaStep from alpha in
    // every cell, each byte kept within 0..255.
    virtual void fade (int alphaStep, int colourStep);
    virtual void setFilter (MKPixelFilter* ownedFilter);
    virtual void setColour (std::uint32_t argb);
    virtual void plot (int x, int y);
    // Coordinates are clamped into the image, so a plot never leaves it.
    virtual void plot (int x, int y, std::uint32_t pixel);

    int getWidth() const noexcept                  { return width; }
    int getHeight() const noexcept                 { return height; }
    juce::Image& getImage() noexcept               { return image; }
    std::uint32_t getColour() const noexcept       { return colour; }
    std::uint32_t getPremultipliedColour() const noexcept { return premultipliedColour; }
    // The pixel memory, width * height cells.
    std::uint32_t* getCells() const noexcept;

    // Opens the bitmap data again (after drawing through a Graphics on the image).
    void reopenPixelAccess();

private:
    std::unique_ptr<MKPixelFilter> filter;
    std::uint32_t colour = 0xffffffff;     // ARGB
    std::uint32_t premultipliedColour = 0;
    int width, height;                     // pixels
    juce::Image image;
    std::unique_ptr<juce::Image::BitmapData> pixelAccess;

    JUCE_DECLARE_NON_COPYABLE (MKDynamicImage)
};
