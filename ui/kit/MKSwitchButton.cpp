#include "MKSwitchButton.h"

#include "MKClickArea.h"

void MKSwitchButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void MKSwitchButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;
    if (isReleaseOnControl (*this, e.position))
    {
        on = ! on;
        // A listener may delete this switch (a page torn down on a toggle).
        juce::Component::SafePointer<MKSwitchButton> self (this);
        if (delegate != nullptr)
            delegate->switchChanged (this, on);
        if (self == nullptr)
            return;
        if (onChange)
            onChange (this, on);
        if (self == nullptr)
            return;
    }
    repaint();
}

void MKSwitchButton::paint (juce::Graphics& g)
{
    if (! onImage.isValid() || ! offImage.isValid())
    {
        drawWithoutImages (g);
        return;
    }

    const bool showPressedImage = pressed && pressedImage.isValid();
    g.setOpacity (pressed && ! showPressedImage ? 0.8f : 1.0f);
    const auto& picture = showPressedImage ? pressedImage : (on ? onImage : offImage);
    const float w = (float) picture.getWidth(), h = (float) picture.getHeight();
    g.drawImage (picture, { (float) getWidth() / 2 - w / 4, (float) getHeight() / 2 - h / 4, w / 2, h / 2 },
                 juce::RectanglePlacement::stretchToFit);
}

void MKSwitchButton::drawWithoutImages (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xa0222222));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (juce::Colour (pressed ? 0xf0f0f0f0 : 0xf0ffffff));
    g.drawText (on ? "On" : "Off", getLocalBounds(), juce::Justification::centred, true);
}
