/*
 * Draws the preset browser's 32 pictures in memory. Each row of the table in drawBrowserImages
 * gives a picture's name, pixel size, PNG colour type and painter closure. The loop paints every
 * row into a cleared ARGB image. A button painter draws its Look's face through drawButtonFace or
 * drawFace, shrinks its caption with fitted and places it with drawCaps. The frame pieces are cut
 * from one master frame, drawn once and kept in a function-local static.
 */
#include "tools/assetgen/BrowserArt.h"

#include <functional>

// The browser is a dark drawer laid over the light editor: its lists and forms
// are dark, so its buttons are the editor's light paper faces (Save in the
// accent, Overwrite and Delete in a deeper red for what replaces or removes a
// preset), its captions small blue-grey capitals, and its frame a graphite
// body lit from above by a rim in the editor's line colour.
namespace art
{
namespace
{
using Painter = std::function<void (juce::Graphics&, float w, float h)>;

const juce::Colour body        { 0xff1e1e1e };   // the frame's body, between the header bar and the lists
const juce::Colour rimSide     { 0xff4d4d4d };
const juce::Colour caption     { 0xff9fb0bd };
const juce::Colour trashInk    { 0xffb0b0b0 };
const juce::Colour warnTop     { 0xffd65c3d };
const juce::Colour warnBottom  { 0xffb8432a };
const juce::Colour warnBorder  { 0xff8e3420 };

enum class Look { paper, paperPressed, accent, accentPressed, warn, warnPressed, disabled };

// Paper looks take the dark ink; the accent and warn faces take white. The disabled grey stays
// readable on the dark disabled face.
juce::Colour inkFor (Look look)
{
    switch (look)
    {
        case Look::paper:        return colours::ink;
        case Look::paperPressed: return colours::ink.darker (0.3f);
        case Look::disabled:     return juce::Colour (0xff6b6b6b);
        case Look::accent:
        case Look::accentPressed:
        case Look::warn:
        case Look::warnPressed:  break;
    }
    return juce::Colours::white;
}

void drawLook (juce::Graphics& g, juce::Rectangle<float> box, Look look)
{
    // All browser buttons share an 8-pixel corner.
    const float corner = 8.0f;
    switch (look)
    {
        case Look::paper:         drawButtonFace (g, box, corner, ButtonState::off); break;
        case Look::paperPressed:  drawButtonFace (g, box, corner, ButtonState::pressed); break;
        case Look::accent:        drawButtonFace (g, box, corner, ButtonState::on); break;
        // Every pressed look has no shadow and a darker face, so it reads as sunk in.
        case Look::accentPressed:
            drawFace (g, box, corner, colours::accentDark.brighter (0.08f), colours::accentDark, colours::accentDark.darker (0.35f), 2.0f, 0.0f);
            break;
        case Look::warn:          drawFace (g, box, corner, warnTop, warnBottom, warnBorder, 2.0f, 0.28f); break;
        case Look::warnPressed:
            drawFace (g, box, corner, warnBottom.darker (0.2f), warnBottom.darker (0.12f), warnBorder.darker (0.3f), 2.0f, 0.0f);
            break;
        case Look::disabled:
            // The disabled face is dark grey so it sits on the dark drawer, unlike the editor's
            // pale disabled state.
            drawFace (g, box, corner, juce::Colour (0xff333333), juce::Colour (0xff2b2b2b), juce::Colour (0xff474747), 2.0f, 0.0f);
            break;
    }
}

// The ink bounds of a line of text set at the origin's baseline.
juce::Rectangle<float> inkBounds (const juce::String& text, const juce::Font& f)
{
    juce::GlyphArrangement glyphs;
    // The line is set on a baseline at y = 0, so everything above the baseline has a negative y.
    glyphs.addLineOfText (f, text, 0.0f, 0.0f);
    // A count of -1 covers every glyph to the end, and true keeps whitespace glyphs inside the
    // box.
    return glyphs.getBoundingBox (0, -1, true);
}

// The largest font up to maxHeight whose line fits maxWidth.
juce::Font fitted (const juce::Typeface::Ptr& typeface, const juce::String& text, float maxHeight, float maxWidth, float kerning)
{
    auto f = font (typeface, maxHeight, kerning);
    // The height drops in 0.25-pixel steps until the line fits, stopping once the height reaches
    // 6. For example, a caption 110 pixels wide at height 20 with 100 pixels allowed needs about
    // 18.2, so roughly 8 steps end near 18. At the 6-pixel floor the text may still be too wide.
    while (f.getHeight() > 6.0f && inkBounds (text, f).getWidth() > maxWidth)
        f = font (typeface, f.getHeight() - 0.25f, kerning);
    return f;
}

// Text whose capitals sit centred on centreY, horizontally centred on centreX
// or starting at left when centreX is negative.
void drawCaps (juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Colour colour, float left,
               float centreX, float centreY)
{
    const auto capitals = inkBounds ("H", f);
    const auto ink = inkBounds (text, f);
    // Centring uses the ink's centre rather than the advance width, so side bearings do not shift
    // the text. Left placement subtracts the ink's x, so the first glyph's ink starts exactly at
    // left.
    const float x = centreX >= 0.0f ? centreX - ink.getCentreX() : left - ink.getX();
    // The centre of "H" lies above the baseline and so is negative. If it is at -7 and centreY is
    // 24, the baseline is 31, and capital height is centred regardless of descenders.
    const float baseline = centreY - capitals.getCentreY();
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (f, text, x, baseline);
    g.setColour (colour);
    glyphs.draw (g);
}

Painter button (const Typefaces& typefaces, const juce::String& text, Look look)
{
    // The closure keeps a reference to typefaces, so it must run while that object lives.
    // drawBrowserImages calls every painter before it returns.
    return [&typefaces, text, look] (juce::Graphics& g, float w, float h) {
        // The 2-pixel side margins and 4-pixel top and bottom margins leave room for the face's
        // shadow. A 144 x 48 picture gets a 140 x 40 face at (2, 4).
        const auto box = juce::Rectangle<float> (w, h).reduced (2.0f, 4.0f);
        drawLook (g, box, look);
        const bool sunk = look == Look::paperPressed || look == Look::accentPressed || look == Look::warnPressed;
        // Captions are at most 20 pixels high and keep 8 pixels of clearance on each side of the
        // face.
        const auto f = fitted (typefaces.semibold, text, 20.0f, box.getWidth() - 16.0f, 0.04f);
        // Pressed captions move down 1 pixel along with the sunk face.
        drawCaps (g, text, f, inkFor (look), 0.0f, box.getCentreX(), box.getCentreY() + (sunk ? 1.0f : 0.0f));
    };
}

Painter trash (bool pressed)
{
    return [pressed] (juce::Graphics& g, float w, float) {
        // The icon is laid out on a 36-unit grid scaled by the width alone, so a square picture is
        // assumed.
        const float s = w / 36.0f;
        const float sink = pressed ? 1.0f : 0.0f;
        // When pressed, the sink moves every point down by one grid unit.
        const auto at = [&] (float x, float y) { return juce::Point<float> (x * s, (y + sink) * s); };
        const juce::Colour ink = pressed ? colours::accent : trashInk;
        const juce::PathStrokeType stroke (2.4f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

        juce::Path can;
        can.startNewSubPath (at (10.5f, 12.5f));
        can.lineTo (at (12.0f, 28.5f));
        can.quadraticTo (at (12.2f, 30.0f), at (13.8f, 30.0f));
        can.lineTo (at (22.2f, 30.0f));
        can.quadraticTo (at (23.8f, 30.0f), at (24.0f, 28.5f));
        can.lineTo (at (25.5f, 12.5f));
        // When pressed, the can's open outline is closed across the top and filled at 25% alpha
        // before the outline is stroked.
        if (pressed)
        {
            juce::Path inside (can);
            inside.closeSubPath();
            g.setColour (ink.withAlpha (0.25f));
            g.fillPath (inside);
        }
        g.setColour (ink);
        g.strokePath (can, stroke);

        // The lid path holds four separate subpaths: the lid line, the handle, and two ribs inside
        // the can.
        juce::Path lid;
        lid.startNewSubPath (at (8.0f, 10.0f));
        lid.lineTo (at (28.0f, 10.0f));
        lid.startNewSubPath (at (14.5f, 10.0f));
        lid.lineTo (at (15.5f, 6.5f));
        lid.lineTo (at (20.5f, 6.5f));
        lid.lineTo (at (21.5f, 10.0f));
        lid.startNewSubPath (at (16.0f, 15.5f));
        lid.lineTo (at (16.3f, 26.5f));
        lid.startNewSubPath (at (20.0f, 15.5f));
        lid.lineTo (at (19.7f, 26.5f));
        g.strokePath (lid, stroke);
    };
}

Painter heading (const Typefaces& typefaces, const juce::String& text)
{
    return [&typefaces, text] (juce::Graphics& g, float w, float h) {
        const auto f = fitted (typefaces.semibold, text, 15.0f, w - 2.0f, 0.12f);
        drawCaps (g, text, f, caption, 1.0f, -1.0f, h * 0.5f);
    };
}

// The frame drawn whole at three times a piece's size and cut in a 3 x 3 grid:
// the edge pieces then come from straight stretches of the border.
juce::Image drawFrameMaster (int piece)
{
    // With 32-pixel pieces the master is 96 x 96.
    const float size = (float) (3 * piece);
    juce::Image master (juce::Image::ARGB, 3 * piece, 3 * piece, true, juce::SoftwareImageType());
    juce::Graphics g (master);

    // The box spans 6 to 90 across and 3 to 89 down. This leaves room below for the shadow, which
    // is offset 2 pixels with an 8-pixel blur.
    const juce::Rectangle<float> box (6.0f, 3.0f, size - 12.0f, size - 10.0f);
    const auto shape = roundedBox (box, 12.0f);
    shadow (g, shape, 0.5f, 8, 2);
    g.setColour (body);
    g.fillPath (shape);

    // Lit from above: the rim is the editor's line colour along the top and
    // turns to plain grey before the top pieces end, so the rest stays grey.
    g.setGradientFill (juce::ColourGradient::vertical (colours::line, box.getY(), rimSide, (float) piece - 6.0f));
    // A 1.5-pixel stroke on a box inset by 0.75, with its corner reduced to match, keeps the rim
    // inside the body's edge.
    g.strokePath (roundedBox (box.reduced (0.75f), 11.25f), juce::PathStrokeType (1.5f));
    return master;
}

juce::Image framePiece (int column, int row)
{
    constexpr int piece = 32;
    // The master is drawn on the first call and reused for all nine pieces. Its 32-pixel piece
    // size matches the frame rows' 32 x 32 size.
    static const juce::Image master = drawFrameMaster (piece);
    // getClippedImage shares the master's pixels; createCopy gives each piece its own.
    return master.getClippedImage ({ column * piece, row * piece, piece, piece }).createCopy();
}

Painter frame (int column, int row)
{
    // The width and height are ignored, and the 32-pixel piece is drawn at the origin.
    return [column, row] (juce::Graphics& g, float, float) { g.drawImageAt (framePiece (column, row), 0, 0); };
}

struct Row
{
    const char* name;
    int width, height;
    // The top pieces carry the blue-grey rim and stay rgba. The other edges are grey-only and use
    // greyAlpha. The centre piece lies wholly inside the body, a single colour, and fits
    // palette1Bit.
    PngColourType colourType;
    Painter painter;
};
} // namespace

std::vector<BrowserImage> drawBrowserImages (const Typefaces& t)
{
    using C = PngColourType;
    // Row order becomes the order of the returned images.
    const Row rows[] = {
        { "saveAsNormal",      144, 48, C::rgba, button (t, "Save as...", Look::paper) },
        { "saveAsPressed",     144, 48, C::rgba, button (t, "Save as...", Look::paperPressed) },
        { "saveNormal",        106, 48, C::rgba, button (t, "Save", Look::paper) },
        { "savePressed",       106, 48, C::rgba, button (t, "Save", Look::paperPressed) },
        { "saveDisabled",      106, 48, C::rgba, button (t, "Save", Look::disabled) },
        { "loadNormal",        120, 48, C::rgba, button (t, "Load...", Look::paper) },
        { "loadPressed",       120, 48, C::rgba, button (t, "Load...", Look::paperPressed) },
        { "exportNormal",      136, 48, C::rgba, button (t, "Export...", Look::paper) },
        { "exportPressed",     136, 48, C::rgba, button (t, "Export...", Look::paperPressed) },
        { "formSaveNormal",    112, 48, C::rgba, button (t, "Save", Look::accent) },
        { "formSavePressed",   112, 48, C::rgba, button (t, "Save", Look::accentPressed) },
        { "formSaveDisabled",  112, 48, C::rgba, button (t, "Save", Look::disabled) },
        { "overwriteNormal",   112, 48, C::rgba, button (t, "Overwrite", Look::warn) },
        { "overwritePressed",  112, 48, C::rgba, button (t, "Overwrite", Look::warnPressed) },
        { "cancelNormal",       96, 48, C::rgba, button (t, "Cancel", Look::paper) },
        { "cancelPressed",      96, 48, C::rgba, button (t, "Cancel", Look::paperPressed) },
        { "deleteNormal",       96, 48, C::rgba, button (t, "Delete", Look::warn) },
        { "deletePressed",      96, 48, C::rgba, button (t, "Delete", Look::warnPressed) },
        { "trashNormal",        36, 36, C::rgba, trash (false) },
        { "trashPressed",       36, 36, C::rgba, trash (true) },
        { "nameCaption",       106, 14, C::rgba, heading (t, "PRESET NAME") },
        { "bankHeader",         82, 14, C::rgba, heading (t, "CATEGORY") },
        { "presetHeader",       60, 14, C::rgba, heading (t, "PRESET") },
        { "frameTopLeft",       32, 32, C::rgba, frame (0, 0) },
        { "frameTop",           32, 32, C::rgba, frame (1, 0) },
        { "frameTopRight",      32, 32, C::rgba, frame (2, 0) },
        { "frameRight",         32, 32, C::greyAlpha, frame (2, 1) },
        { "frameBottomRight",   32, 32, C::greyAlpha, frame (2, 2) },
        { "frameBottom",        32, 32, C::greyAlpha, frame (1, 2) },
        { "frameBottomLeft",    32, 32, C::greyAlpha, frame (0, 2) },
        { "frameLeft",          32, 32, C::greyAlpha, frame (0, 1) },
        { "frameCentre",        32, 32, C::palette1Bit, frame (1, 1) },
    };

    std::vector<BrowserImage> images;
    for (const auto& row : rows)
    {
        BrowserImage image;
        image.name = row.name;
        image.width = row.width;
        image.height = row.height;
        image.colourType = row.colourType;
        // Each row gets a cleared ARGB image at its pixel size, and the painter is given that same
        // size.
        image.image = juce::Image (juce::Image::ARGB, row.width, row.height, true, juce::SoftwareImageType());
        {
            // The Graphics object is destroyed at the end of this block, before the image is moved
            // into the vector.
            juce::Graphics g (image.image);
            row.painter (g, (float) row.width, (float) row.height);
        }
        images.push_back (std::move (image));
    }
    return images;
}
} // namespace art
