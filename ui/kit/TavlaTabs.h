#pragma once

#include "MKRadioButtons.h"

#include <memory>

// The page tabs of the compact layout: one radio button per page, side by
// side 5 pixels apart. Selecting a tab shows its page alone in the page host;
// expanded (the wide layout), the bar hides and every page shows. The pages
// are borrowed and fill the page host; the buttons belong to the bar.
class TavlaTabs : public juce::Component, public MKRadioButtonDelegate
{
public:
    struct TabEntry
    {
        juce::Component* page = nullptr;                         // borrowed
        std::unique_ptr<MKRadioButtons::RadioButton> button;     // owned
        float width = 0.0f, height = 0.0f;                       // on-screen size of the button
    };

    static constexpr int maxTabs = 10;

    TavlaTabs() = default;
    ~TavlaTabs() override = default;   // deletes the buttons, never the pages

    // The page joins the page host hidden; it lets its children take the clicks.
    void addTab (juce::Image activeImage, juce::Image defaultImage, juce::Image mouseDownImage, juce::Component& page);
    void select (int index);
    void layout (float x, float y);
    void setExpanded (bool expanded);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonSelected (int index) override;

    juce::Component* pageHost = nullptr;   // borrowed; set before the first addTab
    TabEntry tabs[maxTabs];
    int selectedTab = 0;
    int numTabs = 0;

private:
    void fitPagesToHost();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaTabs)
};
