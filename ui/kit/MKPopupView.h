#pragma once

#include "MKBackground.h"
#include "MKNineSlice.h"
#include "MKPlateView.h"

// A popup panel. Closed it is in no component tree; open, a full-size
// backdrop (the plate) and the panel are the host's two topmost children, so
// a press anywhere outside the panel lands on the plate and closes it. The
// panel paints a background layer of its own (a frame cut in halves from one
// picture, and its children's captions), which the host's layer never draws
// into. The panel always lies inside its host.
class MKPopupView : public juce::Component,
                    public MKPlateView::Delegate,
                    public MKBackground::Delegate,
                    public MKBackgroundLayer
{
public:
    MKPopupView() = default;
    ~MKPopupView() override;   // closes the panel if open

    // Must run before the first open.
    void setup (juce::Component& hostComponent, juce::Image frameImage, juce::Colour plateColour,
                juce::Colour colourOfPanel);
    // Cuts the frame (a null image: no frame, the panel is one colour).
    void setFrameImage (juce::Image frameImage);

    void paint (juce::Graphics& g) override;
    void resized() override;

    virtual void open();
    virtual void close();
    bool isOpen() const noexcept { return getParentComponent() != nullptr; }

    void plateClicked() override;
    void paintBackground (juce::Graphics& g, float width, float height) override;

    juce::Component* host = nullptr;   // borrowed
    MKPlateView plate;
    MKBackground background;
    bool hasFrame = false;
    juce::Colour panelColour;          // the frame's centre, or the whole panel without a frame
    MKNineSlice frame;                 // the eight pieces cut in halves
    float cornerSize = 0.0f;           // on-screen size of a frame corner

protected:
    // Moves the panel (keeping its size) so that it lies inside the host;
    // a panel larger than the host starts at the host's corner.
    void keepInsideHost();
    // Bounds as given, then kept inside the host; the layer is rendered
    // afresh even when the size did not change (the children may have moved).
    void placePanel (juce::Rectangle<int> bounds);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKPopupView)
};
