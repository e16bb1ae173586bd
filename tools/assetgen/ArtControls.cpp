/*
 * Registers painters for the kit's small control images under their file names: fader handles,
 * checkboxes, ratio and note radio buttons, round drag handles and LEDs. Each painter is a lambda
 * that takes a graphics context and the image's width and height, and draws either in proportion
 * to that size or with fixed pixel insets. addControlPainters binds each image's settings (state,
 * caption, note length or colour) into its lambda, and stateFromWord turns the state word used in
 * the file name into a ButtonState. The checkbox and radio painters share drawButtonFace and
 * buttonInk, and the value and note buttons move their contents down one pixel while pressed.
 */
#include "tools/assetgen/ArtPainters.h"

namespace art
{
namespace
{
// Any word not listed, "off" included, falls through to ButtonState::off, so an unknown word
// yields an off image rather than an error.
ButtonState stateFromWord (const std::string& word)
{
    if (word == "on" || word == "active")
        return ButtonState::on;
    if (word == "mousedown")
        return ButtonState::pressed;
    if (word == "disabled")
        return ButtonState::disabled;
    return ButtonState::off;
}

void drawFaderHandle (juce::Graphics& g, float w, float h, bool vertical)
{
    using namespace colours;
    const auto box = juce::Rectangle<float> (w, h).reduced (3.0f);
    drawFace (g, box, 8.0f, paper, paperShade, lineDark, 2.0f, 0.3f);

    // The accent line marks the value across the travel.
    juce::Path mark;
    const auto c = box.getCentre();
    // On a vertical handle the mark runs across the handle, 11 pixels in from each side; on a
    // horizontal one it stands upright, 6 pixels in from the top and bottom.
    if (vertical)
    {
        mark.startNewSubPath (box.getX() + 11.0f, c.y);
        mark.lineTo (box.getRight() - 11.0f, c.y);
    }
    else
    {
        mark.startNewSubPath (c.x, box.getY() + 6.0f);
        mark.lineTo (c.x, box.getBottom() - 6.0f);
    }
    g.setColour (accent);
    g.strokePath (mark, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawCheckbox (juce::Graphics& g, float w, float h, ButtonState state)
{
    // The inset is 15% of the width on every side, so a 40-pixel image gets a 28-pixel box.
    const auto box = juce::Rectangle<float> (w, h).reduced (w * 0.15f);
    drawButtonFace (g, box, w * 0.17f, state);

    // The off state is the bare face; every other state goes on to draw a tick.
    if (state == ButtonState::off)
        return;

    juce::Path tick;
    // The tick's points are fractions of the image size; in a 40 x 40 image it runs from (12,
    // 20.8) down to (17.6, 26) and up to (28, 14.4).
    tick.startNewSubPath (w * 0.30f, h * 0.52f);
    tick.lineTo (w * 0.44f, h * 0.65f);
    tick.lineTo (w * 0.70f, h * 0.36f);
    // While pressed a faint tick shows what a release will do to the switch.
    const juce::Colour colour = state == ButtonState::on ? juce::Colours::white : colours::lineDark.withAlpha (0.7f);
    g.setColour (colour);
    g.strokePath (tick, juce::PathStrokeType (w * 0.1f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawValueButton (juce::Graphics& g, float w, float h, ButtonState state, const juce::String& text,
                      const Typefaces& typefaces)
{
    const auto box = juce::Rectangle<float> (w, h).reduced (3.0f);
    drawButtonFace (g, box, 8.0f, state);
    // The pressed sink adds to a fixed 1.5-pixel drop, so the caption sits 1.5 pixels low at rest
    // and 2.5 pixels low while pressed.
    const float sink = state == ButtonState::pressed ? 1.0f : 0.0f;
    drawText (g, text, font (typefaces.semibold, h * 0.56f), buttonInk (state), box.translated (0.0f, sink + 1.5f),
              juce::Justification::centred);
}

// A note of the given length (1/2, 1/4, 1/8, 1/16), optionally dotted, drawn
// into a 40-pixel square (scaled to the square given).
void drawNote (juce::Graphics& g, juce::Rectangle<float> square, int denominator, bool dotted, juce::Colour colour)
{
    // All the coordinates below use a 40-unit grid scaled by the width alone, so the height of the
    // square is ignored.
    const float s = square.getWidth() / 40.0f;
    const auto at = [&] (float x, float y) { return juce::Point<float> (square.getX() + x * s, square.getY() + y * s); };

    g.setColour (colour);
    const auto headCentre = at (16.0f, 27.0f);
    juce::Path head;
    head.addEllipse (-6.0f * s, -4.3f * s, 12.0f * s, 8.6f * s);
    // The head is built around the origin so the -0.38 radian rotation tilts it in place before it
    // moves to (16, 27).
    const auto headTransform = juce::AffineTransform::rotation (-0.38f).translated (headCentre);
    // A denominator of 2 or less gets a hollow outlined head; 4 and above get a filled one.
    if (denominator <= 2)
        g.strokePath (head, juce::PathStrokeType (2.2f * s), headTransform);
    else
        g.fillPath (head, headTransform);

    const float stemX = 21.4f;
    g.drawLine ({ at (stemX, 26.0f), at (stemX, 8.0f) }, 2.2f * s);

    // 16 and above give two flags, 8 gives one, and 4 or 2 give none.
    const int flags = denominator >= 16 ? 2 : denominator >= 8 ? 1 : 0;
    for (int i = 0; i < flags; ++i)
    {
        // Flags stack 5.5 units apart down the stem: at 8 for the first and at 13.5 for a second.
        const float top = 8.0f + 5.5f * (float) i;
        juce::Path flag;
        flag.startNewSubPath (at (stemX, top));
        flag.cubicTo (at (stemX + 1.0f, top + 4.5f), at (stemX + 8.0f, top + 5.5f), at (stemX + 6.0f, top + 12.5f));
        g.strokePath (flag, juce::PathStrokeType (2.2f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    if (dotted)
        g.fillEllipse (juce::Rectangle<float> (4.0f * s, 4.0f * s).withCentre (at (27.5f, 28.0f)));
}

void drawNoteButton (juce::Graphics& g, float w, float h, ButtonState state, int denominator, bool dotted)
{
    const auto box = juce::Rectangle<float> (w, h).reduced (w * 0.075f);
    drawButtonFace (g, box, w * 0.2f, state);
    const float sink = state == ButtonState::pressed ? 1.0f : 0.0f;
    // The face is inset 7.5% per side, but the note uses the full image, so its 40-unit grid spans
    // the whole width.
    drawNote (g, juce::Rectangle<float> (w, h).translated (0.0f, sink), denominator, dotted, buttonInk (state));
}

// Round handles: a light face with a dark ring at rest, the accent while dragged.
void drawHandle (juce::Graphics& g, float w, float h, bool active, float radius, juce::Colour ring, bool centreDot)
{
    using namespace colours;
    const juce::Point<float> c (w * 0.5f, h * 0.5f);
    const auto circle = [&] (float r) { return juce::Rectangle<float> (2 * r, 2 * r).withCentre (c); };

    // The active halo's radius is 48% of the width, nearly filling the image, and the accent disc
    // is one pixel wider than the resting radius.
    if (active)
    {
        g.setColour (accent.withAlpha (0.22f));
        g.fillEllipse (circle (w * 0.48f));
        g.setColour (accent);
        g.fillEllipse (circle (radius + 1.0f));
        g.setColour (juce::Colours::white);
        g.drawEllipse (circle (radius - 1.5f), 2.0f);
    }
    else
    {
        juce::Path body;
        body.addEllipse (circle (radius));
        shadow (g, body, 0.3f, 3, 1);
        g.setColour (paper);
        g.fillPath (body);
        g.setColour (ring);
        // A 2.5-wide stroke at radius minus 1.25 puts the ring's outer edge exactly on the body's
        // edge.
        g.drawEllipse (circle (radius - 1.25f), 2.5f);
    }
    if (centreDot)
    {
        g.setColour (active ? juce::Colours::white : ink);
        g.fillEllipse (circle (2.2f));
    }
}

void drawLed (juce::Graphics& g, float w, float h, juce::Colour colour)
{
    const auto box = juce::Rectangle<float> (w, h).reduced (0.5f);
    g.setGradientFill (juce::ColourGradient::vertical (colour.brighter (0.35f), box.getY(), colour.darker (0.15f), box.getBottom()));
    g.fillRoundedRectangle (box, 1.6f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    // The highlight covers the top 35% of the box, trimmed 1 pixel at each side, above the
    // vertical light-to-dark gradient.
    g.fillRoundedRectangle (box.withHeight (box.getHeight() * 0.35f).reduced (1.0f, 0.3f), 1.0f);
}
} // namespace

void addControlPainters (PainterMap& painters, const Context& context)
{
    painters["fader_handle_vertical.png"] = [] (juce::Graphics& g, float w, float h) { drawFaderHandle (g, w, h, true); };
    painters["fader_handle_horizontal.png"] = [] (juce::Graphics& g, float w, float h) { drawFaderHandle (g, w, h, false); };

    // Each word is copied into a std::string so that "checkbox_" + state joins strings; two bare
    // literals cannot be added.
    for (const std::string state : { "on", "off", "mousedown" })
    {
        const auto s = stateFromWord (state);
        // Each state yields one checkbox, five ratio buttons and six note buttons, so the three
        // states give 36 images.
        painters["checkbox_" + state + ".png"] = [s] (juce::Graphics& g, float w, float h) { drawCheckbox (g, w, h, s); };

        // The modulator's frequency ratios 0.5, 1, 2, 3, 4.
        const std::pair<const char*, const char*> ratios[] = { { "05", "\xc2\xbd" }, { "1", "1" }, { "2", "2" }, { "3", "3" }, { "4", "4" } };
        for (const auto& [word, text] : ratios)
        {
            // The caption is decoded from UTF-8 bytes once and captured by value in the painter.
            const juce::String caption = juce::String::fromUTF8 (text);
            // The context is captured by reference, so it must outlive every later call of these
            // painters, not just this function.
            painters["radio_value_" + std::string (word) + "_" + state + ".png"] = [&context, s, caption] (juce::Graphics& g, float w, float h) {
                drawValueButton (g, w, h, s, caption, context.typefaces);
            };
        }

        struct Note { const char* word; int denominator; bool dotted; };
        const Note notes[] = { { "1-2", 2, false }, { "1-4d", 4, true }, { "1-4", 4, false },
                               { "1-8d", 8, true }, { "1-8", 8, false }, { "1-16", 16, false } };
        for (const auto& note : notes)
        {
            const Note n = note;
            painters["radio_notepicker_" + std::string (n.word) + "_" + state + ".png"] = [s, n] (juce::Graphics& g, float w, float h) {
                drawNoteButton (g, w, h, s, n.denominator, n.dotted);
            };
        }
    }

    // The xy handles use a radius of 31% of the width (12.4 for a 40-pixel image), an ink ring and
    // a centre dot; the ADSR handles use 27% and a ring in the curve colour, with no dot.
    painters["xy_default.png"] = [] (juce::Graphics& g, float w, float h) { drawHandle (g, w, h, false, w * 0.31f, colours::ink, true); };
    painters["xy_active.png"] = [] (juce::Graphics& g, float w, float h) { drawHandle (g, w, h, true, w * 0.31f, colours::ink, true); };
    painters["adsr_handle_default.png"] = [] (juce::Graphics& g, float w, float h) { drawHandle (g, w, h, false, w * 0.27f, colours::curve, false); };
    painters["adsr_handle_active.png"] = [] (juce::Graphics& g, float w, float h) { drawHandle (g, w, h, true, w * 0.27f, colours::curve, false); };

    painters["led_green.png"] = [] (juce::Graphics& g, float w, float h) { drawLed (g, w, h, juce::Colour (0xff3fcf5e)); };
    painters["led_yellow.png"] = [] (juce::Graphics& g, float w, float h) { drawLed (g, w, h, juce::Colour (0xffe9c43a)); };
    painters["led_red.png"] = [] (juce::Graphics& g, float w, float h) { drawLed (g, w, h, juce::Colour (0xffe8473c)); };
    painters["led_off.png"] = [] (juce::Graphics& g, float w, float h) { drawLed (g, w, h, juce::Colour (0xff3a4148)); };
}
} // namespace art
