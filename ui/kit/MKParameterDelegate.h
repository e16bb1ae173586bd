#pragma once

#include <juce_core/juce_core.h>

class MKParameterComponent;

// What a control tells the parameter model, and asks of it, by parameter
// index. The editor implements it for the processor's parameters; the
// defaults here are inert so a control works on its own in a widget sheet.
class MKParameterDelegate
{
public:
    virtual ~MKParameterDelegate() = default;

    virtual void valueChanged (MKParameterComponent* source, int index, float normalisedValue);
    virtual void hoverStarted (MKParameterComponent* source, int index);
    virtual void hoverEnded (MKParameterComponent* source, int index);
    virtual void gestureStarted (MKParameterComponent* source, int index);
    virtual void gestureEnded (MKParameterComponent* source, int index);
    virtual juce::String getValueText (int index);
    virtual juce::String getParameterName (int index);
    virtual float getDefaultValue (int index);      // normalised
    virtual float getValue (int index);             // normalised
};
