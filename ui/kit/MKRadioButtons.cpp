/*
 * Implements the radio group and its buttons. Each button tracks its own hover and press; a
 * release inside a button that is not active calls its delegate's buttonSelected. The group, as
 * that delegate, marks the chosen button and writes its value in one gesture. Model values come in
 * through setValue, which finds their button with indexForValue, and valueForButton is the reverse
 * map used for clicks. resized stacks the slots in one row or column.
 */
#include "MKRadioButtons.h"

#include <cmath>

//==============================================================================
void MKRadioButtons::RadioButton::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void MKRadioButtons::RadioButton::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void MKRadioButtons::RadioButton::mouseDown (const juce::MouseEvent&)
{
    // A press on a disabled button does not show the pressed look.
    if (! isEnabled())
        return;
    pressed = true;
    repaint();
}

void MKRadioButtons::RadioButton::mouseUp (const juce::MouseEvent& e)
{
    // Disabled while held: the pressed look ends, nothing is selected.
    pressed = false;
    const auto p = e.position;
    // Tests the release against the button's own bounds, so a drag that ends outside selects
    // nothing.
    const bool inside = p.x >= 0.0f && p.y >= 0.0f && p.x < (float) getWidth() && p.y < (float) getHeight();
    if (inside && ! active && isEnabled() && delegate != nullptr)
    {
        // A selection may rebuild the owner's layout; this button may not survive it.
        juce::Component::SafePointer<RadioButton> self (this);
        delegate->buttonSelected (index);
        if (self == nullptr)
            return;
    }
    repaint();
}

void MKRadioButtons::RadioButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (! defaultImage.isValid())
    {
        drawWithoutImages (g, bounds, index);
        return;
    }

    // Active shows activeImage; pressed shows mouseDownImage or, without one, activeImage;
    // anything else shows defaultImage. If the chosen picture is null, nothing is drawn.
    const juce::Image* picture = &defaultImage;
    if (active)
        picture = &activeImage;
    else if (pressed)
        picture = mouseDownImage.isValid() ? &mouseDownImage : &activeImage;

    if (picture->isValid())
        g.drawImage (*picture, bounds, juce::RectanglePlacement::stretchToFit);
}

void MKRadioButtons::RadioButton::drawWithoutImages (juce::Graphics& g, juce::Rectangle<float> bounds, int letterIndex)
{
    const juce::Colour fill (active ? 0xa0202020 : 0xf0202020);
    const juce::Colour letter (active ? 0xf0f0f0f0 : (hover ? 0xf0ffffff : 0xa0e0e0e0));
    g.setColour (fill);
    g.fillRect (bounds);

    static constexpr const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // There are only 26 letters, so an index below 0 or of 26 or more leaves the box blank.
    if (letterIndex < 0 || letterIndex >= 26)
        return;
    g.setColour (letter);
    g.drawText (juce::String::charToString ((juce::juce_wchar) letters[letterIndex]), bounds,
                juce::Justification::centred, true);
}

//==============================================================================
juce::Point<float> MKRadioButtons::displaySizeFor (const juce::Image& activeImage, const juce::Image& defaultImage,
                                                   juce::Point<float> sizeWithoutPictures)
{
    // Tries the active picture first, then the default one. Example: an 80×40 picture gives a
    // 40×20 button.
    for (const auto* picture : { &activeImage, &defaultImage })
        if (picture->isValid())
            return { (float) picture->getWidth() * 0.5f, (float) picture->getHeight() * 0.5f };
    return sizeWithoutPictures;
}

MKRadioButtons::MKRadioButtons()
{
    // The buttons cover the group: their enter and exit are the group's hover.
    addMouseListener (this, true);
}

MKRadioButtons::~MKRadioButtons()
{
    removeMouseListener (this);
}

void MKRadioButtons::mouseEnter (const juce::MouseEvent&)
{
    // Repaints only when the hover tracker reports a change.
    if (hover.update (*this))
        repaint();
}

