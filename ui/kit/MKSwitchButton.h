#pragma once

#include "MKBackgroundElement.h"
#include "MKFace.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A two-state image button bound to no parameter: a click (a release inside
// it) toggles its state and reports the new one to its delegate, then to
// onChange. Its pictures are drawn at half their pixel size, centred; without
// an on or off picture it draws a dark box saying "On" or "Off". It does not
// look at its enablement: its owner decides what a toggle means.
class MKSwitchButton : public juce::Component, public MKBackgroundElement, public MKFace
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

    // Its face: an opaque pixel of its picture, or the whole of its bounds
    // when it draws its box without pictures.
    bool drawsFaceAt (juce::Point<int> position) const override;

    std::function<void (MKSwitchButton*, bool on)> onChange;   // after the delegate, on every toggle
    bool on = false;
    bool pressed = false;              // the button went down here and is not yet released
    juce::Image onImage, offImage;     // stored at twice their display size
    juce::Image pressedImage;
    Delegate* delegate = nullptr;      // borrowed

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKSwitchButton)
};
