// The page tabs in real windows, inside a stand-in for the editor that calls
// them as the editor base does: addTab per page, select (0), then setExpanded
// and layout (16, 6) at every resize.
#include "GuiTestRig.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaTabs.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const juce::Colour activeFace (0xff20c020), defaultFace (0xffc02020), downFace (0xff2020c0);

// Records the clicks that reach it; a control on a page.
struct Control : juce::Component
{
    // Mouse-downs delivered to this control; tests read it before and after a click and compare,
    // so only the change matters.
    int presses = 0;
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
};

// One page of the editor; all three pages fill the same content area, so their controls overlap,
// and only a visible page can take the press.
struct Page : juce::Component
{
    Control control;
    Page()
    {
        addAndMakeVisible (control);
        control.setBounds (200, 100, 40, 40);   // the same spot on every page
    }
};

// The editor: a content area that hosts the tab bar and the pages, laid out
// wide (every page) above 1000 pixels and compact (one page) otherwise.
struct EditorStandIn : juce::Component
{
    // The page host: tabBar.pageHost points here, so the tab bar, every page and contentControl
    // all share this parent.
    juce::Component content;
    TavlaTabs tabBar;
    // The pages belong to the editor, not to the tab bar; addTab only reparents them into the page
    // host, and the bar's destructor leaves them there.
    Page pages[3];
    Control contentControl;   // a press on an empty spot of a page reaches what lies under it
    // Counts resized() calls; a tab switch must cause exactly one more, and a click on the tab
    // already shown must cause none.
    int layouts = 0;

    // With an archive, each tab's three pictures are loaded as base plus _active, _default and
    // _mousedown; without one they are solid pictures of pictureSize in the three test colours,
    // and the 200 by 40 default gives 100 by 20 buttons.
    explicit EditorStandIn (MKAssetArchive* archive = nullptr, juce::Point<int> pictureSize = { 200, 40 })
    {
        addAndMakeVisible (content);
        // Added first and sized 2000 by 1000, so it lies beneath the pages and the bar and covers
        // the content in both layouts.
        content.addAndMakeVisible (contentControl);
        contentControl.setBounds (0, 0, 2000, 1000);
        // Set before any addTab, because addTab places each page into the page host.
        tabBar.pageHost = &content;
        const char* bases[] = { "tovimbra/tabbar_carrier", "tovimbra/tabbar_mod", "tovimbra/tabbar_fx-master" };
        for (int i = 0; i < 3; ++i)
        {
            if (archive != nullptr)
                tabBar.addTab (loadImage (*archive, juce::String (bases[i]) + "_active.png"),
                               loadImage (*archive, juce::String (bases[i]) + "_default.png"),
                               loadImage (*archive, juce::String (bases[i]) + "_mousedown.png"), pages[i]);
            else
                tabBar.addTab (solidImage (pictureSize.x, pictureSize.y, activeFace),
                               solidImage (pictureSize.x, pictureSize.y, defaultFace),
                               solidImage (pictureSize.x, pictureSize.y, downFace), pages[i]);
        }
        // Selecting before anything is shown leaves page 0 as the only visible page from the
        // start.
        tabBar.select (0);
        // Added last so the bar sits on top of the pages and contentControl.
        content.addAndMakeVisible (tabBar);
    }

    void resized() override
    {
        ++layouts;
        // At 1024 wide this is wide: content 1024 by 335, bar hidden and every page shown; at 570
        // it is compact: content 570 by 177 with one page.
        const bool wide = getWidth() > 1000;
        // The expanded state is set before the content is resized and before layout, in the same
        // order the editor base uses.
        tabBar.setExpanded (wide);
        content.setBounds (0, 0, wide ? 1024 : 570, wide ? 335 : 177);
        // Positions the bar at (16, 6) in the content; with 100-pixel buttons and 5-pixel gaps it
        // is 3 × 100 + 2 × 5 = 310 wide.
        tabBar.layout (16, 6);
    }

    std::vector<bool> visiblePages() const
    {
        return { pages[0].isVisible(), pages[1].isVisible(), pages[2].isVisible() };
    }
    // The button is owned by the bar's tab entry; i must be below numTabs.
    MKRadioButtons::RadioButton& button (int i) { return *tabBar.tabs[i].button; }
};

