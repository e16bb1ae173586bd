#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The click-catching backdrop of a popup: it covers the whole host in one
// colour (transparent for the note picker) and reports every press on it.
class MKPlateView : public juce::Component
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void plateClicked() = 0;
    };

    MKPlateView() = default;
    ~MKPlateView() override = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    Delegate* delegate = nullptr;              // borrowed
    juce::Colour colour { 0x7f000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKPlateView)
};
