/*
 * Gives the delegate inert defaults and gives parameter controls their basic state: a value, an
 * index and a delegate. updateFromDelegate pulls the model's value into a control, and refreshAll
 * walks a component tree calling it on every bound control.
 */
#include "MKParameterComponent.h"

void MKParameterDelegate::valueChanged (MKParameterComponent*, int, float) {}
void MKParameterDelegate::hoverStarted (MKParameterComponent*, int) {}
void MKParameterDelegate::hoverEnded (MKParameterComponent*, int) {}
void MKParameterDelegate::gestureStarted (MKParameterComponent*, int) {}
void MKParameterDelegate::gestureEnded (MKParameterComponent*, int) {}
// Placeholder texts for a control with no real model; parameter 3 is named "PAR3".
juce::String MKParameterDelegate::getValueText (int) { return "strVal"; }
juce::String MKParameterDelegate::getParameterName (int index) { return "PAR" + juce::String (index); }
float MKParameterDelegate::getDefaultValue (int) { return 0.0f; }
float MKParameterDelegate::getValue (int) { return 0.0f; }

void MKParameterComponent::setDelegate (MKParameterDelegate* newDelegate) { delegate = newDelegate; }

void MKParameterComponent::setValue (float normalisedValue, bool repaintControl)
{
    value = normalisedValue;
    if (repaintControl)
        repaint();
}

// Goes through the two-argument virtual, so a subclass that overrides either overload is honoured.
void MKParameterComponent::setValue (float normalisedValue) { setValue (normalisedValue, true); }
float MKParameterComponent::getValue() { return value; }
void MKParameterComponent::setParameterIndex (int index) { parameterIndex = index; }
int MKParameterComponent::getParameterIndex() { return parameterIndex; }
// Single-parameter default: the index is ignored and the one stored value answers.
float MKParameterComponent::getValueForParameter (int) { return getValue(); }
void MKParameterComponent::setValueForParameter (int, float normalisedValue) { setValue (normalisedValue); }

bool MKParameterComponent::updateFromDelegate (bool notify)
{
    if (delegate == nullptr)
        return false;

    const float fromModel = delegate->getValue (parameterIndex);
    // Exact comparison, so any difference, however small, counts as a change.
    if (fromModel == value)
        return false;

    // Calls the one-argument virtual setValue, so a subclass override (a radio group marking its
    // button, say) runs here.
    setValue (fromModel);
    if (notify)
        delegate->valueChanged (this, parameterIndex, value);
    return true;
}

void MKParameterComponent::refreshAll (juce::Component& root)
{
    // A copy: a refresh may add or remove children (a popup closing).
    const auto children = root.getChildren();
    for (auto* child : children)
    {
        // A parameter control is refreshed but not descended into; any other component is searched
        // recursively.
        if (auto* control = dynamic_cast<MKParameterComponent*> (child))
        {
            if (control->getParameterIndex() != unbound)
                control->updateFromDelegate (false);
        }
        else
        {
            refreshAll (*child);
        }
    }
}
