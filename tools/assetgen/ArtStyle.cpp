/*
 * Drawing helpers shared by the painters: fonts made from the archive's typefaces, drop shadows,
 * rounded boxes, and push-control faces. drawFace paints in a fixed order: shadow, then the
 * vertical gradient body, then the inset border. drawButtonFace chooses drawFace's colours, border
 * width and shadow strength for each ButtonState. buttonInk gives the caption colour that belongs
 * to the same state, so a painter calls both with one state to keep the face and the text
 * consistent.
 */
#include "tools/assetgen/ArtStyle.h"

namespace art
{
juce::Font font (const juce::Typeface::Ptr& typeface, float height, float extraKerning)
{
    // A null typeface falls back to the default juce::Font; the height and the kerning are applied
    // in either case.
    juce::Font f = typeface != nullptr ? juce::Font (typeface) : juce::Font();
    return f.withHeight (height).withExtraKerningFactor (extraKerning);
}

void shadow (juce::Graphics& g, const juce::Path& shape, float alpha, int radius, int offsetY)
{
    // The shadow is offset only vertically by offsetY, blurred by radius, and drawn in black at
    // the given alpha.
    juce::DropShadow (juce::Colours::black.withAlpha (alpha), radius, { 0, offsetY }).drawForPath (g, shape);
}

juce::Path roundedBox (juce::Rectangle<float> box, float cornerSize)
{
    juce::Path p;
    p.addRoundedRectangle (box, cornerSize);
    return p;
}

void drawFace (juce::Graphics& g, juce::Rectangle<float> box, float cornerSize,
               juce::Colour top, juce::Colour bottom, juce::Colour border, float borderWidth, float shadowAlpha)
{
    const auto body = roundedBox (box, cornerSize);
    // The shadow goes first so the body covers its inner part. A zero alpha skips it, as the
    // pressed and disabled faces do.
    if (shadowAlpha > 0.0f)
        shadow (g, body, shadowAlpha, 3, 1);
    g.setGradientFill (juce::ColourGradient::vertical (top, box.getY(), bottom, box.getBottom()));
    g.fillPath (body);
    if (borderWidth > 0.0f)
    {
        g.setColour (border);
        // The stroke is centred on a box inset by half the border width, so the whole border lies
        // inside box. For example, width 2 with corner 8 strokes a box inset by 1 with corner 7,
        // and the border's outer edge meets the body's edge.
        g.strokePath (roundedBox (box.reduced (borderWidth * 0.5f), cornerSize - borderWidth * 0.5f),
                      juce::PathStrokeType (borderWidth));
    }
}

void drawButtonFace (juce::Graphics& g, juce::Rectangle<float> box, float cornerSize, ButtonState state)
{
    using namespace colours;
    switch (state)
    {
        case ButtonState::off:
            // The off border sits 40% of the way from line to lineDark.
            drawFace (g, box, cornerSize, paper, paperShade, line.interpolatedWith (lineDark, 0.4f), 2.0f, 0.22f);
            break;
        case ButtonState::on:
            // The on face fades from a colour 55% of the way from accentLight to accent down to
            // plain accent.
            drawFace (g, box, cornerSize, accentLight.interpolatedWith (accent, 0.55f), accent, accentDark, 2.0f, 0.28f);
            break;
        case ButtonState::pressed:
            // Sunk in: no shadow, darker face, light falling from below.
            drawFace (g, box, cornerSize, pressed.darker (0.12f), pressed, lineDark, 2.0f, 0.0f);
            break;
        case ButtonState::disabled:
            drawFace (g, box, cornerSize, paper.withAlpha (0.55f), paperShade.withAlpha (0.55f), line.withAlpha (0.5f), 2.0f, 0.0f);
            break;
    }
}

juce::Colour buttonInk (ButtonState state)
{
    switch (state)
    {
        case ButtonState::on:       return juce::Colours::white;
        case ButtonState::pressed:  return colours::ink.darker (0.3f);
        case ButtonState::disabled: return colours::disabled;
        // The off state leaves the switch and takes the default ink below.
        case ButtonState::off:      break;
    }
    return colours::ink;
}

void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Colour colour,
               juce::Rectangle<float> area, juce::Justification justification)
{
    g.setFont (f);
    g.setColour (colour);
    g.drawText (text, area, justification, false);
}

void arrowHead (juce::Graphics& g, juce::Point<float> tip, float direction, float length, float width)
{
    juce::Path head;
    // The triangle is built with its tip at the origin, pointing along +x, with its base length
    // units behind the tip. Rotating first and translating second turns the arrow about its tip
    // and then moves the tip to tip. For example, a direction of pi/2 makes it point down on
    // screen.
    head.addTriangle (0.0f, 0.0f, -length, -width * 0.5f, -length, width * 0.5f);
    g.fillPath (head, juce::AffineTransform::rotation (direction).translated (tip));
}
} // namespace art
