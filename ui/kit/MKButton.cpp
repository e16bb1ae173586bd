/*
 * An image button: a press shows the pressed image, or the normal image at 0.8 opacity, and a
 * release accepted by isReleaseOnControl notifies the delegate and then onClick. Without a normal
 * image it draws a rounded box. When clickable is false, presses are ignored and drawing dims to
 * 0.3; a disabled button also ignores presses.
 */
#include "MKButton.h"

#include "MKClickArea.h"

void MKButton::setImages (juce::Image normal, float width, float height, Delegate* newDelegate, juce::Image pressedPicture)
{
    normalImage = normal;
    displayWidth = width;
    displayHeight = height;
    delegate = newDelegate;
    // An invalid pressed picture keeps any earlier pressed image and its flag.
    if (pressedPicture.isValid())
    {
        pressedImage = pressedPicture;
        hasPressedImage = true;
    }
}

void MKButton::mouseDown (const juce::MouseEvent&)
{
    if (! isEnabled() || ! clickable)
        return;
    pressed = true;
    repaint();
}

void MKButton::mouseUp (const juce::MouseEvent& e)
{
    // Disabled while held: the pressed look still ends, but nothing is clicked.
    const bool wasPressed = pressed;
    pressed = false;
    if (! isEnabled() || ! clickable)
    {
        if (wasPressed)
            repaint();
        return;
    }

    if (isReleaseOnControl (*this, e.position))
    {
        // A listener may delete this button (a popup closing with its owner).
        juce::Component::SafePointer<MKButton> self (this);
        if (delegate != nullptr)
            delegate->buttonClicked (this);
        // onClick runs only when the delegate left the button alive; each check stops before any
        // member of a deleted button is touched.
        if (self == nullptr)
            return;
        if (onClick)
            onClick (this);
        if (self == nullptr)
            return;
    }
    repaint();
}

void MKButton::paint (juce::Graphics& g)
{
    // Unclickable reads as unavailable: dimmed, the fallback box as well.
    const float unclickableOpacity = 0.3f;

    if (! normalImage.isValid())
    {
        if (clickable)
        {
            drawWithoutImages (g);
        }
        else
        {
            // A transparency layer dims the whole box and its text together, whatever colours
            // drawWithoutImages sets.
            g.beginTransparencyLayer (unclickableOpacity);
            drawWithoutImages (g);
            g.endTransparencyLayer();
        }
        return;
    }

    const bool showPressedImage = pressed && hasPressedImage;
    // clickable is checked first, so an unclickable button stays at 0.3 even if still marked
    // pressed.
    g.setOpacity (! clickable ? unclickableOpacity : (pressed && ! showPressedImage ? 0.8f : 1.0f));
    // Centred at displayWidth by displayHeight, whatever the component's size.
    g.drawImage (showPressedImage ? pressedImage : normalImage,
                 { (float) getWidth() / 2 - displayWidth / 2, (float) getHeight() / 2 - displayHeight / 2,
                   displayWidth, displayHeight },
                 juce::RectanglePlacement::stretchToFit);
}

void MKButton::drawWithoutImages (juce::Graphics& g)
{
    g.setColour (juce::Colour (pressed ? 0x80222222 : 0xa0222222));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (juce::Colour (pressed ? 0xf0f0f0f0 : 0xf0ffffff));
    if (showText)
        g.drawText ("Button", getLocalBounds(), juce::Justification::centred, true);
}
