#include "tools/assetgen/ArtPainters.h"

namespace art
{
namespace
{
// The base image is stretched over the whole content area in both layouts,
// so it carries no positions: a calm light from the upper left.
void drawBackground (juce::Graphics& g, float w, float h)
{
    using namespace colours;
    g.setGradientFill (juce::ColourGradient::vertical (groundTop, 0.0f, groundLow, h));
    g.fillAll();

    juce::ColourGradient light (juce::Colours::white.withAlpha (0.30f), w * 0.28f, h * 0.05f,
                                juce::Colours::white.withAlpha (0.0f), w * 0.28f + w * 0.55f, h * 0.05f, true);
    g.setGradientFill (light);
    g.fillAll();

    // A hairline along the bottom settles the preset bar's edge.
    g.setColour (lineDark.withAlpha (0.18f));
    g.fillRect (0.0f, h - 2.0f, w, 2.0f);
}

// The product's name with its mark, right-aligned in the top-right corner.
void drawTitle (juce::Graphics& g, float w, float h, const Typefaces& typefaces)
{
    using namespace colours;
    const auto f = font (typefaces.semibold, 40.0f, 0.22f);
    const float textRight = w - 22.0f;
    const float textWidth = f.getStringWidthFloat ("TOVIMBRA");
    drawText (g, "TOVIMBRA", f, ink, { textRight - textWidth - 4.0f, 0.0f, textWidth + 8.0f, h + 4.0f },
              juce::Justification::centredRight);

    // A carrier ring with its modulator riding on it.
    const juce::Point<float> c (textRight - textWidth - 30.0f, h * 0.5f);
    g.setColour (ink);
    g.drawEllipse (juce::Rectangle<float> (26.0f, 26.0f).withCentre (c), 3.0f);
    g.setColour (accent);
    g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (c + juce::Point<float> (9.2f, -9.2f)));
}

// The delay's feedback loop in a picture of 80 x 104 on screen placed behind
// the feedback knob (48 x 48 at its top centre) and the high- and low-pass
// knobs (28 x 28, centred 20 and 56 from its left edge, 86 from its top):
// from the feedback knob down to the low-pass, over to the high-pass and back
// up into the feedback knob, clear of the knobs' captions.
void drawFeedbackArrows (juce::Graphics& g, float w, float h)
{
    using namespace colours;
    // Coordinates in pixels of the 160 x 208 picture. Every line starts
    // under a knob (the knobs are painted over this picture) and ends in an
    // arrowhead at the next knob's edge.
    const float sx = w / 160.0f, sy = h / 208.0f;
    const auto p = [&] (float x, float y) { return juce::Point<float> (x * sx, y * sy); };
    const float weight = 3.0f, bend = 10.0f;
    const float pi = juce::MathConstants<float>::pi;
    const juce::PathStrokeType stroke (weight, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    g.setColour (track);

    juce::Path down;   // feedback knob -> low-pass
    down.startNewSubPath (p (124.0f, 48.0f));
    down.lineTo (p (152.0f - bend, 48.0f));
    down.quadraticTo (p (152.0f, 48.0f), p (152.0f, 48.0f + bend));
    down.lineTo (p (152.0f, 172.0f - bend));
    down.quadraticTo (p (152.0f, 172.0f), p (152.0f - bend, 172.0f));
    g.strokePath (down, stroke);
    arrowHead (g, p (139.0f, 172.0f), pi, 10.0f, 11.0f);

    g.drawLine ({ p (86.0f, 172.0f), p (78.0f, 172.0f) }, weight);   // low-pass -> high-pass
    arrowHead (g, p (70.0f, 172.0f), pi, 10.0f, 11.0f);

    juce::Path up;     // high-pass -> feedback knob
    up.startNewSubPath (p (16.0f, 172.0f));
    up.quadraticTo (p (6.0f, 172.0f), p (6.0f, 172.0f - bend));
    up.lineTo (p (6.0f, 48.0f + bend));
    up.quadraticTo (p (6.0f, 48.0f), p (6.0f + bend, 48.0f));
    up.lineTo (p (24.0f, 48.0f));
    g.strokePath (up, stroke);
    arrowHead (g, p (31.0f, 48.0f), 0.0f, 10.0f, 11.0f);
}

// Backdrop of the preset bar (282 x 32 on screen, 3 from the right edge):
// a tab flush with the content's corner, with a sunk slot for the name
// between the two arrow squares.
void drawPresetBackdrop (juce::Graphics& g, float w, float h, bool atTop)
{
    using namespace colours;
    juce::Path tab;
    // Edges past the picture's border, so only the inner corner shows.
    tab.addRoundedRectangle (8.0f, atTop ? -12.0f : 6.0f, w + 4.0f, h + 6.0f, 22.0f, 22.0f,
                             ! atTop, false, atTop, false);
    shadow (g, tab, 0.18f, 6, atTop ? 1 : -1);
    g.setColour (plate);
    g.fillPath (tab);
    g.setColour (line);
    g.strokePath (tab, juce::PathStrokeType (1.5f));

    const juce::Rectangle<float> slot (74.0f, atTop ? 10.0f : 14.0f, 434.0f, 40.0f);
    g.setColour (paperShade);
    g.fillRoundedRectangle (slot, 10.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.10f), slot.getY(),
                                                      juce::Colours::transparentBlack, slot.getY() + 8.0f));
    g.fillRoundedRectangle (slot, 10.0f);
    g.setColour (line.withAlpha (0.9f));
    g.drawRoundedRectangle (slot.reduced (0.75f), 9.25f, 1.5f);
}