void MKRadioButtons::mouseExit (const juce::MouseEvent&)
{
    if (hover.update (*this))
        repaint();
}

void MKRadioButtons::resized()
{
    float position = 0.0f;
    // The running position stays fractional while each button's bounds are truncated, so widths of
    // 10.5 start the buttons at 0, 10 and 21.
    for (int i = 0; i < numButtons; ++i)
    {
        auto& slot = slots[i];
        if (vertical)
            slot.button.setBounds (0, (int) position, (int) slot.width, (int) slot.height);
        else
            slot.button.setBounds ((int) position, 0, (int) slot.width, (int) slot.height);
        position += vertical ? slot.height : slot.width;
    }
}

void MKRadioButtons::setValue (float normalisedValue)
{
    value = normalisedValue;
    // The group keeps the value as given; only the marking goes through indexForValue, so a result
    // of -1 clears every button.
    const int marked = indexForValue (normalisedValue);
    for (int i = 0; i < numButtons; ++i)
    {
        slots[i].button.active = (i == marked);
        slots[i].button.repaint();
    }
}

void MKRadioButtons::buttonSelected (int index)
{
    // An index out of range is ignored and changes no state.
    if (index < 0 || index >= numButtons)
        return;

    for (int i = 0; i < numButtons; ++i)
    {
        slots[i].button.active = (i == index);
        slots[i].button.repaint();
    }
    value = valueForButton (index);

    if (delegate != nullptr)
    {
        // Start, change and end are sent back to back, so the host sees one complete gesture per
        // click.
        delegate->gestureStarted (this, parameterIndex);
        delegate->valueChanged (this, parameterIndex, value);
        delegate->gestureEnded (this, parameterIndex);
    }
}

int MKRadioButtons::indexForValue (float normalisedValue) const
{
    const int n = numButtons;
    if (n <= 0)
        return -1;
    // The choice rule bypasses both mode and the NaN guard; its result is still clamped to 0..n-1.
    if (choiceRule)
        return juce::jlimit (0, n - 1, choiceRule (normalisedValue));
    if (mode < 0 || mode > 2)
        return -1;

    // Parameters hold 0..1, but a NaN gets through JUCE's clamping; neither
    // it nor anything outside may reach the integer conversions.
    const float v = std::isnan (normalisedValue) ? 0.0f : juce::jlimit (0.0f, 1.0f, normalisedValue);
    int index = 0;
    switch (mode)
    {
        // Example with 4 buttons and v = 0.5: mode 0 gives round(1.5) = 2, mode 1 gives round(2.0)
        // = 2 and mode 2 gives trunc(1.5) = 1. Mode 1 at v = 1 gives 4, which is clamped to 3.
        case 0: index = (int) std::round ((float) (n - 1) * v); break;
        case 1: index = (int) std::round ((float) n * v); break;
        default: index = (int) ((float) (n - 1) * v); break;
    }
    return juce::jlimit (0, n - 1, index);
}

float MKRadioButtons::valueForButton (int index) const
{
    float v = 0.0f;
    switch (mode)
    {
        // A single button in modes 0 and 2 stands for 0 (k / (n - 1) has no value there).
        case 0:
        // Example with 4 buttons, button 3: modes 0 and 2 give 1.0 and mode 1 gives 0.75; an
        // unknown mode writes 0.
        case 2: v = numButtons > 1 ? (float) index / (float) (numButtons - 1) : 0.0f; break;
        case 1: v = numButtons > 0 ? (float) index / (float) numButtons : 0.0f; break;
        default: break;
    }
    return juce::jlimit (0.0f, 1.0f, v);
}

int MKRadioButtons::refreshSelection()
{
    // Without a delegate the stored value is applied again, which re-marks the buttons.
    setValue (delegate != nullptr ? delegate->getValue (parameterIndex) : value);
    return indexForValue (value);
}
