#pragma once

#include "MKParameterDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Base of every control that shows a parameter. A control knows only its
// parameter index and its delegate: it reports what the user does by index
// and pulls its value from the delegate when the editor refreshes.
//
// Index -1: unbound, the refresh walk passes over the control and everything
// inside it. Index -2: a control that shows several parameters and addresses
// its own indices through the per-index operations; the walk calls it like
// any bound control.
class MKParameterComponent : public juce::Component
{
public:
    static constexpr int unbound = -1;
    static constexpr int severalParameters = -2;

    MKParameterComponent() = default;
    ~MKParameterComponent() override = default;

    virtual void setDelegate (MKParameterDelegate* newDelegate);
    virtual void setValue (float normalisedValue, bool repaintControl);
    virtual void setValue (float normalisedValue);
    virtual float getValue();
    virtual void setParameterIndex (int index);
    virtual int getParameterIndex();
    virtual float getValueForParameter (int index);
    virtual void setValueForParameter (int index, float normalisedValue);

    // Pulls the value from the delegate. Returns false, and changes and
    // repaints nothing, when it equals the value held; with notify, tells the
    // delegate the value as stored (the editor's refresh never notifies).
    virtual bool updateFromDelegate (bool notify);

    // Refreshes every control below root: descends through plain containers,
    // never below a parameter control, and skips unbound ones.
    static void refreshAll (juce::Component& root);

    MKParameterDelegate* getDelegate() const noexcept { return delegate; }

protected:
    MKParameterDelegate* delegate = nullptr;   // borrowed; the editor outlives its controls
    float value = 0.0f;                        // normalised 0..1
    int parameterIndex = unbound;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKParameterComponent)
};
