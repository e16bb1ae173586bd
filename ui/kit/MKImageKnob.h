#pragma once

#include "MKBackgroundElement.h"
#include "MKMouseProtocol.h"
#include "MKParameterComponent.h"

// A rotary knob on one parameter: turns its front image from -135 to +135
// degrees over the value 0..1 (clockwise, 0 pointing up), or draws a plain
// pointer square without one.
//
// Mouse: a press opens a change gesture, a vertical drag moves the value
// (0.45 of the movement over max(60, height) pixels, a tenth of that with
// Alt; up raises it), the release ends the gesture; the wheel moves it by 0.2
// per step (0.02 with Alt) without a gesture; a double-click on the knob
// (both presses its own) sets the default value in a gesture of its own.
// Values from the mouse stay within 0..1. Disabled (the knob or a parent), it
// ignores all of that but still reports hovering.
class MKImageKnob : public MKParameterComponent,
                    public MKBackgroundElement
{
public:
    MKImageKnob();
    ~MKImageKnob() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    // Stores a value set from outside as it is; repaints only when it differs.
    void setValue (float normalisedValue, bool repaintControl) override;
    void setValue (float normalisedValue) override;
    void setValueForParameter (int index, float normalisedValue) override;

    // Radians, clockwise on screen, 0 pointing up: -angleRange at 0, +angleRange at 1.
    virtual float angleForValue (float normalisedValue);
    // The fallback: a translucent box and a pointer square on the ellipse
    // 5 pixels inside it, at the angle pi - pointerAngle.
    virtual void drawWithoutImage (juce::Graphics& g, float pointerAngle);

    juce::Image frontImage;                                   // the rotating part; null: the fallback
    const float angleRange = juce::MathConstants<float>::pi * 0.75f;   // half the whole turn, radians

    // Vertical drag: 0.45 of the movement in pixels over max(60, height).
    static constexpr float dragFactor = 0.45f;

protected:
    juce::Point<int> lastMousePosition;   // component pixels, at the previous press or drag
    MKMouseProtocol mouse { *this };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKImageKnob)
};
