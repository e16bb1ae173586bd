#include "tools/assetgen/ArtPainters.h"

namespace art
{
namespace
{
constexpr float halfTurn = juce::MathConstants<float>::pi;
constexpr float range = 0.75f * halfTurn;   // the knob turns from -135 to +135 degrees

// A point at angle a (radians clockwise from 12 o'clock) and distance r.
juce::Point<float> polar (juce::Point<float> centre, float a, float r)
{
    return { centre.x + r * std::sin (a), centre.y - r * std::cos (a) };
}

void radialTick (juce::Graphics& g, juce::Point<float> centre, float a, float from, float to, float width, juce::Colour colour)
{
    g.setColour (colour);
    g.drawLine ({ polar (centre, a, from), polar (centre, a, to) }, width);
}

// The front turns about its centre, so everything but the pointer is round
// and lit from the middle: a rotation shows only in the pointer.
void drawFront (juce::Graphics& g, float size, bool extraSmall)
{
    using namespace colours;
    const juce::Point<float> c (size * 0.5f, size * 0.5f);
    const float r = size * 0.5f - juce::jmax (1.5f, size * 0.03f);

    juce::ColourGradient body (paper, c.x, c.y, paperShade.darker (0.03f), c.x + r, c.y, true);
    body.addColour (0.6, paper.interpolatedWith (paperShade, 0.35f));
    g.setGradientFill (body);
    g.fillEllipse (juce::Rectangle<float> (2 * r, 2 * r).withCentre (c));

    const float rim = extraSmall ? 1.5f : 2.0f;
    g.setColour (lineDark);
    g.drawEllipse (juce::Rectangle<float> (2 * r - rim, 2 * r - rim).withCentre (c), rim);

    g.setColour (line.withAlpha (0.7f));
    g.drawEllipse (juce::Rectangle<float> (1.5f * r, 1.5f * r).withCentre (c), 1.5f);

    const float pointerWidth = juce::jmax (3.0f, size / 22.0f);
    g.setColour (ink);
    juce::Path pointer;
    pointer.startNewSubPath (polar (c, 0.0f, r * 0.28f));
    pointer.lineTo (polar (c, 0.0f, r * 0.84f));
    g.strokePath (pointer, juce::PathStrokeType (pointerWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

enum Marks
{
    shadowOnly = 0,
    arc = 1,
    endTicks = 2,
    grid = 4,
    topTick = 8
};

// Scales and shadows lie in the background under the front, centred on it.
void drawStatic (juce::Graphics& g, float size, float frontSize, bool extraSmall, int marks)
{
    using namespace colours;
    const juce::Point<float> c (size * 0.5f, size * 0.5f);
    const float r = frontSize * 0.5f;

    // The extra-small knob is drawn by the editor as a square face, so its
    // shadow is square and its scale clears the square's corners.
    juce::Path body;
    if (extraSmall)
        body.addRoundedRectangle (juce::Rectangle<float> (frontSize, frontSize).withCentre (c).reduced (1.0f), 3.0f);
    else
        body.addEllipse (juce::Rectangle<float> (2 * r - 2, 2 * r - 2).withCentre (c));
    shadow (g, body, 0.26f, juce::jmax (3, (int) (r / 7)), juce::jmax (1, (int) (r / 20)));

    const float ra = extraSmall ? frontSize * 0.76f : r + juce::jmax (6.0f, r * 0.16f);
    const float tick = extraSmall ? 4.0f : 6.0f;

    if ((marks & arc) != 0)
    {
        juce::Path a;
        a.addCentredArc (c.x, c.y, ra, ra, 0.0f, -range, range, true);
        g.setColour (track);
        g.strokePath (a, juce::PathStrokeType (extraSmall ? 1.6f : 2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }
    if ((marks & grid) != 0)
        for (int k = 0; k <= 10; ++k)
            if (k != 5 || (marks & topTick) == 0)
                radialTick (g, c, -range + (float) k * range / 5.0f, ra - 1.0f, ra + tick * 0.75f, 1.8f, inkSoft);
    if ((marks & endTicks) != 0)
        for (float a : { -range, range })
            radialTick (g, c, a, ra - 1.0f, ra + tick, 2.4f, ink);
    if ((marks & topTick) != 0)
        radialTick (g, c, 0.0f, ra - 2.0f, ra + tick + 2.0f, 2.6f, ink);
}
} // namespace

void addKnobPainters (PainterMap& painters, const Context& context)
{
    const std::pair<const char*, int> staticKinds[] = {
        { "grid", grid },
        { "marks_grid", grid },
        { "marks_range-top-grid", arc | endTicks | grid | topTick },
        { "marks_range-top", arc | endTicks | topTick },
        { "marks_range", arc | endTicks },
        { "marks_top", topTick },
        { "shadow", shadowOnly },
    };

    for (const std::string sizeWord : { "XS", "S", "M", "L" })
    {
        const bool extraSmall = sizeWord == "XS";
        const std::string front = "knob_" + sizeWord + "_front.png";
        painters[front] = [extraSmall] (juce::Graphics& g, float w, float) { drawFront (g, w, extraSmall); };

        for (const auto& [word, marks] : staticKinds)
        {
            // The plain "grid" name belongs to the fixed-size knob, which has no L.
            if (sizeWord == "L" && std::string (word) == "grid")
                continue;
            const int m = marks;
            painters["knob_" + sizeWord + "_" + word + ".png"] = [&context, front, extraSmall, m] (juce::Graphics& g, float w, float) {
                drawStatic (g, w, (float) context.sizeOf (front).x, extraSmall, m);
            };
        }
    }
}
} // namespace art
