#pragma once

#include "MKPopupView.h"
#include "ParameterButton.h"
#include "TavlaRadioButtons.h"

class MKAssetArchive;

// The delay's note-length picker. Closed it is one push button showing the
// current length; a click opens a panel of six radio buttons beside it
// ("1/2", "1/4.", "1/4", "1/8.", "1/8", "1/16"), each writing k/5 to the
// delay length in one gesture. The panel stays open while lengths are picked;
// only a press outside it closes it.
class TavlaPopupList : public MKPopupView, public ParameterButton::Delegate, public MKButton::Delegate
{
public:
    static constexpr int numChoices = ParameterButton::numChoices;
    static constexpr int delayLengthIndex = 29;

    TavlaPopupList() = default;
    ~TavlaPopupList() override;   // closes the panel before its buttons go

    // Loads the pictures and binds the button and the radio group to the
    // delay length through the delegate (the editor). Called once.
    void setup (juce::Component& hostComponent, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive);

    // Decides the length both the closed button and the panel show for a
    // value, in place of their own rules (the button trunc (6 v), the panel
    // trunc (5 v), which agree only on the values the panel writes). The
    // values written stay k / 5.
    void setChoiceRule (std::function<int (float normalisedValue)> rule);

    // Places the radio group inside the panel and the panel to the right of
    // the closed button. The owner first gives the button its bounds and sets
    // the group's orientation, grid count and gaps.
    void layout();

    void paint (juce::Graphics& g) override;

    void parameterButtonValueChanged (ParameterButton* source, int choice) override;
    void buttonClicked (MKButton* source) override;

    juce::Image arrowImage;
    juce::Image offImages[numChoices], onImages[numChoices], mouseDownImages[numChoices];
    juce::String captions[numChoices];
    ParameterButton button;        // the closed face; its owner puts it on a page
    TavlaRadioButtons choices;     // the panel's radio group

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaPopupList)
};
