#pragma once

// Small components the kit's GUI tests share.

#include <juce_gui_basics/juce_gui_basics.h>

namespace kittest
{
// Counts the presses that reach it: put beneath a decorative widget, it shows
// whether clicks pass through.
struct PressCatcher : juce::Component
{
    int presses = 0;
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
};

// A window's content of that size with a press catcher over all of it: the
// widget under test goes on top.
struct CatcherRoot : juce::Component
{
    PressCatcher beneath;
    CatcherRoot (int width, int height)
    {
        setSize (width, height);
        addAndMakeVisible (beneath);
        beneath.setBounds (getLocalBounds());
    }
};

// Counts the whole-component repaints asked of the component it is installed
// on: JUCE hands every repaint to a component's cached image first, so this
// needs no window and no message loop.
struct RepaintCounter : juce::CachedComponentImage
{
    int whole = 0;
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++whole; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    // The component owns the counter; installing it counts one repaint.
    static RepaintCounter& installOn (juce::Component& component)
    {
        auto* counter = new RepaintCounter();
        component.setCachedComponentImage (counter);
        return *counter;
    }
};
}
