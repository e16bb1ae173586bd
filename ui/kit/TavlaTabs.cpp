/*
 * Keeps a bar of up to ten tab buttons, each paired with a borrowed page that lives in the page
 * host. addTab creates the button and adds the page to the host hidden, select shows only the page
 * whose button carries the chosen index, and setExpanded shows every page at once while hiding the
 * bar. layout places the buttons and then, like resized, stretches every page to the host's full
 * size.
 */
#include "TavlaTabs.h"

void TavlaTabs::addTab (juce::Image activeImage, juce::Image defaultImage, juce::Image mouseDownImage,
                        juce::Component& page)
{
    if (numTabs >= maxTabs)
    {
        jassertfalse;   // a bar holds at most ten tabs
        return;
    }

    // The page itself stays transparent to the mouse while its children still get the clicks.
    page.setInterceptsMouseClicks (false, true);
    if (pageHost != nullptr)
        pageHost->addChildComponent (page);

    auto button = std::make_unique<MKRadioButtons::RadioButton>();
    button->index = numTabs;
    button->delegate = this;
    button->active = button->hover = button->pressed = false;
    button->activeImage = activeImage;
    button->defaultImage = defaultImage;
    button->mouseDownImage = mouseDownImage;
    addAndMakeVisible (*button);

    auto& tab = tabs[numTabs];
    tab.page = &page;
    tab.button = std::move (button);
    const auto size = MKRadioButtons::displaySizeFor (activeImage, defaultImage, { 80.0f, 20.0f });
    tab.width = size.x;
    tab.height = size.y;
    ++numTabs;
}

void TavlaTabs::select (int index)
{
    selectedTab = index;
    for (int i = 0; i < numTabs; ++i)
    {
        auto& tab = tabs[i];
        // Pages are matched by button index, so an index that no tab carries hides every page.
        const bool chosen = tab.button->index == index;
        tab.page->setVisible (chosen);
        tab.button->active = chosen;
        tab.button->repaint();
    }

    // The editor lays itself out again and re-renders its background for the new page.
    if (pageHost != nullptr)
        if (auto* editor = pageHost->getParentComponent())
        {
            editor->resized();
            editor->repaint();
        }
}

void TavlaTabs::buttonSelected (int index)
{
    select (index);
}

void TavlaTabs::setExpanded (bool expanded)
{
    // Visibility follows selectedTab, so leaving expanded mode brings back the last chosen page
    // alone.
    setVisible (! expanded);
    for (int i = 0; i < numTabs; ++i)
        tabs[i].page->setVisible (expanded || tabs[i].button->index == selectedTab);
}

void TavlaTabs::layout (float x, float y)
{
    float position = 0.0f;
    for (int i = 0; i < numTabs; ++i)
    {
        auto& tab = tabs[i];
        tab.button->setBounds ((int) position, 0, (int) tab.width, (int) tab.height);
        position += tab.width + 5.0f;
    }
    const float height = numTabs > 0 ? tabs[0].height : 0.0f;
    // Two 80-pixel tabs leave position at 170; dropping the last 5-pixel gap gives a
    // 165-pixel-wide bar, as high as the first tab.
    setBounds ((int) x, (int) y, juce::jmax (0, (int) (position - 5.0f)), (int) height);

    // The bar keeps its bounds from layout to layout while the page host
    // changes size (wide and compact): the pages follow the host every time.
    fitPagesToHost();
}

void TavlaTabs::paint (juce::Graphics&) {}

void TavlaTabs::resized()
{
    fitPagesToHost();
}

void TavlaTabs::fitPagesToHost()
{
    if (pageHost == nullptr)
        return;
    for (int i = 0; i < numTabs; ++i)
        tabs[i].page->setBounds (0, 0, pageHost->getWidth(), pageHost->getHeight());
}
