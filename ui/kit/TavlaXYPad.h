#pragma once

#include "MKBackgroundElement.h"
#include "MKGestureSet.h"
#include "MKParameterComponent.h"
#include "TavlaPlate.h"

class MKAssetArchive;

// Two parameters edited at once: the handle's horizontal position is one,
// its vertical position the other (1 at the top). Dashed crosshair lines mark
// the handle's centre. The panel and the two axis captions are drawn into the
// background layer; only the crosshair and the handle are painted on screen.
//
// Its own parameter index is -2: the editor's refresh visits it, and it
// addresses its two indices itself, always x first, then y. A press opens a
// gesture on both, each drag step reports both values and the release ends
// both; Alt makes drags ten times finer. No wheel, no double-click. While
// disabled (itself or a parent) it still reports hovering and ignores the
// rest, but a release always ends the gestures its press opened.
class TavlaXYPad : public MKParameterComponent, public MKBackgroundElement
{
public:
    static constexpr float edgeGap = 8.0f;                        // pixels the handle keeps from every edge
    static constexpr std::uint32_t crosshairColour = 0x78868a8d;  // ARGB
    static constexpr float plainHandleRadius = 6.0f;              // pixels, without handle pictures

    TavlaXYPad();
    ~TavlaXYPad() override;

    void setup (int xIndex, int yIndex, MKParameterDelegate* delegate, MKAssetArchive& archive,
                juce::String xLabel, juce::String yLabel);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void setValueForParameter (int index, float normalisedValue) override;
    bool updateFromDelegate (bool notify) override;
    // The panel, then the x caption centred near the bottom and the y caption
    // turned to read upwards near the left edge, all at the pad's own place
    // in the background.
    void drawExtra (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin) override;

    // Where the handle is drawn for the values shown, in the pad's pixels.
    juce::Rectangle<float> getHandleBounds() const;

    MKTextStyle labelStyle;                 // the axis captions
    juce::Point<int> lastMousePosition;     // of the previous press or drag, whole pixels
    bool dragging = false;
    int xIndex = unbound, yIndex = unbound;
    float xValue = 0.0f, yValue = 0.0f;     // normalised, as shown
    float handleWidth = 0.0f, handleHeight = 0.0f;   // pixels on screen
    juce::Image activeImage;                // "xy_active.png", while dragging
    juce::Image defaultImage;               // "xy_default.png"
    juce::String xLabel, yLabel;
    TavlaPlate plate;                       // no child: kept at the pad's bounds, drawn by drawExtra

private:
    MKGestureSet gestures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaXYPad)
};
