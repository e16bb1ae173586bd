#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// A frame cut from one small source image: four corners, four edge strips and
// a centre colour, painted at any size. The corners keep their size, the
// 2-pixel edge strips are stretched along the edges and the centre is filled
// flat. Plates, the value tooltip, the XY pad's and envelope editor's panels
// and the popup frame paint themselves this way.
class MKNineSlice
{
public:
    // Where each piece lies in a source image, already clipped into it (a
    // piece that falls outside a tiny source is empty and paints nothing),
    // and the pixel that gives the centre colour.
    struct Rectangles
    {
        juce::Rectangle<int> topLeft, topEdge, topRight, leftEdge, rightEdge, bottomLeft, bottomEdge, bottomRight;
        juce::Point<int> centre;
    };

    // Cut in thirds (plates, tooltip box): corners of a/3 by b/3 pixels, edge
    // strips from the middle rows and columns (the left strip one row above
    // the right one).
    static Rectangles thirds (int sourceWidth, int sourceHeight);
    // Cut in halves (popup frame): corners of a/2 by b/2 pixels.
    static Rectangles halves (int sourceWidth, int sourceHeight);

    // Cuts the pieces by the thirds rule; cornerWidth and cornerHeight become
    // a/3 and b/3. A null source leaves every piece null and the sizes 0.
    void slice (const juce::Image& source);
    // Cuts the pieces from the given rectangles and takes the centre colour;
    // the corner sizes are left to the caller.
    void cut (const juce::Image& source, const Rectangles& pieces);

    // Paints the pieces over the area in the graphics' units, unscaled: the
    // corners are `corner` units wide and high. Pieces that are null, or
    // whose destination is empty (an area narrower or lower than two
    // corners), are skipped rather than drawn mirrored.
    void paint (juce::Graphics& g, juce::Rectangle<float> area, float corner) const;

    std::uint32_t centreColour = 0;   // ARGB
    juce::Image topEdge, leftEdge, rightEdge, bottomEdge, topLeft, topRight, bottomLeft, bottomRight;
    float cornerWidth = 0.0f, cornerHeight = 0.0f;   // source pixels
};
