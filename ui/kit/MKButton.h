#pragma once

#include "MKBackgroundElement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A push button: a release inside it is a click, reported to its delegate and
// then to onClick. Its picture is drawn at a given display size, centred;
// without one it draws a dark box saying "Button". A disabled or unclickable
// button ignores the mouse; an unclickable one draws at opacity 0.3.
class MKButton : public juce::Component, public MKBackgroundElement
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void buttonClicked (MKButton* source) = 0;
    };

    MKButton() = default;
    ~MKButton() override = default;

    // A null pressed image keeps the one given earlier.
    void setImages (juce::Image normal, float width, float height, Delegate* newDelegate, juce::Image pressed);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    virtual void drawWithoutImages (juce::Graphics& g);

    std::function<void (MKButton*)> onClick;     // after the delegate, on every click
    float displayWidth = 0.0f, displayHeight = 0.0f;   // on-screen size of the picture
    juce::Image normalImage;
    juce::Image pressedImage;
    bool hasPressedImage = false;
    Delegate* delegate = nullptr;                // borrowed
    bool showText = true;                        // the fallback box says "Button"
    bool clickable = true;
    bool pressed = false;                        // went down here, not yet released

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKButton)
};
