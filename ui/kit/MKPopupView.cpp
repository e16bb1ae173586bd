/*
 * Runs a popup panel and its backdrop inside a host. setup stores the host, the colours and the
 * frame, and open adds the plate and the panel on top, then fits the panel inside the host. Each
 * resize renders the panel's own background layer, which paintBackground fills with the frame or a
 * flat colour. A press on the plate closes both.
 */
#include "MKPopupView.h"

MKPopupView::~MKPopupView()
{
    close();
}

void MKPopupView::setup (juce::Component& hostComponent, juce::Image frameImage, juce::Colour plateColour,
                         juce::Colour colourOfPanel)
{
    background.fillColour = 0x00000000;
    background.delegate = this;
    host = &hostComponent;
    panelColour = colourOfPanel;
    setFrameImage (frameImage);
    plate.delegate = this;
    plate.colour = plateColour;
}

void MKPopupView::setFrameImage (juce::Image frameImage)
{
    if (! frameImage.isValid())
    {
        hasFrame = false;
        return;
    }
    frame.cut (frameImage, MKNineSlice::halves (frameImage.getWidth(), frameImage.getHeight()));
    // Example: a 40-pixel-wide frame picture gives 20-pixel corner pieces drawn 10 units wide.
    cornerSize = (float) (frameImage.getWidth() / 2) * 0.5f;
    // With a frame, the panel colour becomes the frame's centre colour, replacing the one passed
    // to setup.
    panelColour = juce::Colour (frame.centreColour);
    hasFrame = true;
}

void MKPopupView::paintBackground (juce::Graphics& g, float width, float height)
{
    if (! hasFrame)
    {
        g.setColour (panelColour);
        g.fillRect (0.0f, 0.0f, width, height);
        return;
    }
    // The centre is the frame's centre colour, which is panelColour.
    frame.paint (g, { 0.0f, 0.0f, width, height }, cornerSize);
}

void MKPopupView::resized()
{
    if (host != nullptr)
        plate.setBounds (0, 0, host->getWidth(), host->getHeight());
    if (! getLocalBounds().isEmpty())
        background.render (*this, (float) getWidth(), (float) getHeight());
}

void MKPopupView::paint (juce::Graphics& g)
{
    const auto& layer = background.getImage();
    if (layer.isValid())
        g.drawImage (layer, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void MKPopupView::open()
{
    if (host == nullptr)
        return;

    // The plate is added first and the panel second, each brought to front, so the panel sits
    // above the plate and both sit above the host's other children.
    host->addAndMakeVisible (plate);
    plate.toFront (false);
    host->addAndMakeVisible (*this);
    toFront (false);
    // The position is corrected before resized, so the plate and the layer match the final bounds.
    keepInsideHost();
    resized();
    repaint();
}

void MKPopupView::close()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Removes both from the current parent rather than from host; a closed panel has already
    // returned above.
    parent->removeChildComponent (&plate);
    parent->removeChildComponent (this);
}

void MKPopupView::plateClicked()
{
    close();
}

void MKPopupView::keepInsideHost()
{
    if (host == nullptr)
        return;
    // Example: with a host 300 wide, a 120-wide panel at x 250 moves to x 180, and a 400-wide
    // panel goes to 0.
    const int x = juce::jlimit (0, juce::jmax (0, host->getWidth() - getWidth()), getX());
    const int y = juce::jlimit (0, juce::jmax (0, host->getHeight() - getHeight()), getY());
    setTopLeftPosition (x, y);
}

void MKPopupView::placePanel (juce::Rectangle<int> bounds)
{
    const auto sizeBefore = getLocalBounds();
    setBounds (bounds);
    keepInsideHost();
    // setBounds calls resized only when the size changes, so a move at the same size needs this
    // explicit call.
    if (getLocalBounds() == sizeBefore)
        resized();
}
