#pragma once

#include "MKBackgroundElement.h"
#include "MKHover.h"
#include "MKParameterComponent.h"
#include "MKSwitchButton.h"

#include <functional>

// The parameter control of an on/off parameter: a switch button fills it and
// takes the clicks; each toggle is one complete host gesture writing 1 or 0.
// A value of 0.5 or more shows as on, unless the owner gives another rule
// (a parameter whose reader acts only above one half, say).
//
// A press lands on the checkbox where its switch shows the box; on the rest
// of its bounds unless a neighbour beneath shows its face there (MKFace), so
// the square around the box never covers a neighbour's handle, and a
// neighbour's bare bounds never take the square's margin.
class MKCheckbox : public MKParameterComponent, public MKBackgroundElement, public MKSwitchButton::Delegate
{
public:
    MKCheckbox();
    ~MKCheckbox() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;
    bool hitTest (int x, int y) override;

    // A value equal to the one held changes nothing; without repaint the
    // switch keeps showing what it showed.
    void setValue (float normalisedValue, bool repaintControl) override;
    void setValue (float normalisedValue) override;
    void setValueForParameter (int index, float normalisedValue) override;

    void switchChanged (MKSwitchButton* source, bool on) override;

    // Whether a value shows as on: the rule's answer when one is set.
    bool showsOn (float normalisedValue) const;
    // Sets the rule and shows the parameter's current value by it.
    void setOnRule (std::function<bool (float normalisedValue)> rule);

    MKSwitchButton switchButton;

private:
    void showValue();

    MKHover hover;
    std::function<bool (float)> onRule;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKCheckbox)
};
