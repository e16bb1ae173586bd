#pragma once

#include "ui/browser/PMList.h"

// The thin scroll bar of the browser's lists: a track with a lighter thumb,
// the same whatever the mouse does.
class ScrollerLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollBar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;
};

// The viewport that scrolls one PMList vertically, never sideways.
class PMScrollableList : public juce::Viewport
{
public:
    PMScrollableList();
    ~PMScrollableList() override;

    // Shows the list without taking ownership of it.
    void setList (PMList* list);

    // Sizes the list to its rows, at least to the visible height less 5 pixels,
    // and either keeps the scroll position or goes to the top.
    void updateListSize (bool keepPosition);

    PMList* getList() const noexcept { return list; }

    void resized() override;

private:
    ScrollerLookAndFeel lookAndFeel;
    PMList* list = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMScrollableList)
};
