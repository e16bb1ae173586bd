#pragma once

#include "MKBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A two-state image button bound to no parameter: a click (a release inside
// it) toggles its state and reports the new one to its delegate, then to
// onChange. Its pictures are drawn at half their pixel size, centred; without
// an on or off picture it draws a dark box saying "On" or "Off". It does not
// look at its enablement: its owner decides what a toggle means.
class MKSwitchButton : public juce::Component, public MKBackgroundElement
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void switchChanged (MKSwitchButton* source, bool on) = 0;
    };

    MKSwitchButton() = default;
    ~MKSwitchButton() override = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    virtual void drawWithoutImages (juce::Graphics& g);

    // Whether the switch shows itself at a point of its own: an opaque pixel
    // of its picture there, or anywhere in its bounds when it draws its box
    // without pictures.
    bool drawsAt (juce::Point<int> position) const;

    std::function<void (MKSwitchButton*, bool on)> onChange;   // after the delegate, on every toggle
    bool on = false;
    bool pressed = false;              // the button went down here and is not yet released
    juce::Image onImage, offImage;     // stored at twice their display size
    juce::Image pressedImage;
    Delegate* delegate = nullptr;      // borrowed

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKSwitchButton)
};
