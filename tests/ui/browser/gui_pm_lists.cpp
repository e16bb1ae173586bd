// The browser's lists: rows, selection, the delete icon, "[EMPTY]", and the
// viewport that scrolls them, in real windows with input at the peer.
#include "BrowserTestSupport.h"
#include "ui/browser/PMFonts.h"
#include "ui/browser/PMList.h"
#include "ui/browser/PMScrollableList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace browsertest;

namespace
{
// Records each callback as a string with the list id and the item's index. The index is the value
// passed to addItem (100 + i in ListRig), not the row's position.
struct ListLog : PMList::Delegate
{
    std::vector<std::string> calls;
    // Runs inside listItemClicked, so a test can change the list while a click is being handled.
    std::function<void()> onClick;
    void listItemClicked (int listId, int index) override
    {
        calls.push_back ("click " + std::to_string (listId) + " " + std::to_string (index));
        if (onClick)
            onClick();
    }
    void listItemOptionClicked (int listId, int index) override
    {
        calls.push_back ("option " + std::to_string (listId) + " " + std::to_string (index));
    }
};

// The product's preset list: a 148 x 234 viewport over its list background.
struct ListRig
{
    struct Backdrop : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff2b2b2b)); }
    };

    juce::Component root;
    Backdrop backdrop;
    ListLog log;
    // The list is built with id 1, which every recorded call carries.
    PMList list { &log, 1 };
    PMScrollableList scroll;

    // Adds rows items named "Preset i" with index 100 + i; odd rows carry the delete icon and none
    // is selected. The root leaves a 10-pixel margin around the 148-pixel-wide viewport.
    explicit ListRig (int rows = 0, int visibleHeight = 234)
    {
        root.setSize (168, visibleHeight + 20);
        root.addAndMakeVisible (backdrop);
        backdrop.setBounds (root.getLocalBounds());
        for (int i = 0; i < rows; ++i)
            list.addItem ("Preset " + juce::String (i), 100 + i, i % 2 == 1, false);
        scroll.setList (&list);
        root.addAndMakeVisible (scroll);
        scroll.setBounds (10, 10, 148, visibleHeight);
        // Lays the rows out once the viewport has its size.
        list.resized();
    }

    // Dereferences the item without a check, so i must be a valid row.
    PMList::Item& row (int i) { return *list.getItem (i); }
};

TEST (PMList, RowsAre24PixelsHighAndSpanTheList)
{
    ListRig rig;
    // The font is 14 tall while the list is empty and 13 once rows are added.
    EXPECT_FLOAT_EQ (rig.list.getFont().getHeight(), 14.0f);   // until the first row
    EXPECT_EQ (rig.list.getFont().getTypefaceName(), "Overpass");
    EXPECT_EQ (rig.list.getFont().getTypefaceStyle(), "SemiBold");

    rig.list.addItem ("LEADS", 0, false, false);
    rig.list.addItem ("PADS", 1, false, true);
    rig.list.addItem ("User Presets", 2, true, false);
    rig.list.setSize (140, 300);
    EXPECT_FLOAT_EQ (rig.list.getFont().getHeight(), 13.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (rig.row (i).getBounds(), juce::Rectangle<int> (0, 24 * i, 140, 24));
        EXPECT_FLOAT_EQ (rig.row (i).getFont().getHeight(), 13.0f);
    }

    // Only rows with the option carry the delete icon, at the right end.
    EXPECT_EQ (rig.row (0).getNumChildComponents(), 0);
    ASSERT_EQ (rig.row (2).getNumChildComponents(), 1);
    // The icon is the right-most 20 pixels of the 140-wide row: 140 - 20 = 120.
    EXPECT_EQ (rig.row (2).getOptionButton().getBounds(), juce::Rectangle<int> (120, 0, 20, 24));
    EXPECT_FLOAT_EQ (rig.row (2).getOptionButton().getDisplaySize().width, 18.0f);

    // A selected row is filled, the others show the list's ground.
    const auto shot = gui::snapshot (rig.list);
    // Row 1 was added as selected, and its fill shows at (2, 26). Unselected row 0 is transparent,
    // letting the backdrop show through.
    EXPECT_EQ (shot.getPixelAt (2, 24 + 2).getARGB(), 0xff555555u);
    EXPECT_EQ (shot.getPixelAt (2, 2).getAlpha(), 0);
}

