#include "MKSwitchButton.h"

#include "MKClickArea.h"

#include <cmath>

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

namespace
{
// A picture at half its pixel size, centred in the switch.
juce::Rectangle<float> pictureArea (const juce::Component& c, const juce::Image& picture)
{
    const float w = (float) picture.getWidth(), h = (float) picture.getHeight();
    return { (float) c.getWidth() / 2 - w / 4, (float) c.getHeight() / 2 - h / 4, w / 2, h / 2 };
}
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
    g.drawImage (picture, pictureArea (*this, picture), juce::RectanglePlacement::stretchToFit);
}

bool MKSwitchButton::drawsFaceAt (juce::Point<int> position) const
{
    if (! getLocalBounds().contains (position))
        return false;
    if (! onImage.isValid() || ! offImage.isValid())
        return true;

    // The middle of the screen pixel, in the picture's own pixels (twice the
    // on-screen size); a shadow or a faint edge does not count.
    const auto& picture = on ? onImage : offImage;
    const auto area = pictureArea (*this, picture);
    const auto inPicture = (position.toFloat() + juce::Point<float> (0.5f, 0.5f) - area.getPosition()) * 2.0f;
    const int x = (int) std::floor (inPicture.x), y = (int) std::floor (inPicture.y);
    if (x < 0 || y < 0 || x >= picture.getWidth() || y >= picture.getHeight())
        return false;
    return picture.getPixelAt (x, y).getAlpha() >= 128;
}

void MKSwitchButton::drawWithoutImages (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xa0222222));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (juce::Colour (pressed ? 0xf0f0f0f0 : 0xf0ffffff));
    g.drawText (on ? "On" : "Off", getLocalBounds(), juce::Justification::centred, true);
}
