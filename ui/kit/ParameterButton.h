#pragma once

#include "MKButton.h"
#include "MKParameterComponent.h"

#include <functional>

// A parameter-bound holder of one push button: it maps its value to one of
// six choices (trunc (6 v), at most 5, unless the owner sets choiceRule) and
// tells its owner, who gives the button the look of that choice. The
// button's clicks go to the button's own delegate.
class ParameterButton : public MKParameterComponent
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void parameterButtonValueChanged (ParameterButton* source, int choice) = 0;
    };

    static constexpr int numChoices = 6;

    ParameterButton();
    ~ParameterButton() override = default;

    void resized() override;

    using MKParameterComponent::setValue;
    void setValue (float normalisedValue) override;

    // The choice a value shows by default: 0..numChoices - 1 for any value.
    static int choiceForValue (float normalisedValue);
    // The choice this button shows for a value: choiceRule's when set, kept
    // within 0..numChoices - 1, else choiceForValue's.
    int choiceFor (float normalisedValue) const;

    Delegate* buttonDelegate = nullptr;   // borrowed; named apart from the parameter delegate
    MKButton button;
    std::function<int (float normalisedValue)> choiceRule;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterButton)
};
