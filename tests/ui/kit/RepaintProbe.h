#pragma once

// Whether a change repaints a control, told apart from paints of the whole
// window (an expose from the X server under load): a sentinel beside the
// control counts its own paints, and a round in which it painted too proves
// nothing and is tried again.

#include "GuiTestRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace controltest
{
struct PaintCounter : juce::Component
{
    int paints = 0;
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::grey);
    }
};

// True when `change` (after `prepare`, whose paints are let through first)
// leads to a paint of the control, as counted by `paintsOf`.
inline bool repaints (const std::function<int()>& paintsOf, const PaintCounter& sentinel,
                      const std::function<void()>& prepare, const std::function<void()>& change)
{
    for (int round = 0; round < 8; ++round)
    {
        prepare();
        gui::pumpMessages (30);
        const int before = paintsOf(), sentinelBefore = sentinel.paints;
        change();
        gui::pumpMessages (40);
        if (paintsOf() > before)
            return true;
        if (sentinel.paints == sentinelBefore)
            return false;
    }
    ADD_FAILURE() << "the window kept repainting as a whole";
    return false;
}
}
