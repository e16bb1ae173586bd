/*
 * Scrolls one PMList vertically inside a viewport whose thin bar is drawn by ScrollerLookAndFeel.
 * setList sets up a 4-pixel vertical-only bar, shows the list without taking ownership and
 * installs the look and feel. updateListSize sizes the list to its rows, and resized always sends
 * the view back to the top.
 */
#include "ui/browser/PMScrollableList.h"

void ScrollerLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int, int, int width, int height, bool,
                                         int thumbStartPosition, int thumbSize, bool, bool)
{
    g.setColour (juce::Colour (0xff4e4e4e));
    // Track and thumb each stop 2 pixels short, leaving a gap at their ends.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) (height - 2), 2.0f);
    g.setColour (juce::Colour (0xffcccccc));
    g.fillRoundedRectangle (0.0f, (float) thumbStartPosition, (float) width, (float) (thumbSize - 2), 2.0f);
}

PMScrollableList::PMScrollableList() : juce::Viewport (juce::String())
{
}

PMScrollableList::~PMScrollableList()
{
    // The bar is detached here, in the destructor body, before the lookAndFeel member it points to
    // is destroyed.
    getVerticalScrollBar().setLookAndFeel (nullptr);
}

void PMScrollableList::setList (PMList* newList)
{
    setScrollBarsShown (true, false, false, false);
    setScrollBarThickness (4);
    list = newList;
    setViewedComponent (list, false);

    auto& bar = getVerticalScrollBar();
    bar.setLookAndFeel (&lookAndFeel);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0xff4e4e4e));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc));
}

void PMScrollableList::updateListSize (bool keepPosition)
{
    if (list == nullptr)
        return;
    const int previousY = getViewPositionY();
    // List height is max(visible height minus 5, rows times rowHeight), so an empty list still
    // fills the view. Width minus 8 leaves room for the bar.
    const float visible = (float) (getMaximumVisibleHeight() - 5);
    const float rows = (float) (list->getNumItems() * PMList::rowHeight);
    list->setBounds (0, 0, getWidth() - 8, (int) juce::jmax (visible, rows));
    setViewPosition (0, keepPosition ? previousY : 0);
}

void PMScrollableList::resized()
{
    juce::Viewport::resized();
    // Any resize scrolls back to the top.
    updateListSize (false);
}
