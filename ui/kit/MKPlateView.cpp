/*
 * Fills its bounds in one colour and forwards presses to its delegate.
 */
#include "MKPlateView.h"

void MKPlateView::mouseDown (const juce::MouseEvent&)
{
    if (delegate != nullptr)
        delegate->plateClicked();
}

void MKPlateView::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}
