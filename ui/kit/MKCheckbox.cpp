#include "MKCheckbox.h"

MKCheckbox::MKCheckbox()
{
    switchButton.delegate = this;
    addAndMakeVisible (switchButton);
    // The switch covers the checkbox: its enter and exit are the checkbox's hover.
    addMouseListener (this, true);
}

MKCheckbox::~MKCheckbox()
{
    removeMouseListener (this);
}

void MKCheckbox::mouseEnter (const juce::MouseEvent&) { hover.update (*this); }
void MKCheckbox::mouseExit (const juce::MouseEvent&) { hover.update (*this); }

void MKCheckbox::resized()
{
    switchButton.setBounds (getLocalBounds());
}

bool MKCheckbox::showsOn (float normalisedValue) const
{
    return onRule ? onRule (normalisedValue) : normalisedValue >= 0.5f;
}

void MKCheckbox::setOnRule (std::function<bool (float)> rule)
{
    onRule = std::move (rule);
    switchButton.on = showsOn (delegate != nullptr ? delegate->getValue (parameterIndex) : value);
    switchButton.repaint();
}

void MKCheckbox::showValue()
{
    switchButton.on = showsOn (value);
    switchButton.repaint();
}

void MKCheckbox::setValue (float normalisedValue, bool repaintControl)
{
    if (normalisedValue == value)
        return;
    value = normalisedValue;
    if (repaintControl)
        showValue();
}

void MKCheckbox::setValue (float normalisedValue)
{
    setValue (normalisedValue, true);
}

void MKCheckbox::setValueForParameter (int, float normalisedValue)
{
    setValue (normalisedValue, true);
}

void MKCheckbox::switchChanged (MKSwitchButton*, bool on)
{
    // The switch toggles whatever its state; a disabled checkbox takes the
    // toggle back and writes nothing.
    if (! isEnabled())
    {
        showValue();
        return;
    }

    const float written = on ? 1.0f : 0.0f;
    if (delegate != nullptr)
    {
        delegate->gestureStarted (this, parameterIndex);
        delegate->valueChanged (this, parameterIndex, written);
    }
    value = written;
    if (delegate != nullptr)
        delegate->gestureEnded (this, parameterIndex);
}