TEST (PMList, EmptyListSaysSoInItsColourAndAListWithRowsDrawsNothingOfItsOwn)
{
    ListRig rig;
    const auto dark = [] (juce::Colour c) {
        // Opaque grey no brighter than 0x24, the ink of the empty-list text.
        return c.getAlpha() > 200 && c.getRed() <= 0x24 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
    };
    auto shot = gui::snapshot (rig.list);
    // The empty list is 229 tall, the 234 visible height minus 5.
    EXPECT_EQ (rig.list.getBounds(), juce::Rectangle<int> (0, 0, 140, 229));
    EXPECT_GT (countPixels (shot, shot.getBounds(), dark), 10);

    // Centred: the text's pixels balance around the middle.
    juce::Rectangle<int> ink;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
            if (shot.getPixelAt (x, y).getAlpha() > 0)
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    // The bounding box of all non-transparent pixels centres near (70, 114), the middle of the 140
    // x 229 list.
    EXPECT_NEAR (ink.getCentreX(), 70, 2);
    EXPECT_NEAR (ink.getCentreY(), 114, 2);
    testassets::writeShot (gui::snapshot (rig.root), "pm_list_empty.png");

    rig.list.addItem ("Only one", 0, false, false);
    rig.list.resized();
    shot = gui::snapshot (rig.list);
    // With one row, nothing is drawn below row 0.
    EXPECT_EQ (countPixels (shot, { 0, 24, 140, 205 }, [] (juce::Colour c) { return c.getAlpha() != 0; }), 0);
}

TEST (PMList, ClickingARowHighlightsItAndReportsItsIndex)
{
    ListRig rig (4);
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);

    // (40, 12) is relative to row 2, so the click reports that row's index, 102.
    mouse.click ({ 40, 12 }, &rig.row (2));
    EXPECT_EQ (rig.log.calls, (std::vector<std::string> { "click 1 102" }));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rig.row (i).isSelected(), i == 2);
    EXPECT_EQ (gui::snapshot (rig.list).getPixelAt (2, 48 + 2).getARGB(), 0xff555555u);
    testassets::writeShot (gui::snapshot (rig.root), "pm_list_selected.png");

    // The highlighted row again: nothing.
    mouse.click ({ 40, 12 }, &rig.row (2));
    EXPECT_EQ (rig.log.calls.size(), 1u);

    // Pressed on a row, released on another or outside: nothing.
    mouse.press ({ 40, 12 }, &rig.row (0));
    EXPECT_TRUE (rig.row (0).isPressed());
    mouse.drag ({ 40, 40 }, &rig.row (0));
    // The release follows a drag off the row, so it is not a click and the selection stays on row
    // 2.
    mouse.release ({ 40, 40 }, &rig.row (0));
    EXPECT_FALSE (rig.row (0).isPressed());
    EXPECT_EQ (rig.log.calls.size(), 1u);
    EXPECT_TRUE (rig.row (2).isSelected());
}

TEST (PMList, TheDeleteIconReportsItsRowAndLeavesTheSelection)
{
    ListRig rig (4);
    // Selects by index value: 100 is row 0.
    rig.list.setSelectedIndex (100);
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);

    auto& icon = rig.row (3).getOptionButton();
    mouse.press (gui::centreOf (icon), &icon);
    testassets::writeShot (gui::snapshot (rig.root), "pm_list_icon_pressed.png");
    mouse.release (gui::centreOf (icon), &icon);
    EXPECT_EQ (rig.log.calls, (std::vector<std::string> { "option 1 103" }));
    // The icon reports row 3's index, 103, but the selection stays on row 0.
    EXPECT_TRUE (rig.row (0).isSelected());
    EXPECT_FALSE (rig.row (3).isSelected());
}

