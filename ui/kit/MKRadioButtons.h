#pragma once

#include "MKBackgroundElement.h"
#include "MKHover.h"
#include "MKParameterComponent.h"

#include <functional>

// Told which button of a group or tab bar was clicked.
class MKRadioButtonDelegate
{
public:
    virtual ~MKRadioButtonDelegate() = default;
    virtual void buttonSelected (int index) = 0;
};

// A parameter-bound radio group of up to ten image buttons. A click on a
// button that is not the active one writes that button's value inside one
// complete gesture; a refresh marks the button that shows the parameter's
// value. The value rule is chosen by mode (n buttons):
//   mode 0: button k writes k / (n - 1); value v marks round ((n - 1) v)
//   mode 1: button k writes k / n;       value v marks min (round (n v), n - 1)
//   mode 2: button k writes k / (n - 1); value v marks trunc ((n - 1) v)
// (rounding halves away from zero). An owner whose parameter is read another
// way between the buttons (an engine that truncates five times the value, say)
// sets choiceRule, which then decides the marked button in place of the mode;
// the values the buttons write stay the mode's. The base lays its buttons out
// in one line without gaps; TavlaRadioButtons lays them out in a grid.
class MKRadioButtons : public MKParameterComponent, public MKRadioButtonDelegate, public MKBackgroundElement
{
public:
    // One image button with three looks: active, pressed, default. Without a
    // default image it draws a letter ("A" for index 0) on a dark box.
    class RadioButton : public juce::Component, public MKBackgroundElement
    {
    public:
        RadioButton() = default;
        ~RadioButton() override = default;

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        void drawWithoutImages (juce::Graphics& g, juce::Rectangle<float> bounds, int letterIndex);

        juce::Image defaultImage, activeImage, mouseDownImage;   // stored at twice their display size
        int index = 0;                            // position in its group or tab bar
        bool active = false;                      // the selected one
        bool hover = false;
        MKRadioButtonDelegate* delegate = nullptr;   // borrowed: the group or tab bar
        bool pressed = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadioButton)
    };

    struct RadioSlot
    {
        RadioButton button;
        float width = 0.0f, height = 0.0f;   // on-screen size of the button
    };

    static constexpr int maxButtons = 10;

    // A button shows at half its active picture's pixel size. Without one (no
    // archive) it takes its default picture's, or else the given size, so that
    // its letter stays visible and clickable.
    static juce::Point<float> displaySizeFor (const juce::Image& activeImage, const juce::Image& defaultImage,
                                              juce::Point<float> sizeWithoutPictures);

    MKRadioButtons();
    ~MKRadioButtons() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void resized() override;

    using MKParameterComponent::setValue;
    // Stores the value and marks the button that shows it; tells nobody.
    void setValue (float normalisedValue) override;

    void buttonSelected (int index) override;

    // The button that shows a value, or -1 when no button can (no buttons,
    // or a mode outside 0..2 without a choice rule).
    int indexForValue (float normalisedValue) const;
    // The value button k writes, within 0..1.
    float valueForButton (int index) const;
    // Marks the button of the parameter's current value and returns it.
    int refreshSelection();

    bool vertical = false;
    RadioSlot slots[maxButtons];
    int numButtons = 0;
    int mode = 0;
    // When set: the button of a normalised value (kept within the buttons).
    std::function<int (float normalisedValue)> choiceRule;

private:
    MKHover hover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKRadioButtons)
};
