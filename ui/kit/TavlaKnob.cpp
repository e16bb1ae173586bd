/*
 * Builds knobs from archive images chosen by size class and marks kind, with a hand-drawn face for
 * the smallest size. setup picks the size word (only XS, S or M here) and loads the front image
 * and the scale image, both named knob_<size>_<word>.png. It takes the on-screen size from the
 * front image at half its pixel size, or otherwise from a fixed side per class. paint draws the XS
 * knob as a ring with a dot and leaves every other size to the image knob base. The label is drawn
 * only while showLabel is set.
 */
#include "TavlaKnob.h"

#include "MKAssetLoaders.h"
#include "TavlaLabelStyles.h"

namespace
{
// TavlaKnob's scale images: marks kinds 0, 1, 2 and 4 share the grid.
juce::String marksWord (int marksKind)
{
    switch (marksKind)
    {
        case 0: case 1: case 2: case 4: return "grid";
        case 3: return "marks_range";
        case 5: return "shadow";
        default: return {};
    }
}
}

TavlaKnob::TavlaKnob() = default;
TavlaKnob::~TavlaKnob() = default;

// Any size outside 0 to 3 gives an empty word.
juce::String TavlaKnob::sizeWord (int size)
{
    static const char* const words[] = { "XS", "S", "M", "L" };
    return juce::isPositiveAndBelow (size, 4) ? juce::String (words[size]) : juce::String();
}

juce::Point<float> TavlaKnob::sizeOnScreen (int size, const juce::Image& front)
{
    if (front.isValid())
        return { (float) front.getWidth() * 0.5f, (float) front.getHeight() * 0.5f };
    // A class outside 0 to 3, including the -1 that setup passes for an empty word, gets side 0.
    static const float sides[] = { 28.0f, 48.0f, 64.0f, 80.0f };
    const float side = juce::isPositiveAndBelow (size, 4) ? sides[size] : 0.0f;
    return { side, side };
}

juce::String TavlaKnob::imageName (const juce::String& size, const juce::String& what)
{
    return "knob_" + size + "_" + what + ".png";
}

void TavlaKnob::setup (int index, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                       int newSizeClass, int newMarksKind, const juce::String& newLabel)
{
    sizeClass = newSizeClass;
    marksKind = newMarksKind;
    // This class knows XS, S and M only.
    const auto size = juce::isPositiveAndBelow (sizeClass, 3) ? sizeWord (sizeClass) : juce::String();

    const auto front = loadImage (archive, imageName (size, "front"));
    const auto onScreen = sizeOnScreen (size.isEmpty() ? -1 : sizeClass, front);
    halfWidth = onScreen.x;
    halfHeight = onScreen.y;

    setParameterIndex (index);
    setDelegate (parameterDelegate);
    frontImage = front;

    // XS and S captions use the regular style, and larger ones the semibold style. Either way the
    // caption sits 10 pixels below.
    auto style = sizeClass == xs || sizeClass == s ? regularLabelStyle (archive, {}, 2)
                                                   : semiboldLabelStyle (archive, {}, 2);
    style.offset = { 0.0f, 10.0f };
    setImageAndLabel (loadImage (archive, imageName (size, marksWord (marksKind))), newLabel, style);
}

void TavlaKnob::placeAt (float x, float y)
{
    // The box is halfWidth by halfHeight, the on-screen size from setup, with x and y truncated to
    // whole pixels.
    setBounds ((int) x, (int) y, (int) halfWidth, (int) halfHeight);
}

void TavlaKnob::paint (juce::Graphics& g)
{
    if (sizeClass == xs)
        drawSmallestSize (g);
    else
        MKImageKnob::paint (g);
}

void TavlaKnob::drawSmallestSize (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Angle 0 points straight up. A drawing value of 0 turns to -angleRange, 0.5 points up, and 1
    // turns to +angleRange.
    const float angle = angleRange * (2.0f * MKNormalised::forDrawing (value) - 1.0f);
    const juce::Colour ink (0xff4a4a4a);

    g.setColour (juce::Colour (0xfffafafa));
    g.fillRect (0.0f, 0.0f, w, h);

    g.setColour (ink);
    const float rx = (w - 4.0f) * 0.5f, ry = (h - 4.0f) * 0.5f;
    // The ring is skipped for boxes 4 pixels wide or less, where the radius would not be positive.
    if (rx > 0.0f)
    {
        juce::Path ring;
        // The arc runs from angle + 0.3 to angle + 2π - 0.3, leaving a 0.6 radian gap centred on
        // the pointer.
        ring.addCentredArc (rx + 2.0f, ry + 2.0f, rx, ry, 0.0f,
                            angle + 0.3f, angle + juce::MathConstants<float>::twoPi - 0.3f, true);
        g.strokePath (ring, juce::PathStrokeType (1.0f));
    }

    const float cx = w * 0.5f, cy = h * 0.5f;
    // A 3 pixel square marks the pointer 2 pixels inside the box's edge, using the same angle as
    // the gap in the ring.
    g.fillRect (juce::Rectangle<float> (3.0f, 3.0f).withCentre ({ cx + (cx - 2.0f) * std::sin (angle),
                                                                  cy - (cy - 2.0f) * std::cos (angle) }));
}

void TavlaKnob::drawLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    // With showLabel off, the caption is not drawn into the background.
    if (showLabel)
        MKImageKnob::drawLabel (g, bounds, origin);
}
