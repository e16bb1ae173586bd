#include "ParameterButton.h"

#include <cmath>

ParameterButton::ParameterButton()
{
    // Not a value any parameter holds: the first refresh always reaches setValue.
    value = -1.0f;
    addAndMakeVisible (button);
}

void ParameterButton::resized()
{
    button.setBounds (getLocalBounds());
}

int ParameterButton::choiceForValue (float normalisedValue)
{
    // The owner indexes its pictures with the choice: a NaN or a value
    // outside 0..1 must still give one of them.
    if (std::isnan (normalisedValue))
        return 0;
    const float v = juce::jlimit (0.0f, 1.0f, normalisedValue);
    return juce::jmin ((int) ((float) numChoices * v), numChoices - 1);
}

int ParameterButton::choiceFor (float normalisedValue) const
{
    return choiceRule ? juce::jlimit (0, numChoices - 1, choiceRule (normalisedValue)) : choiceForValue (normalisedValue);
}

void ParameterButton::setValue (float normalisedValue)
{
    value = normalisedValue;
    if (buttonDelegate != nullptr)
        buttonDelegate->parameterButtonValueChanged (this, choiceFor (normalisedValue));
}
