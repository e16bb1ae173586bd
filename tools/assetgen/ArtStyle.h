#pragma once

#include <juce_graphics/juce_graphics.h>

// The one visual language of Tovimbra's artwork: light plates on the editor's
// blue-grey ground, dark grey ink (the editor's text colour), one warm accent
// for whatever is on, active or being dragged. Every picture is drawn at its
// pixel size, which is twice its on-screen size.
namespace art
{
namespace colours
{
const juce::Colour ground      { 0xffd3e6f2 };   // the editor's fill
const juce::Colour groundTop   { 0xffdfedf6 };
const juce::Colour groundLow   { 0xffc6d9e7 };
const juce::Colour ink         { 0xff4a4a4a };   // the editor's text colour
const juce::Colour inkSoft     { 0xff737b82 };
const juce::Colour curve       { 0xff4c4e51 };   // envelope curve
const juce::Colour track       { 0xff868a8d };   // fader track
const juce::Colour paper       { 0xfffcfdfe };   // faces of controls
const juce::Colour paperShade  { 0xffe3ebf1 };
const juce::Colour plate       { 0xfff1f6f9 };   // panels
const juce::Colour line        { 0xffaebdc8 };   // borders
const juce::Colour lineDark    { 0xff7e8e9a };
const juce::Colour pressed     { 0xffc3d2dd };   // face while the mouse is down
const juce::Colour accent      { 0xffe0703a };   // on, active, dragging
const juce::Colour accentDark  { 0xffb4532a };
const juce::Colour accentLight { 0xfff5a274 };
const juce::Colour disabled    { 0xffb9c3ca };
} // namespace colours

// The typefaces the pictures' captions are set in (the archive's own fonts).
struct Typefaces
{
    juce::Typeface::Ptr regular, semibold, mono;
};

juce::Font font (const juce::Typeface::Ptr& typeface, float height, float extraKerning = 0.0f);

// A soft shadow of a shape, offset downwards.
void shadow (juce::Graphics& g, const juce::Path& shape, float alpha, int radius, int offsetY);

juce::Path roundedBox (juce::Rectangle<float> box, float cornerSize);

// A face of a push control: body, border and shadow in the colours given.
void drawFace (juce::Graphics& g, juce::Rectangle<float> box, float cornerSize,
               juce::Colour top, juce::Colour bottom, juce::Colour border, float borderWidth, float shadowAlpha);

// The three looks every button shares.
enum class ButtonState { off, on, pressed, disabled };
void drawButtonFace (juce::Graphics& g, juce::Rectangle<float> box, float cornerSize, ButtonState state);
juce::Colour buttonInk (ButtonState state);

void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& f, juce::Colour colour,
               juce::Rectangle<float> area, juce::Justification justification);

// A filled arrowhead with its tip at tip, pointing along direction (radians,
// 0 = right, clockwise on screen).
void arrowHead (juce::Graphics& g, juce::Point<float> tip, float direction, float length, float width);
} // namespace art
