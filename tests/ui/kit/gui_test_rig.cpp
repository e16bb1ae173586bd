// The rig itself: input reaches components through the peer as from a real
// pointer, so the widget tests built on it mean what they say.
#include "GuiTestRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Logs each mouse callback as a string with local coordinates, so tests can compare exact
// sequences of events.
struct Recorder : juce::Component
{
    std::vector<std::string> events;
    // Painted in one colour so the snapshot test has a known pixel to check.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
    void mouseDown (const juce::MouseEvent& e) override { events.push_back ("down " + pos (e) + (e.mods.isAltDown() ? " alt" : "")); }
    void mouseDrag (const juce::MouseEvent& e) override { events.push_back ("drag " + pos (e)); }
    void mouseUp (const juce::MouseEvent& e) override { events.push_back ("up " + pos (e)); }
    void mouseDoubleClick (const juce::MouseEvent&) override { events.push_back ("double"); }
    void mouseEnter (const juce::MouseEvent&) override { events.push_back ("enter"); }
    void mouseExit (const juce::MouseEvent&) override { events.push_back ("exit"); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& w) override
    {
        events.push_back ("wheel " + std::to_string (w.deltaY));
    }
    // e.x and e.y are relative to the component receiving the event, which is why drags can go
    // negative.
    static std::string pos (const juce::MouseEvent& e)
    {
        return std::to_string (e.x) + "," + std::to_string (e.y);
    }
};

TEST (GuiTestRig, PressesReachTheTopmostChildAndDragsStayCaptured)
{
    juce::Component root;
    root.setSize (200, 100);
    Recorder below, above;
    root.addAndMakeVisible (below);
    root.addAndMakeVisible (above);
    below.setBounds (0, 0, 200, 100);
    above.setBounds (100, 0, 100, 100);

    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);
    // Two steps from (150, 50) to (20, 90): the midpoint (85, 70) minus above's x of 100 gives
    // -15,70, and the end gives -80,90.
    mouse.dragFromTo ({ 150, 50 }, { 20, 90 }, 2, &root);   // starts on `above`, ends over `below`

    // above keeps every drag and the up even after the pointer has left it, because a drag stays
    // with the component that took the down.
    const std::vector<std::string> expected = { "enter", "down 50,50", "drag -15,70", "drag -80,90", "up -80,90", "exit" };
    EXPECT_EQ (above.events, expected);
    // `below` only sees the pointer arrive once the button is up.
    ASSERT_FALSE (below.events.empty());
    EXPECT_EQ (below.events.front(), "enter");
    // The release over below does not turn into a press there.
    EXPECT_EQ (std::count (below.events.begin(), below.events.end(), "down 20,90"), 0);
}

TEST (GuiTestRig, ClicksDoubleClicksWheelAndModifiers)
{
    Recorder target;
    target.setSize (80, 80);
    gui::TestWindow window (target);
    gui::MouseDriver mouse (window);

    mouse.click ({ 10, 10 }, &target);
    mouse.click ({ 10, 10 }, &target);   // a second later: not a double-click
    mouse.doubleClick ({ 30, 30 }, &target);
    mouse.wheel ({ 30, 30 }, 0.25f, &target);
    // Held modifiers stay in effect for later presses and also show in currentModifiers.
    mouse.holdModifiers (juce::ModifierKeys::altModifier);
    mouse.press ({ 5, 6 }, &target);
    EXPECT_TRUE (juce::ModifierKeys::currentModifiers.isAltDown());
    mouse.release ({ 5, 6 }, &target);

    EXPECT_EQ (std::count (target.events.begin(), target.events.end(), "double"), 1);
    // std::to_string prints a float with six decimals.
    EXPECT_EQ (std::count (target.events.begin(), target.events.end(), "wheel 0.250000"), 1);
    EXPECT_EQ (std::count (target.events.begin(), target.events.end(), "down 5,6 alt"), 1);
}

TEST (GuiTestRig, AQuickPressNearThePreviousOneIsADoubleClickWhateverTookTheFirst)
{
    struct SideBySide : juce::Component
    {
        Recorder left, right;
        SideBySide()
        {
            setSize (80, 40);
            for (auto* half : { &left, &right })
                addAndMakeVisible (half);
            // Bounds are set after both halves are added; the 40-pixel split puts x 38 on left and
            // x 42 on right.
            right.setBounds (40, 0, 40, 40);
            left.setBounds (0, 0, 40, 40);
        }
    } root;
    auto& left = root.left;
    auto& right = root.right;
    gui::TestWindow window (root);
    gui::MouseDriver mouse (window);

    // Within the double-click time and 8 pixels, on another component: a double-click there.
    mouse.click ({ 38, 20 }, &root);
    // 80 ms later and 4 pixels away, but across the split: the first press took left, yet right
    // gets the double-click.
    mouse.clickAfter (80, { 42, 20 }, &root);
    EXPECT_EQ (std::count (right.events.begin(), right.events.end(), "double"), 1);
    // Too late, or too far: two single clicks.
    mouse.clickAfter (500, { 42, 20 }, &root);
    mouse.clickAfter (80, { 30, 20 }, &root);
    mouse.click ({ 42, 20 }, &root);
    EXPECT_EQ (std::count (right.events.begin(), right.events.end(), "double"), 1);
    EXPECT_EQ (std::count (left.events.begin(), left.events.end(), "double"), 0);
}

TEST (GuiTestRig, SnapshotsShowPaintedPixels)
{
    Recorder target;
    target.setSize (20, 20);
    // Renders the component to an image without needing a window.
    const auto image = gui::snapshot (target);
    EXPECT_EQ (image.getPixelAt (10, 10).getARGB(), juce::Colours::darkgrey.getARGB());
}
}
