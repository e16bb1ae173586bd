/*
 * An image push button with three faces, a display size and a delegate. mouseDown and mouseUp
 * track a press and report a click to the delegate only when both land on the enabled button.
 * paint draws the face for the current state, centred at the display size, or a black box with the
 * caption when no normal image is set.
 */
#include "ui/browser/PMSimpleButton.h"

PMSimpleButton::PMSimpleButton() = default;
PMSimpleButton::~PMSimpleButton() = default;

void PMSimpleButton::setImages (const juce::Image& normal, const juce::Image& pressedFace, const juce::Image& disabled,
                                Delegate* newDelegate, float width, float height)
{
    normalImage = normal;
    pressedImage = pressedFace;
    disabledImage = disabled;
    delegate = newDelegate;
    displaySize = { width, height };
}

void PMSimpleButton::setButtonEnabled (bool shouldBeEnabled)
{
    // Skips the repaint when nothing changes.
    if (enabled == shouldBeEnabled)
        return;
    enabled = shouldBeEnabled;
    repaint();
}

void PMSimpleButton::setCaption (const juce::String& text)
{
    caption = text;
    repaint();
}

const juce::Image& PMSimpleButton::getCurrentFace() const noexcept
{
    // Disabled takes precedence over pressed.
    if (! enabled)
        return disabledImage;
    return pressed ? pressedImage : normalImage;
}

void PMSimpleButton::mouseDown (const juce::MouseEvent&)
{
    if (! enabled)
        return;
    pressed = true;
    repaint();
}

void PMSimpleButton::mouseUp (const juce::MouseEvent& e)
{
    // Ignores the release when the button is disabled or the press did not start here.
    if (! (enabled && pressed))
        return;
    // Cleared before the position check, so a release outside the button also cancels the press.
    pressed = false;

    const bool inside = isOnComponent (e, *this);
    if (inside && delegate != nullptr)
    {
        // The delegate may take the button away (a list re-listed by the click).
        juce::Component::SafePointer<PMSimpleButton> self (this);
        delegate->simpleButtonClicked (this);
        if (self == nullptr)
            return;
    }
    repaint();
}

void PMSimpleButton::paint (juce::Graphics& g)
{
    if (normalImage.isNull())
    {
        g.fillAll (juce::Colour (0xff000000));
        g.setColour (enabled ? juce::Colour (0xffffffff) : juce::Colour (0xff808080));
        g.setFont (14.0f);
        g.drawText (caption, getLocalBounds(), juce::Justification::centred, true);
        return;
    }

    auto target = getLocalBounds().toFloat();
    // Example: a 100 by 40 button with a 60 by 24 display size draws at (20, 8), 60 by 24; a zero
    // size stretches the face over the whole bounds.
    if (displaySize.width > 0.0f && displaySize.height > 0.0f)
        target = { (float) getWidth() / 2.0f - displaySize.width / 2.0f, (float) getHeight() / 2.0f - displaySize.height / 2.0f,
                   displaySize.width, displaySize.height };

    const auto& face = getCurrentFace();
    // A null face for the current state draws nothing, leaving the button blank.
    if (face.isNull())
        return;
    g.drawImage (face, target);
}

void PMSimpleButton::resized()
{
}