TEST (PMList, SetSelectedIndexHighlightsEveryRowOfThatIndexOnly)
{
    ListRig rig;
    rig.list.addItem ("A", 5, false, true);
    rig.list.addItem ("B", 7, false, false);
    rig.list.addItem ("C", 7, false, false);
    // Every row whose index is 7 is selected, so duplicates light up together. -1 matches none and
    // clears them all.
    rig.list.setSelectedIndex (7);
    EXPECT_FALSE (rig.row (0).isSelected());
    EXPECT_TRUE (rig.row (1).isSelected());
    EXPECT_TRUE (rig.row (2).isSelected());
    rig.list.setSelectedIndex (-1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (rig.row (i).isSelected());

    rig.list.clear();
    EXPECT_EQ (rig.list.getNumItems(), 0);
    // clear also removes the rows as child components.
    EXPECT_EQ (rig.list.getNumChildComponents(), 0);
}

TEST (PMList, APressThatScrolledTheListTwoPixelsDoesNotSelect)
{
    // Scrolling by 0 or 1 pixel between press and release still selects; 2 or more cancels the
    // selection.
    const struct { int scrolledBy; bool selects; } cases[] = { { 0, true }, { 1, true }, { 2, false }, { 6, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scrolledBy);
        // 10 rows x 24 = 240 in 234 visible leaves 6 pixels of scroll.
        ListRig rig (10);   // 240 high in a 234 visible area: 6 pixels to scroll
        gui::TestWindow window (rig.root);
        gui::MouseDriver mouse (window);

        // y = 10 (viewport top) + 72 (three rows) + 12 = 94, the middle of row 3 at scroll 0.
        const juce::Point<float> at (40.0f, 10.0f + 3 * 24 + 12.0f);   // row 3, in the window
        mouse.press (at, &rig.root);
        rig.scroll.setViewPosition (0, c.scrolledBy);
        mouse.release (at, &rig.root);
        EXPECT_EQ (rig.row (3).isSelected(), c.selects);
        EXPECT_EQ (rig.log.calls.size(), c.selects ? 1u : 0u);
    }
}

TEST (PMList, TheWheelDuringAPressScrollsWithoutSelecting)
{
    ListRig rig (20);
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);

    const juce::Point<float> at (40.0f, 100.0f);
    mouse.press (at, &rig.root);
    // A downward wheel of -0.5 moves the view at least 2 pixels, so the release does not select.
    mouse.wheel (at, -0.5f, &rig.root);
    EXPECT_GE (rig.scroll.getViewPositionY(), 2);
    mouse.release (at, &rig.root);
    EXPECT_TRUE (rig.log.calls.empty());
    for (int i = 0; i < rig.list.getNumItems(); ++i)
        EXPECT_FALSE (rig.row (i).isSelected());
}

TEST (PMList, AClickThatReListsTheListLeavesNoDanglingRow)
{
    ListRig rig (3);
    // Replaces every row from inside the click callback, destroying the row being clicked.
    rig.log.onClick = [&rig] {
        rig.list.clear();
        rig.list.addItem ("Fresh", 0, true, true);
        rig.list.resized();
    };
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);
    mouse.click ({ 40, 12 }, &rig.row (1));
    EXPECT_EQ (rig.log.calls, (std::vector<std::string> { "click 1 101" }));
    EXPECT_EQ (rig.list.getNumItems(), 1);
    // Delivers any queued work after the relist, so work aimed at the old row would run now.
    gui::pumpMessages (20);
}

//==============================================================================
TEST (PMScrollableList, ListHeightIsItsRowsButNeverLessThanTheVisibleAreaMinusFive)
{
    // Height = max(rows x 24, visible - 5). For 10 rows, max(240, 229) = 240, with 6 pixels of
    // range. For 9 rows, 216 gives 229, and there is no range because 229 < 234. For 20 rows in
    // 76, 480 - 76 = 404. For 2 rows in 76, max(48, 71) = 71.
    const struct { int rows, visible, height, scrollRange; } cases[] = {
        { 10, 234, 240, 6 },
        { 9, 234, 229, 0 },
        { 3, 234, 229, 0 },
        { 0, 234, 229, 0 },
        { 20, 76, 480, 404 },   // the compact browser
        { 2, 76, 71, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rows) + " rows in " + juce::String (c.visible));
        ListRig rig (c.rows, c.visible);
        EXPECT_EQ (rig.list.getBounds(), juce::Rectangle<int> (0, 0, 140, c.height));
        // Asks for far past the end, so the position clamps to the largest scroll offset.
        rig.scroll.setViewPosition (0, 1000);
        EXPECT_EQ (rig.scroll.getViewPositionY(), c.scrollRange);
        EXPECT_EQ (rig.scroll.getVerticalScrollBar().isVisible(), c.scrollRange > 0);
        EXPECT_FALSE (rig.scroll.getHorizontalScrollBar().isVisible());
    }
}

