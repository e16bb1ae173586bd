/*
 * Turns one source picture into a frame that paints at any size. thirds or halves works out eight
 * piece rectangles and a centre pixel, and clippedInto trims them to the source. cut copies each
 * piece out as an image and reads the centre colour, and paint lays the pieces around an area with
 * fixed-size corners, stretched edges and a flat centre fill. slice is thirds followed by cut, and
 * it also records the corner size in source pixels; callers that cut by halves set their own
 * corner size.
 */
#include "MKNineSlice.h"

namespace
{
// Tiny sources put some table rectangles at -1 or -2 or past the edge; every
// piece is kept inside the source.
MKNineSlice::Rectangles clippedInto (MKNineSlice::Rectangles r, int width, int height)
{
    // Negative sizes become 0, so a bad size gives an empty source and every piece comes back
    // empty.
    const juce::Rectangle<int> source (0, 0, juce::jmax (0, width), juce::jmax (0, height));
    for (auto* piece : { &r.topLeft, &r.topEdge, &r.topRight, &r.leftEdge, &r.rightEdge,
                         &r.bottomLeft, &r.bottomEdge, &r.bottomRight })
        *piece = piece->getIntersection (source);
    return r;
}

void drawPiece (juce::Graphics& g, const juce::Image& piece, juce::Rectangle<float> destination)
{
    // An empty destination covers an area smaller than two corners: w - 2k goes negative, and
    // isEmpty is true for any width or height at or below zero.
    if (! piece.isValid() || destination.isEmpty() || g.getClipBounds().isEmpty())
        return;
    g.drawImage (piece, destination, juce::RectanglePlacement::stretchToFit);
}
}

MKNineSlice::Rectangles MKNineSlice::thirds (int a, int b)
{
    // Example with a 30×30 source: c = d = 10, so the corners are 10×10, the top strip is
    // {14,0,2,10}, the left strip {0,13,10,2}, the right strip {20,14,10,2} and the centre pixel
    // (15,15).
    const int c = a / 3, d = b / 3;
    Rectangles r;
    r.topLeft     = { 0, 0, c, d };
    r.topEdge     = { a / 2 - 1, 0, 2, d };
    r.topRight    = { 2 * c, 0, c, d };
    r.leftEdge    = { 0, b / 2 - 2, c, 2 };
    r.rightEdge   = { 2 * c, b / 2 - 1, c, 2 };
    r.bottomLeft  = { 0, 2 * d, c, d };
    r.bottomEdge  = { a / 2 - 1, 2 * d, 2, d };
    r.bottomRight = { 2 * c, 2 * d, c, d };
    r.centre      = { a / 2, b / 2 };
    return clippedInto (r, a, b);
}

MKNineSlice::Rectangles MKNineSlice::halves (int width, int height)
{
    // Example with a 2×2 source: a = b = 1, the left strip {0,-1,1,2} is clipped to {0,0,1,1}, and
    // the top strip {0,0,2,1} stays as it is.
    const int a = width / 2, b = height / 2;
    Rectangles r;
    r.topLeft     = { 0, 0, a, b };
    r.topEdge     = { a - 1, 0, 2, b };
    r.topRight    = { a, 0, a, b };
    r.leftEdge    = { 0, b - 2, a, 2 };
    r.rightEdge   = { a, b - 1, a, 2 };
    r.bottomLeft  = { 0, b, a, b };
    r.bottomEdge  = { a - 1, b, 2, b };
    r.bottomRight = { a, b, a, b };
    r.centre      = { a, b };
    return clippedInto (r, width, height);
}

void MKNineSlice::slice (const juce::Image& source)
{
    if (! source.isValid())
    {
        *this = MKNineSlice();
        return;
    }
    cut (source, thirds (source.getWidth(), source.getHeight()));
    // The division happens before the cast, so a 31-pixel-wide source gives a corner width of 10.
    cornerWidth = (float) (source.getWidth() / 3);
    cornerHeight = (float) (source.getHeight() / 3);
}

void MKNineSlice::cut (const juce::Image& source, const Rectangles& r)
{
    // An empty rectangle gives a null piece (getClippedImage returns one).
    auto piece = [&source] (juce::Rectangle<int> area) { return area.isEmpty() ? juce::Image() : source.getClippedImage (area); };
    topLeft = piece (r.topLeft);
    topEdge = piece (r.topEdge);
    topRight = piece (r.topRight);
    leftEdge = piece (r.leftEdge);
    rightEdge = piece (r.rightEdge);
    bottomLeft = piece (r.bottomLeft);
    bottomEdge = piece (r.bottomEdge);
    bottomRight = piece (r.bottomRight);
    // A centre outside the source, such as one in a 0-sized image, gives colour 0.
    centreColour = source.getBounds().contains (r.centre) ? source.getPixelAt (r.centre.x, r.centre.y).getARGB() : 0u;
}

void MKNineSlice::paint (juce::Graphics& g, juce::Rectangle<float> area, float k) const
{
    // The same k serves as both width and height of every corner. Example: an area of 100×40 with
    // k = 8 puts the top strip at {8,0,84,8} and the centre fill at {8,8,84,24}.
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    drawPiece (g, topLeft,     { x, y, k, k });
    drawPiece (g, topEdge,     { x + k, y, w - 2 * k, k });
    drawPiece (g, topRight,    { x + w - k, y, k, k });
    drawPiece (g, rightEdge,   { x + w - k, y + k, k, h - 2 * k });
    drawPiece (g, bottomRight, { x + w - k, y + h - k, k, k });
    drawPiece (g, bottomEdge,  { x + k, y + h - k, w - 2 * k, k });
    drawPiece (g, bottomLeft,  { x, y + h - k, k, k });
    drawPiece (g, leftEdge,    { x, y + k, k, h - 2 * k });

    const juce::Rectangle<float> centre (x + k, y + k, w - 2 * k, h - 2 * k);
    if (centre.isEmpty())
        return;
    // Restores the graphics colour after the fill, so the caller's state is unchanged.
    juce::Graphics::ScopedSaveState state (g);
    g.setColour (juce::Colour (centreColour));
    g.fillRect (centre);
}
