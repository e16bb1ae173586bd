/*
 * Turns mouse drags along one axis into a normalised value and paints a handle at the place that
 * value gives, over an optional track picture. Hover, press, end, double-click and wheel go
 * straight to the mouse protocol object. mouseDrag only works out the target value from the pixels
 * moved since the last press or drag. handleBounds and trackBounds share one travel, so the track
 * runs exactly between the handle centre's positions at 0 and 1.
 */
#include "MKSlider.h"

MKSlider::MKSlider()
{
    value = 0.5f;
}

MKSlider::~MKSlider() = default;

void MKSlider::setup (int index, MKParameterDelegate* parameterDelegate, juce::Image handle,
                      int newHandleWidth, int newHandleHeight, juce::Image track, float newTrackWidth)
{
    setParameterIndex (index);
    setDelegate (parameterDelegate);
    horizontal = false;
    handleImage = handle;
    handleWidth = (float) newHandleWidth;
    handleHeight = (float) newHandleHeight;
    if (track.isValid())
    {
        hasTrackImage = true;
        trackImage = track;
        trackWidth = std::trunc (newTrackWidth);
    }
}

void MKSlider::mouseEnter (const juce::MouseEvent&) { mouse.hover (true); }
void MKSlider::mouseExit (const juce::MouseEvent&) { mouse.hover (false); }

void MKSlider::mouseDown (const juce::MouseEvent& e) { mouse.press (e, lastMousePosition); }

void MKSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! mouse.canDrag())
        return;

    // Along the slider's own axis, positive towards value 1.
    const auto position = e.getPosition();
    // std::exchange returns the old position and stores the new one, so each event measures only
    // its own movement.
    const auto moved = position - std::exchange (lastMousePosition, position);
    // Screen y grows downwards, so the vertical delta is negated and dragging up raises the value.
    float d = (float) (horizontal ? moved.x : -moved.y);
    if (e.mods.isAltDown())
        d *= 0.1f;
    const float length = (float) (horizontal ? getWidth() : getHeight());
    // Example: a 200-pixel vertical slider dragged up 20 pixels moves by 20 / 200 = 0.1, or 0.01
    // with Alt; a 40-pixel slider divides by 60 instead, so 20 pixels give about 0.33.
    mouse.dragTo (value + d / juce::jmax (60.0f, length));
}

void MKSlider::mouseUp (const juce::MouseEvent&)
{
    // No enabled test: a gesture opened before the slider was disabled still ends.
    mouse.end();
}

void MKSlider::mouseDoubleClick (const juce::MouseEvent&) { mouse.doubleClick(); }

void MKSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    mouse.wheel (e, wheel);
}

void MKSlider::setValue (float normalisedValue)
{
    MKParameterComponent::setValue (normalisedValue, true);
}

void MKSlider::setValueForParameter (int, float normalisedValue)
{
    // The parameter index is ignored, since the slider holds a single value.
    MKParameterComponent::setValue (normalisedValue, true);
}

juce::Rectangle<float> MKSlider::handleBounds() const
{
    // Example, vertical: with h 200, handleHeight 20 and v 0.25, the handle's top sits at 0.75 *
    // 180 = 135; v 1 puts it at 0.
    const float w = (float) getWidth(), h = (float) getHeight(), v = MKNormalised::forDrawing (value);
    if (horizontal)
        return { (w - handleWidth) * v, h / 2 - handleHeight / 2, handleWidth, handleHeight };
    return { w / 2 - handleWidth / 2, (1.0f - v) * (h - handleHeight), handleWidth, handleHeight };
}

bool MKSlider::drawsFaceAt (juce::Point<int> position) const
{
    // Tests the pixel's centre: for a handle spanning x 10 to 30, pixel 29 (29.5) is inside and
    // pixel 30 (30.5) is not.
    return handleBounds().contains (position.toFloat() + juce::Point<float> (0.5f, 0.5f));
}

juce::Rectangle<float> MKSlider::trackBounds (float thickness) const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    if (horizontal)
        return { handleWidth / 2, h / 2 - thickness / 2, w - handleWidth, thickness };
    // Example: with h 200 and handleHeight 20, the strip runs from y 10 to 190, the handle
    // centre's whole range.
    return { w / 2 - thickness / 2, handleHeight / 2, thickness, h - handleHeight };
}

void MKSlider::paint (juce::Graphics& g)
{
    // Without a handle picture the whole fallback is drawn, and a track picture is not used.
    if (! handleImage.isValid())
    {
        drawWithoutImage (g);
        return;
    }
    if (hasTrackImage)
        g.drawImage (trackImage, trackBounds (trackWidth), juce::RectanglePlacement::stretchToFit);
    g.drawImage (handleImage, handleBounds(), juce::RectanglePlacement::stretchToFit);
}

void MKSlider::drawWithoutImage (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff333333));
    g.fillRect (trackBounds (2.0f));
    drawHandleWithoutImage (g);
}

void MKSlider::drawHandleWithoutImage (juce::Graphics& g) const
{
    g.setColour (juce::Colour (0xff333333));
    g.fillRoundedRectangle (handleBounds(), 3.0f);
}