juce::Colour faceOf (juce::Component& c)
{
    // Takes the middle pixel of a rendered image, where a solid test picture shows its colour
    // unmixed with any edge.
    return gui::snapshot (c).getPixelAt (c.getWidth() / 2, c.getHeight() / 2);
}

//==============================================================================
TEST (Tabs, ButtonsSideBySideFivePixelsApart)
{
    EditorStandIn editor;   // 200-pixel pictures: buttons 100 by 20
    editor.setSize (570, 177);
    EXPECT_EQ (editor.tabBar.getBounds(), juce::Rectangle<int> (16, 6, 310, 20));
    EXPECT_EQ (editor.button (0).getBounds(), juce::Rectangle<int> (0, 0, 100, 20));
    EXPECT_EQ (editor.button (1).getBounds(), juce::Rectangle<int> (105, 0, 100, 20));
    EXPECT_EQ (editor.button (2).getBounds(), juce::Rectangle<int> (210, 0, 100, 20));
    EXPECT_EQ (editor.tabBar.numTabs, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (editor.button (i).index, i);
        EXPECT_EQ (editor.button (i).delegate, &editor.tabBar);
        EXPECT_EQ (editor.pages[i].getParentComponent(), &editor.content);
    }
}

TEST (Tabs, SelectShowsOnePageAndExpandedShowsThemAll)
{
    EditorStandIn editor;
    editor.setSize (570, 177);
    // The select (0) in the constructor has already hidden pages 1 and 2.
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { true, false, false }));

    editor.tabBar.select (1);
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { false, true, false }));
    EXPECT_FALSE (editor.button (0).active);
    EXPECT_TRUE (editor.button (1).active);
    EXPECT_EQ (editor.tabBar.selectedTab, 1);

    // Expanding hides the bar and shows every page but keeps selectedTab, so collapsing brings
    // back page 1 alone.
    editor.tabBar.setExpanded (true);
    EXPECT_FALSE (editor.tabBar.isVisible());
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { true, true, true }));
    EXPECT_TRUE (editor.button (1).active);   // the marks stay as they were

    editor.tabBar.setExpanded (false);
    EXPECT_TRUE (editor.tabBar.isVisible());
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { false, true, false }));
}

TEST (Tabs, WideEditorShowsEveryPageCompactOneAndTheTabsSwitchIt)
{
    EditorStandIn editor;
    editor.setSize (1024, 335);
    // A window is needed for isShowing to mean anything and for the mouse driver to reach the
    // components.
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);
    // In the wide layout the bar is hidden, so it is not showing even inside a window.
    EXPECT_FALSE (editor.tabBar.isShowing());
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { true, true, true }));

    editor.setSize (570, 177);
    EXPECT_TRUE (editor.tabBar.isShowing());
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { true, false, false }));
    EXPECT_EQ (faceOf (editor.button (0)), activeFace);
    EXPECT_EQ (faceOf (editor.button (2)), defaultFace);

    for (int tab : { 2, 1, 0 })
    {
        const int layoutsBefore = editor.layouts;
        // Press and release are sent apart so the mouse-down picture can be checked while the
        // button is held.
        mouse.press (gui::centreOf (editor.button (tab)), &editor.button (tab));
        EXPECT_EQ (faceOf (editor.button (tab)), downFace);
        mouse.release (gui::centreOf (editor.button (tab)), &editor.button (tab));

        std::vector<bool> expected (3, false);
        expected[(size_t) tab] = true;
        EXPECT_EQ (editor.visiblePages(), expected) << "tab " << tab;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (faceOf (editor.button (i)), i == tab ? activeFace : defaultFace) << "tab " << tab << " button " << i;
        // The editor lays itself out again for the new page.
        EXPECT_EQ (editor.layouts, layoutsBefore + 1);

        // The press at the shared spot reaches the control of the shown page only.
        int presses[3] = { editor.pages[0].control.presses, editor.pages[1].control.presses, editor.pages[2].control.presses };
        // (220, 120) in content coordinates falls inside each page's control at (200, 100, 40,
        // 40), because each page fills the content from its origin.
        mouse.click ({ 220, 120 }, &editor.content);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (editor.pages[i].control.presses - presses[i], i == tab ? 1 : 0) << "tab " << tab;
    }

    // A click on the tab already shown changes nothing.
    const int layoutsBefore = editor.layouts;
    // Button 0 was the last tab pressed in the loop, so its page is already shown.
    mouse.click (gui::centreOf (editor.button (0)), &editor.button (0));
    EXPECT_EQ (editor.layouts, layoutsBefore);
}

