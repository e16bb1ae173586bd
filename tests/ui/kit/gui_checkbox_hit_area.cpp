// Where a press lands on a checkbox that lies over a neighbour: on its box
// always, on the transparent rest of its square only where the neighbour
// beneath shows its face; a neighbour's bounds alone never take it, whether
// the neighbour is its sibling or lies below the page that holds it.
#include "GuiTestRig.h"
#include "ui/kit/MKCheckbox.h"
#include "ui/kit/MKFace.h"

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

// A neighbour whose face is its top 22 rows, as a fader's handle is part of
// its bounds.
struct FacedNeighbour : juce::Component, MKFace
{
    bool drawsFaceAt (juce::Point<int> position) const override
    {
        return juce::Rectangle<int> (getWidth(), 22).contains (position);
    }
};

// A neighbour at (0, 0, 60, 26), its face (when it has one) (0, 0, 60, 22),
// and, above it, a checkbox at (30, 10, 32, 32): the checkbox's box is
// (40, 20, 12, 12) in the root.
struct Arrangement
{
    juce::Component root, page;
    juce::Component plainNeighbour;
    FacedNeighbour facedNeighbour;
    juce::Component& neighbour;
    MKCheckbox checkbox;

    Arrangement (bool onAPage, bool faced) : neighbour (faced ? (juce::Component&) facedNeighbour : plainNeighbour)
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

TEST (CheckboxHitArea, TheBoxAlwaysTheRestOfTheSquareOnlyOffANeighboursFace)
{
    for (bool onAPage : { false, true })
        for (bool faced : { true, false })
        {
            SCOPED_TRACE (juce::String (faced ? "a faced neighbour" : "a plain neighbour") + (onAPage ? ", on a page" : ""));
            Arrangement a (onAPage, faced);
            gui::TestWindow window (a.root);
            // Whether the checkbox takes the point with a faced neighbour beneath,
            // and with a plain one.
            struct Point { juce::Point<int> at; bool overFace, overPlain; const char* what; };
            const Point points[] = {
                { { 46, 26 }, true, true, "the box's middle" },
                { { 41, 21 }, true, true, "the box's corner, over the neighbour's face" },
                { { 46, 14 }, false, true, "the square above the box, over the neighbour's face" },
                { { 33, 15 }, false, true, "the square left of the box, over the neighbour's face" },
                { { 33, 24 }, true, true, "the square left of the box, over the neighbour off its face" },
                { { 33, 38 }, true, true, "the square's lower corner, over nothing" },
                { { 58, 36 }, true, true, "the square right of the box, over nothing" },
            };
            for (const auto& p : points)
            {
                const bool checkbox = faced ? p.overFace : p.overPlain;
                const auto* hit = componentAt (window, p.at);
                EXPECT_EQ (onCheckbox (hit, a.checkbox), checkbox) << p.what;
                if (! checkbox)
                {
                    EXPECT_EQ (hit, &a.neighbour) << p.what;
                }
            }

            // On, the box is the on picture's: the same place.
            a.checkbox.setValue (1.0f);
            EXPECT_TRUE (onCheckbox (componentAt (window, { 41, 21 }), a.checkbox));
            EXPECT_EQ (onCheckbox (componentAt (window, { 46, 14 }), a.checkbox), ! faced);
        }
}

// Without pictures the checkbox draws its box over its whole square, and the
// whole square is its own.
TEST (CheckboxHitArea, WithoutPicturesTheWholeSquare)
{
    Arrangement a (false, true);
    a.checkbox.switchButton.onImage = {};
    a.checkbox.switchButton.offImage = {};
    gui::TestWindow window (a.root);
    for (juce::Point<int> at : { juce::Point<int> (31, 11), { 46, 14 }, { 33, 24 }, { 61, 41 } })
        EXPECT_TRUE (onCheckbox (componentAt (window, at), a.checkbox)) << at.toString();
}
}
