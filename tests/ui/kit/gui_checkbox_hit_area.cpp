// Where a press lands on a checkbox that lies over a neighbour: on its box
// always, on the transparent rest of its square only where nothing beneath
// takes the press, whether the neighbour is its sibling or lies below the
// page that holds it.
#include "GuiTestRig.h"
#include "ui/kit/MKCheckbox.h"

#include <gtest/gtest.h>

namespace
{
// A 40 x 40 picture (20 x 20 on screen) whose middle 24 x 24 pixels are
// opaque: a 12 x 12 box in the middle of the checkbox's square.
juce::Image boxPicture (juce::Colour colour)
{
    juce::Image picture (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (picture);
    g.setColour (colour);
    g.fillRect (8, 8, 24, 24);
    return picture;
}

// A neighbour at (0, 0, 60, 26) and, above it, a checkbox at (30, 10, 32, 32):
// the checkbox's box is (40, 20, 12, 12) in the root.
struct Arrangement
{
    juce::Component root, page;
    juce::Component neighbour;
    MKCheckbox checkbox;

    explicit Arrangement (bool onAPage)
    {
        root.setSize (100, 60);
        root.addAndMakeVisible (neighbour);
        neighbour.setBounds (0, 0, 60, 26);
        auto& holder = onAPage ? page : root;
        if (onAPage)
        {
            page.setInterceptsMouseClicks (false, true);   // as the editor's pages
            root.addAndMakeVisible (page);
            page.setBounds (root.getLocalBounds());
        }
        holder.addAndMakeVisible (checkbox);
        checkbox.setBounds (30, 10, 32, 32);
        checkbox.switchButton.onImage = boxPicture (juce::Colours::green);
        checkbox.switchButton.offImage = boxPicture (juce::Colours::red);
    }
};

const juce::Component* componentAt (gui::TestWindow& window, juce::Point<int> inRoot)
{
    return window.getTopLevel().getComponentAt (inRoot);
}

bool onCheckbox (const juce::Component* hit, MKCheckbox& checkbox)
{
    return hit == &checkbox || checkbox.isParentOf (hit);
}

TEST (CheckboxHitArea, TheBoxAlwaysTheRestOfTheSquareOnlyOverNothing)
{
    for (bool onAPage : { false, true })
    {
        Arrangement a (onAPage);
        gui::TestWindow window (a.root);
        struct Point { juce::Point<int> at; bool checkbox; const char* what; };
        const Point points[] = {
            { { 46, 26 }, true, "the box's middle" },
            { { 41, 21 }, true, "the box's corner, over the neighbour" },
            { { 46, 14 }, false, "the square above the box, over the neighbour" },
            { { 33, 24 }, false, "the square left of the box, over the neighbour" },
            { { 33, 38 }, true, "the square's lower corner, over nothing" },
            { { 58, 36 }, true, "the square right of the box, over nothing" },
        };
        for (const auto& p : points)
        {
            const auto* hit = componentAt (window, p.at);
            EXPECT_EQ (onCheckbox (hit, a.checkbox), p.checkbox) << p.what << (onAPage ? " (on a page)" : "");
            if (! p.checkbox)
            {
                EXPECT_EQ (hit, &a.neighbour) << p.what;
            }
        }

        // On, the box is the on picture's: the same place.
        a.checkbox.setValue (1.0f);
        EXPECT_TRUE (onCheckbox (componentAt (window, { 41, 21 }), a.checkbox));
        EXPECT_FALSE (onCheckbox (componentAt (window, { 46, 14 }), a.checkbox));
    }
}

// Without pictures the checkbox draws its box over its whole square, and the
// whole square is its own.
TEST (CheckboxHitArea, WithoutPicturesTheWholeSquare)
{
    Arrangement a (false);
    a.checkbox.switchButton.onImage = {};
    a.checkbox.switchButton.offImage = {};
    gui::TestWindow window (a.root);
    for (juce::Point<int> at : { juce::Point<int> (31, 11), { 46, 14 }, { 33, 24 }, { 61, 41 } })
        EXPECT_TRUE (onCheckbox (componentAt (window, at), a.checkbox)) << at.toString();
}
}