TEST (Tabs, PagesLetPressesOnEmptySpotsThrough)
{
    EditorStandIn editor;
    editor.setSize (570, 177);
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);
    // (50, 120) is inside page 0 but outside its control, so contentControl, which lies beneath,
    // should receive the press.
    mouse.click ({ 50, 120 }, &editor.content);   // on page 0, away from its control
    EXPECT_EQ (editor.contentControl.presses, 1);
    bool onPage = true, onChildren = false;
    // The flags start opposite to the expected values, so the checks prove the call wrote both.
    editor.pages[0].getInterceptsMouseClicks (onPage, onChildren);
    EXPECT_FALSE (onPage);
    EXPECT_TRUE (onChildren);
}

TEST (Tabs, PagesFillThePageHostInEachLayout)
{
    EditorStandIn editor;
    // Two wide and two compact sizes: the content takes the fixed size of its mode, whatever the
    // exact editor size.
    for (auto size : { juce::Point<int> (1024, 335), juce::Point<int> (570, 177), juce::Point<int> (1100, 400),
                       juce::Point<int> (600, 200) })
    {
        editor.setSize (size.x, size.y);
        for (auto& page : editor.pages)
            EXPECT_EQ (page.getBounds(), editor.content.getLocalBounds()) << size.toString();
        EXPECT_EQ (editor.tabBar.getBounds(), juce::Rectangle<int> (16, 6, 310, 20));
    }
}

TEST (Tabs, PressReleasedOffATabSwitchesNothing)
{
    EditorStandIn editor;
    editor.setSize (570, 177);
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);

    mouse.press (gui::centreOf (editor.button (1)), &editor.button (1));
    // The pointer is dragged off every button onto the content before release.
    mouse.drag ({ 300, 150 }, &editor.content);
    mouse.release ({ 300, 150 }, &editor.content);
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { true, false, false }));
    EXPECT_FALSE (editor.button (1).pressed);
    EXPECT_EQ (faceOf (editor.button (1)), defaultFace);
}

TEST (Tabs, BarDeletesItsButtonsButNeverItsPages)
{
    juce::Component host;
    host.setSize (570, 177);
    // The pages are declared outside the bar's scope, so they outlive it.
    Page pages[2];
    juce::Component::SafePointer<juce::Component> firstButton;
    {
        TavlaTabs tabBar;
        tabBar.pageHost = &host;
        for (auto& page : pages)
            tabBar.addTab ({}, {}, {}, page);
        // The SafePointer turns null once the button is deleted, which is what the check after the
        // scope relies on.
        firstButton = tabBar.tabs[0].button.get();
        // No select call was made, so every page stays hidden.
        EXPECT_FALSE (pages[0].isVisible());   // joins the host hidden
        EXPECT_EQ (pages[1].getParentComponent(), &host);
    }
    // After the bar is destroyed its button is gone, but both pages are still children of the
    // host.
    EXPECT_EQ (firstButton.getComponent(), nullptr);
    EXPECT_EQ (pages[0].getParentComponent(), &host);
    EXPECT_EQ (host.getNumChildComponents(), 2);
}

TEST (Tabs, WithoutPicturesTheTabsStillShowTheirLettersAndSwitch)
{
    // An empty archive: each loadImage finds nothing, yet the bar still lays out, 250 wide instead
    // of 310, and clicks still switch pages.
    MKAssetArchive missing;
    EditorStandIn editor (&missing);
    editor.setSize (570, 177);
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);
    EXPECT_EQ (editor.tabBar.getBounds(), juce::Rectangle<int> (16, 6, 250, 20));

    mouse.click (gui::centreOf (editor.button (2)), &editor.button (2));
    EXPECT_EQ (editor.visiblePages(), (std::vector<bool> { false, false, true }));
}
}
