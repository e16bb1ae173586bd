#pragma once

#include "MKBackgroundElement.h"
#include "MKGestureSet.h"
#include "MKParameterComponent.h"
#include "TavlaPlate.h"

#include <array>

class MKAssetArchive;

// The amplitude envelope as one curve on a nine-slice panel: attack, decay,
// sustain and release (parameters 5 to 8), with handles on the attack peak,
// the end of the decay and the start of the release. Its own parameter index
// is -2: the editor's refresh visits it, and every read and write goes
// through the delegate by explicit index; the curve is always drawn from the
// delegate's current values.
//
// Geometry, for W x H pixels: the envelope area is (17, 29, W - 34, H - 46)
// and each time segment takes at most 30 % of its width (k = 0.3 (W - 34)).
// Only the horizontal position of a press picks what it drags: one of the
// three handles, the sustain level, or a handle and the sustain level
// together. The decay and release handles also move the sustain level
// vertically. A press opens a gesture on every parameter its drag can change,
// each drag step reports the new values, the release ends them; Alt makes
// drags ten times finer. While disabled (itself or a parent) it ignores the
// mouse, but a release always ends the gestures its press opened.
class TavlaADSR : public MKParameterComponent, public MKBackgroundElement
{
public:
    enum Handle { none = 0, attackHandle = 1, decayHandle = 2, releaseHandle = 3 };

    static constexpr float areaLeft = 17.0f, areaTop = 29.0f;   // pixels
    static constexpr float areaSideMargins = 34.0f;             // left and right together
    static constexpr float areaHeightMargins = 46.0f;           // top and bottom together
    static constexpr float segmentShare = 0.3f;                 // of the area's width per time segment
    static constexpr float handleSize = 14.0f;                  // pixels, square
    static constexpr std::uint32_t draggedSegmentColour = 0xff999999;

    TavlaADSR();
    ~TavlaADSR() override;

    void setup (MKParameterDelegate* delegate, MKAssetArchive& archive);
    // The curve, the segments being dragged and the three handles, for the
    // delegate's current values, inside the area.
    void drawEnvelope (juce::Graphics& g, juce::Rectangle<float> area, float opacity);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    float getValueForParameter (int index) override;
    // Repaints when any of the four values differs from the last seen
    // (exactly; a NaN always differs); the flag is not used.
    bool updateFromDelegate (bool notify) override;
    // The panel over the component's rectangle in the background.
    void drawExtra (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin) override;

    // The envelope area for the current size. Below 34 x 46 pixels it is
    // empty, never negative.
    juce::Rectangle<float> getEnvelopeArea() const;

    // The envelope in an area for the four normalised values: the widths of
    // the three time segments (pixels) and the curve's corner points P0..P4.
    struct Geometry
    {
        float attackWidth, decayWidth, releaseWidth;
        std::array<juce::Point<float>, 5> points;
    };
    static Geometry geometryOf (juce::Rectangle<float> area, float attack, float decay, float sustain, float release);

    // The curve's corner points P0..P4 in an area, for the four normalised values.
    static std::array<juce::Point<float>, 5> envelopePoints (juce::Rectangle<float> area, float attack, float decay,
                                                             float sustain, float release);

    TavlaPlate panel;                        // no child: kept at the component's bounds, drawn by drawExtra
    juce::Point<float> lastMouse;            // whole pixels of the last press or drag
    int attackIndex = 5, decayIndex = 6, sustainIndex = 7, releaseIndex = 8;
    int dragHandle = none;                   // Handle
    int sustainDrag = 0;                     // 1 while the sustain level is dragged
    juce::Image handleImage;                 // "adsr_handle_default.png"
    juce::Image activeHandleImage;           // "adsr_handle_active.png"
    std::uint32_t curveColour = 0;           // ARGB
    std::array<float, 4> shownValues { -1.0f, -1.0f, -1.0f, -1.0f };   // attack, decay, sustain, release

private:
    float valueOf (int index);
    int indexOfHandle (int handle) const;

    MKGestureSet gestures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaADSR)
};
