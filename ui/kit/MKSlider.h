#pragma once

#include "MKBackgroundElement.h"
#include "MKFace.h"
#include "MKMouseProtocol.h"
#include "MKParameterComponent.h"

// A linear fader on one parameter: a handle moving along a track, value 1 at
// the top (vertical) or at the right (horizontal). Starts at 0.5 until the
// editor's first refresh.
//
// Mouse as the knobs, but the drag follows the slider's own axis without the
// knobs' 0.45: the whole range is max(60, the slider's length) pixels, ten
// times that with Alt.
class MKSlider : public MKParameterComponent,
                 public MKBackgroundElement,
                 public MKFace
{
public:
    MKSlider();
    ~MKSlider() override;

    // Binds the slider, makes it vertical and takes the handle with its drawn
    // size in pixels; a track image, when given, with its thickness (truncated
    // to whole pixels). Once, before the first paint.
    void setup (int parameterIndex, MKParameterDelegate* parameterDelegate, juce::Image handle,
                int handleWidth, int handleHeight, juce::Image track, float trackWidth);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    // Store and repaint, even when the value is the one held.
    using MKParameterComponent::setValue;
    void setValue (float normalisedValue) override;
    void setValueForParameter (int index, float normalisedValue) override;

    // Its face is the handle, where paint draws it.
    bool drawsFaceAt (juce::Point<int> position) const override;

    // The fallback: a 2-pixel track and a rounded handle in 0xff333333.
    virtual void drawWithoutImage (juce::Graphics& g);

    bool horizontal = false;   // false: vertical, value 1 at the top; true: value 1 at the right

protected:
    // The handle, handleWidth by handleHeight in both orientations, its edge
    // travelling the length less the handle's.
    juce::Rectangle<float> handleBounds() const;
    // A strip of the given thickness along the travel of the handle's centre.
    juce::Rectangle<float> trackBounds (float thickness) const;
    // The fallback's handle: the handle rectangle rounded by 3 in 0xff333333.
    void drawHandleWithoutImage (juce::Graphics& g) const;

    juce::Point<int> lastMousePosition;   // component pixels, at the previous press or drag
    juce::Image handleImage;              // null: the fallback drawing
    float handleWidth = 0.0f, handleHeight = 0.0f;   // pixels
    bool hasTrackImage = false;
    juce::Image trackImage;
    float trackWidth = 0.0f;              // pixels across the travel
    MKMouseProtocol mouse { *this };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKSlider)
};