// Arrow faces, 40 x 40 on screen and clipped to the bar's 32 x 32 squares.
void drawPresetArrow (juce::Graphics& g, float w, float h, bool left, ButtonState state)
{
    using namespace colours;
    const juce::Point<float> c (w * 0.5f, h * 0.5f);
    const auto circle = juce::Rectangle<float> (44.0f, 44.0f).withCentre (c);

    juce::Path body;
    body.addEllipse (circle);
    switch (state)
    {
        case ButtonState::off:
            shadow (g, body, 0.22f, 3, 1);
            g.setGradientFill (juce::ColourGradient::vertical (paper, circle.getY(), paperShade, circle.getBottom()));
            g.fillPath (body);
            g.setColour (line);
            break;
        case ButtonState::pressed:
            g.setGradientFill (juce::ColourGradient::vertical (pressed.darker (0.12f), circle.getY(), pressed, circle.getBottom()));
            g.fillPath (body);
            g.setColour (lineDark);
            break;
        case ButtonState::disabled:
        case ButtonState::on:
            g.setColour (paper.withAlpha (0.4f));
            g.fillPath (body);
            g.setColour (line.withAlpha (0.45f));
            break;
    }
    g.drawEllipse (circle.reduced (1.0f), 2.0f);

    const float dx = left ? -1.0f : 1.0f;
    const float sink = state == ButtonState::pressed ? 1.0f : 0.0f;
    juce::Path chevron;
    chevron.startNewSubPath (c.x - 4.0f * dx, c.y - 9.0f + sink);
    chevron.lineTo (c.x + 5.0f * dx, c.y + sink);
    chevron.lineTo (c.x - 4.0f * dx, c.y + 9.0f + sink);
    g.setColour (state == ButtonState::pressed ? accentDark : state == ButtonState::off ? ink : disabled);
    g.strokePath (chevron, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawTab (juce::Graphics& g, float w, float h, ButtonState state, const juce::String& caption, const Typefaces& typefaces)
{
    const auto box = juce::Rectangle<float> (w, h).reduced (2.0f);
    drawButtonFace (g, box, 9.0f, state);
    const float sink = state == ButtonState::pressed ? 1.0f : 0.0f;
    drawText (g, caption, font (typefaces.semibold, 19.0f, 0.08f), buttonInk (state), box.translated (0.0f, sink + 1.5f),
              juce::Justification::centred);
}
} // namespace

void addEditorPainters (PainterMap& painters, const Context& context)
{
    painters["tovimbra/bg.png"] = drawBackground;
    painters["tovimbra/title.png"] = [&context] (juce::Graphics& g, float w, float h) { drawTitle (g, w, h, context.typefaces); };
    painters["tovimbra/feedback_arrows.png"] = drawFeedbackArrows;

    painters["preset_bg_upper-right.png"] = [] (juce::Graphics& g, float w, float h) { drawPresetBackdrop (g, w, h, true); };
    painters["preset_bg_lower-right.png"] = [] (juce::Graphics& g, float w, float h) { drawPresetBackdrop (g, w, h, false); };

    const std::pair<const char*, ButtonState> arrowStates[] = {
        { "default", ButtonState::off }, { "mousedown", ButtonState::pressed }, { "disabled", ButtonState::disabled }
    };
    for (const auto& [word, state] : arrowStates)
        for (const bool left : { true, false })
        {
            const ButtonState s = state;
            painters[std::string ("btn_presets_") + (left ? "left_" : "right_") + word + ".png"] =
                [left, s] (juce::Graphics& g, float w, float h) { drawPresetArrow (g, w, h, left, s); };
        }

    const std::pair<const char*, const char*> tabs[] = {
        { "carrier", "CARRIER" }, { "mod", "MODULATOR" }, { "fx-master", "FX / MASTER" }
    };
    const std::pair<const char*, ButtonState> tabStates[] = {
        { "active", ButtonState::on }, { "default", ButtonState::off }, { "mousedown", ButtonState::pressed }
    };
    for (const auto& [base, caption] : tabs)
        for (const auto& [word, state] : tabStates)
        {
            const ButtonState s = state;
            const juce::String text (caption);
            painters[std::string ("tovimbra/tabbar_") + base + "_" + word + ".png"] =
                [&context, s, text] (juce::Graphics& g, float w, float h) { drawTab (g, w, h, s, text, context.typefaces); };
        }
}
} // namespace art
