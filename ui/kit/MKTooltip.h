#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// A fading text box beside a control. showFor attaches it to the nearest
// MKTooltipParent above the control (or, without one, to the control's
// top-level component) at one of nine places around the control and fades it
// in; setText follows the value; hide fades it out. It is never removed or
// hidden: at alpha 0 it stays where it is, ignoring the mouse like always,
// until the next showFor moves it.
//
// Fade: every 16 ms tick moves `level` by `fadeStep` towards 1.5 (showing) or
// 0 (hidden), and the alpha is min(level, 1); so it holds fully opaque for a
// few ticks after hide before it fades.
class MKTooltip : public juce::Component, public juce::Timer
{
public:
    // Placements around the target; any other value centres it on the target.
    enum Placement { above = 0, right = 1, below = 2, left = 3, aboveLeft = 4, aboveRight = 5, belowLeft = 6, belowRight = 7 };
    static constexpr int tickMilliseconds = 16;
    static constexpr float fullLevel = 1.5f;

    MKTooltip();
    ~MKTooltip() override;

    void paint (juce::Graphics& g) override;

    virtual void drawBackground (juce::Graphics& g);
    virtual void drawText (juce::Graphics& g);
    // Shows the tooltip (width x height) for the target, `gap` pixels from it
    // and moved by `offset`; the text is empty until the next setText. A null
    // target only restarts the fade-in where the tooltip is.
    virtual void showFor (juce::Component* target, int width, int height, int placement, float gap,
                          juce::Point<float> offset, int justification);

    void timerCallback() override;

    void setText (const juce::String& newText);
    void hide();

    // The top-left corner for a target at (sx, sy) of size (tw, th) in the
    // coordinates of the component the tooltip joins; both truncated toward zero.
    static juce::Point<int> placeFor (juce::Rectangle<float> target, int width, int height, int placement,
                                      float gap, juce::Point<float> offset);

    float outlineThickness = 0.5f;
    bool fadingIn = false;
    juce::String text;
    std::uint32_t textColour = 0xa0000000;         // ARGB
    std::uint32_t backgroundColour = 0xd0ffffe0;   // ARGB
    std::uint32_t outlineColour = 0xa0000000;      // ARGB
    juce::Font font;
    float level = 0.0f;                            // fade position, 0 (invisible) to 1.5
    float fadeStep = 0.1f;                         // change of level per tick
    float cornerSize = 2.0f;
    int justification = juce::Justification::centred;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MKTooltip)
};