TEST (PMScrollableList, KeepsThePositionOnlyWhenAskedAndAnyResizeGoesToTheTop)
{
    ListRig rig (20);
    rig.scroll.setViewPosition (0, 100);
    // Passing true keeps the position, and false returns to the top.
    rig.scroll.updateListSize (true);
    EXPECT_EQ (rig.scroll.getViewPositionY(), 100);
    rig.scroll.updateListSize (false);
    EXPECT_EQ (rig.scroll.getViewPositionY(), 0);

    rig.scroll.setViewPosition (0, 100);
    // Resizing the viewport goes to the top but leaves the list's 480 rows-based height unchanged.
    rig.scroll.setSize (148, 200);
    EXPECT_EQ (rig.scroll.getViewPositionY(), 0);
    EXPECT_EQ (rig.list.getHeight(), 480);

    // A list that shrank keeps as much of the position as it still has.
    rig.scroll.setViewPosition (0, 200);
    rig.list.clear();
    for (int i = 0; i < 10; ++i)
        rig.list.addItem ("Row", i, false, false);
    rig.scroll.updateListSize (true);
    EXPECT_EQ (rig.list.getHeight(), 240);
    // 10 rows give 240 in 200 visible, so the requested 200 clamps to 240 - 200 = 40.
    EXPECT_EQ (rig.scroll.getViewPositionY(), 40);   // 240 high in 200 visible
}

TEST (PMScrollableList, NeverScrollsSideways)
{
    ListRig rig (20);
    gui::TestWindow window (rig.root);
    gui::MouseDriver mouse (window);
    // A purely horizontal wheel leaves x at 0.
    mouse.wheel ({ 40, 100 }, 0.0f, &rig.root, -1.0f);
    EXPECT_EQ (rig.scroll.getViewPositionX(), 0);
    // 148 - 4 = 144, the width left beside the 4-pixel bar.
    EXPECT_EQ (rig.scroll.getMaximumVisibleWidth(), 144);   // the 4-pixel bar beside the list
}

TEST (PMScrollableList, ThinBarDrawsItsTrackAndThumb)
{
    ListRig rig (20);
    auto& bar = rig.scroll.getVerticalScrollBar();
    EXPECT_EQ (bar.getWidth(), 4);
    EXPECT_EQ (bar.findColour (juce::ScrollBar::backgroundColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (bar.findColour (juce::ScrollBar::trackColourId).getARGB(), 0xff4e4e4eu);
    EXPECT_EQ (bar.findColour (juce::ScrollBar::thumbColourId).getARGB(), 0xffccccccu);

    // 234 of 480 pixels visible: a thumb about half the track at the top.
    const auto shot = gui::snapshot (bar);
    // Counts the two middle columns (x 1 to 2), so each row counts twice and is halved.
    const int thumb = countColour (shot, { 1, 0, 2, shot.getHeight() }, juce::Colour (0xffcccccc)) / 2;
    const int track = countColour (shot, { 1, 0, 2, shot.getHeight() }, juce::Colour (0xff4e4e4e)) / 2;
    // The thumb is about 234 x 234 / 480 = 114 pixels, less 2.
    EXPECT_NEAR (thumb, 234 * 234 / 480 - 2, 4);
    EXPECT_NEAR (track, 234 - 2 - thumb, 4);
    EXPECT_EQ (shot.getPixelAt (2, 5).getARGB(), 0xffccccccu);
    EXPECT_EQ (shot.getPixelAt (2, 200).getARGB(), 0xff4e4e4eu);

    rig.list.setSelectedIndex (103);
    // Sets up the scrolled, selected state for the screenshot only.
    rig.scroll.setViewPosition (0, 60);
    testassets::writeShot (gui::snapshot (rig.root), "pm_list_scrolled.png");
}
} // namespace
