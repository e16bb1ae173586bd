#pragma once

#include "MKBackgroundElement.h"
#include "MKHover.h"
#include "MKParameterComponent.h"
#include "MKSwitchButton.h"

// The parameter control of an on/off parameter: a switch button fills it and
// takes the clicks; each toggle is one complete host gesture writing 1 or 0.
// A value of 0.5 or more shows as on.
class MKCheckbox : public MKParameterComponent, public MKBackgroundElement, public MKSwitchButton::Delegate
{
public:
    MKCheckbox();
    ~MKCheckbox() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;

    // A value equal to the one held changes nothing; without repaint the
    // switch keeps showing what it showed.
    void setValue (float normalisedValue, bool repaintControl) override;
    void setValue (float normalisedValue) override;
    void setValueForParameter (int index, float normalisedValue) override;

    void switchChanged (MKSwitchButton* source, bool on) override;

    MKSwitchButton switchButton;

private:
    void showValue();

    MKHover hover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKCheckbox)
};
