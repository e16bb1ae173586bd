/*
 * Turns a JUCE image into PNG bytes through libpng's simplified write API. Pixels are first read
 * out with straight alpha. They are then packed into an 8-bit RGBA, grey-plus-alpha or colour-map
 * index buffer, according to the colour type asked for. A helper then asks libpng for the output
 * size and writes into a buffer of that size. Any failure returns an empty vector with the reason
 * in error.
 */
#include "tools/assetgen/PngEncoder.h"

#include <png.h>

#include <algorithm>

namespace
{
// Pixels compare equal only when all four channels match, so colours differing only in alpha
// become separate palette entries.
struct Rgba
{
    std::uint8_t r, g, b, a;
    bool operator== (const Rgba& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
};

// JUCE holds premultiplied pixels; PNG wants straight alpha.
std::vector<Rgba> straightPixels (const juce::Image& image)
{
    std::vector<Rgba> pixels;
    pixels.reserve ((size_t) (image.getWidth() * image.getHeight()));
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    // Rows run top to bottom and left to right with no padding. This matches the row stride of 0
    // passed to libpng, which means tightly packed rows.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = data.getPixelColour (x, y);   // un-premultiplied by JUCE
            pixels.push_back ({ c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() });
        }
    return pixels;
}

std::vector<std::uint8_t> write (png_image& header, const void* buffer, const void* colourMap, std::string& error)
{
    png_alloc_size_t size = 0;
    // The first call, with no memory, only measures the output. A reported size of 0 also counts
    // as failure.
    if (png_image_write_to_memory (&header, nullptr, &size, 0, buffer, 0, colourMap) == 0 || size == 0)
    {
        // The message is copied before png_image_free releases the header's state.
        error = header.message;
        png_image_free (&header);
        return {};
    }
    std::vector<std::uint8_t> bytes (size);
    if (png_image_write_to_memory (&header, bytes.data(), &size, 0, buffer, 0, colourMap) == 0)
    {
        error = header.message;
        png_image_free (&header);
        return {};
    }
    // The vector is trimmed to the count the second call reports.
    bytes.resize (size);
    return bytes;
}
} // namespace

std::vector<std::uint8_t> encodePng (const juce::Image& image, art::PngColourType colourType, std::string& error)
{
    const auto pixels = straightPixels (image);
    png_image header {};
    header.version = PNG_IMAGE_VERSION;
    header.width = (png_uint_32) image.getWidth();
    header.height = (png_uint_32) image.getHeight();

    switch (colourType)
    {
        case art::PngColourType::rgba:
        {
            header.format = PNG_FORMAT_RGBA;
            std::vector<std::uint8_t> buffer;
            for (const auto& p : pixels)
                buffer.insert (buffer.end(), { p.r, p.g, p.b, p.a });
            return write (header, buffer.data(), nullptr, error);
        }
        case art::PngColourType::greyAlpha:
        {
            header.format = PNG_FORMAT_GA;
            std::vector<std::uint8_t> buffer;
            for (const auto& p : pixels)
            {
                // Grey means exactly equal channels after un-premultiplying; one mismatched pixel
                // rejects the whole image.
                if (p.r != p.g || p.g != p.b)
                {
                    error = "a pixel is not grey";
                    return {};
                }
                buffer.insert (buffer.end(), { p.r, p.a });
            }
            return write (header, buffer.data(), nullptr, error);
        }
        case art::PngColourType::palette1Bit:
        {
            std::vector<Rgba> palette;
            std::vector<std::uint8_t> indices;
            for (const auto& p : pixels)
            {
                // The palette grows in first-seen order, and a third distinct colour stops with an
                // error. For example, opaque black then opaque white give entries 0 and 1.
                auto found = std::find (palette.begin(), palette.end(), p);
                if (found == palette.end())
                {
                    if (palette.size() == 2)
                    {
                        error = "more than two colours";
                        return {};
                    }
                    palette.push_back (p);
                    found = palette.end() - 1;
                }
                // The buffer holds one index byte per pixel.
                indices.push_back ((std::uint8_t) (found - palette.begin()));
            }
            const bool opaque = std::all_of (palette.begin(), palette.end(), [] (const Rgba& c) { return c.a == 255; });
            // If both entries have alpha 255, each map entry is three bytes. One entry with any
            // transparency makes every entry four bytes.
            header.format = opaque ? PNG_FORMAT_RGB_COLORMAP : PNG_FORMAT_RGBA_COLORMAP;
            header.colormap_entries = (png_uint_32) palette.size();
            std::vector<std::uint8_t> map;
            for (const auto& c : palette)
            {
                map.insert (map.end(), { c.r, c.g, c.b });
                if (! opaque)
                    map.push_back (c.a);
            }
            return write (header, indices.data(), map.data(), error);
        }
    }
    // Reached only for a value outside the three enumerators.
    error = "unknown colour type";
    return {};
}
