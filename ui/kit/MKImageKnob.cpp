/*
 * Passes JUCE mouse events to MKMouseProtocol, which owns the gesture, and maps the value to a
 * rotation for drawing.
 */
#include "MKImageKnob.h"

MKImageKnob::MKImageKnob() = default;
MKImageKnob::~MKImageKnob() = default;

void MKImageKnob::mouseEnter (const juce::MouseEvent&) { mouse.hover (true); }
void MKImageKnob::mouseExit (const juce::MouseEvent&) { mouse.hover (false); }

void MKImageKnob::mouseDown (const juce::MouseEvent& e) { mouse.press (e, lastMousePosition); }

void MKImageKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! mouse.canDrag())
        return;

    // Example: dragging 10 pixels down on a 100-pixel knob gives d = 4.5 and lowers the value by
    // 0.045, or by 0.0045 with Alt; a 40-pixel knob still divides by 60.
    const int dy = e.getPosition().y - lastMousePosition.y;
    float d = (float) dy * dragFactor;
    if (e.mods.isAltDown())
        d *= 0.1f;
    // Updated after each step so the next one measures from here, not from the press.
    lastMousePosition = e.getPosition();

    mouse.dragTo (value - d / juce::jmax (60.0f, (float) getHeight()));
}

void MKImageKnob::mouseUp (const juce::MouseEvent&)
{
    // No enabled test: a gesture opened before the knob was disabled still ends.
    mouse.end();
}

void MKImageKnob::mouseDoubleClick (const juce::MouseEvent&) { mouse.doubleClick(); }

void MKImageKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    mouse.wheel (e, wheel);
}

void MKImageKnob::paint (juce::Graphics& g)
{
    const float angle = angleForValue (MKNormalised::forDrawing (getValue()));
    if (frontImage.isValid())
        drawRotatedImage (g, frontImage, getLocalBounds().toFloat(), 1.0f, angle);
    else
        drawWithoutImage (g, juce::MathConstants<float>::pi - angle);
}

void MKImageKnob::setValue (float normalisedValue, bool repaintControl)
{
    // An equal value returns before the base call, so it causes no repaint.
    if (normalisedValue == value)
        return;
    MKParameterComponent::setValue (normalisedValue, repaintControl);
}

void MKImageKnob::setValue (float normalisedValue)
{
    setValue (normalisedValue, true);
}

void MKImageKnob::setValueForParameter (int, float normalisedValue)
{
    setValue (normalisedValue, true);
}

float MKImageKnob::angleForValue (float normalisedValue)
{
    // Value 0 gives -0.75 pi, 0.5 gives 0, and 1 gives +0.75 pi.
    return angleRange * 2.0f * normalisedValue - angleRange;
}

void MKImageKnob::drawWithoutImage (juce::Graphics& g, float p)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (juce::Colour (0xa0222222));
    g.fillRect (0.0f, 0.0f, w, h);

    // The radii sit 5 pixels inside half the size, and the 5-pixel square is centred on that
    // ellipse; at value 0.5 the angle is pi, so sin is 0 and cos is -1, putting the square at the
    // top centre.
    const float rx = w * 0.5f - 5.0f, ry = h * 0.5f - 5.0f;
    g.setColour (juce::Colour (0xfff0f0f0));
    g.fillRect (rx * std::sin (p) + rx + 2.5f, ry * std::cos (p) + ry + 2.5f, 5.0f, 5.0f);
}
