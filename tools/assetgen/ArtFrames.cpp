#include "tools/assetgen/ArtPainters.h"

// Nine-slice sources. The kit cuts them into corners, 2-pixel edge strips
// taken from the middle rows and columns, and one centre colour taken from
// the middle pixel: so the body is flat, its corners lie wholly inside the
// corner pieces, and the edges are straight between them.
namespace art
{
namespace
{
constexpr float popupLeftMargin = 6.0f;   // pixels left of the popup's border

// A flat body (the centre colour must be one colour) with its border inside.
void drawFrame (juce::Graphics& g, juce::Rectangle<float> body, float corner, juce::Colour fill, juce::Colour border,
                float borderWidth, float shadowAlpha, int shadowRadius)
{
    const auto shape = roundedBox (body, corner);
    shadow (g, shape, shadowAlpha, shadowRadius, 1);
    g.setColour (fill);
    g.fillPath (shape);
    g.setColour (border);
    g.strokePath (roundedBox (body.reduced (borderWidth * 0.5f), corner - borderWidth * 0.5f), juce::PathStrokeType (borderWidth));
}

// Panels behind groups of controls: cut in thirds (20-pixel corners).
void drawPanel (juce::Graphics& g, float w, float h)
{
    using namespace colours;
    const juce::Rectangle<float> body (4.0f, 3.0f, w - 8.0f, h - 7.5f);
    drawFrame (g, body, 12.0f, plate, line, 1.5f, 0.16f, 4);
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.drawHorizontalLine ((int) body.getY() + 2, body.getX() + 10.0f, body.getRight() - 10.0f);
}

// The note picker's panel: cut in halves (the corner pieces are quarters).
void drawPopupBox (juce::Graphics& g, float w, float h)
{
    using namespace colours;
    // Wider on the left, where the arrow stands out towards the button.
    drawFrame (g, { popupLeftMargin, 1.5f, w - popupLeftMargin - 2.5f, h - 4.0f }, 8.0f, paper, lineDark, 1.5f, 0.3f, 3);
}

// Drawn over the panel's left edge, pointing at the closed picker button:
// it breaks the panel's border where it leaves it.
void drawPopupArrow (juce::Graphics& g, float w, float h)
{
    using namespace colours;
    const float tipY = h * 0.5f;
    const float borderX = popupLeftMargin + 1.0f;   // middle of the panel's border
    const float baseX = w * 0.65f;
    const float halfBase = 11.0f;

    juce::Path fill;
    fill.addTriangle (0.5f, tipY, baseX, tipY - halfBase, baseX, tipY + halfBase);
    g.setColour (paper);
    g.fillPath (fill);

    const float spread = halfBase * (borderX - 0.5f) / (baseX - 0.5f);
    juce::Path sides;
    sides.startNewSubPath (borderX, tipY - spread);
    sides.lineTo (0.5f, tipY);
    sides.lineTo (borderX, tipY + spread);
    g.setColour (lineDark);
    g.strokePath (sides, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// The value tooltip's box is painted unscaled, 36 pixels high.
void drawTooltipBox (juce::Graphics& g, float w, float h)
{
    using namespace colours;
    drawFrame (g, { 1.5f, 4.5f, w - 3.0f, h - 10.5f }, 5.0f, paper, lineDark, 1.0f, 0.25f, 2);
}

// Drawn at half size over the middle of the box's bottom edge, its top rows
// covering the border there; the tip ends at the tooltip's lower edge.
void drawTooltipArrow (juce::Graphics& g, float w, float)
{
    using namespace colours;
    const float left = 3.0f, right = w - 3.0f, base = 3.0f, tipY = 12.5f;
    juce::Path fill;
    fill.addRectangle (left, 0.0f, right - left, base + 0.5f);
    fill.addTriangle (left, base, right, base, w * 0.5f, tipY);
    g.setColour (paper);
    g.fillPath (fill);

    juce::Path sides;
    sides.startNewSubPath (left, base);
    sides.lineTo (w * 0.5f, tipY);
    sides.lineTo (right, base);
    g.setColour (lineDark);
    g.strokePath (sides, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

void addFramePainters (PainterMap& painters, const Context&)
{
    painters["scale9_panel.png"] = drawPanel;
    painters["scale9_notepopup_box.png"] = drawPopupBox;
    painters["scale9_notepopup_arrow.png"] = drawPopupArrow;
    painters["scale9_tooltip_box.png"] = drawTooltipBox;
    painters["scale9_tooltip_arrow.png"] = drawTooltipArrow;
}
} // namespace art
