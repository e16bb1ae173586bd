// The popup panel and the note picker in real windows: opening over the host,
// picking a length in one gesture, closing only from outside, the panel kept
// inside its host, the frame cut in halves and the faces of the closed button.
#include "GuiTestRig.h"
#include "RecordingParameterModel.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/TavlaPopupList.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

namespace
{
constexpr int lengthIndex = TavlaPopupList::delayLengthIndex;

// Records the presses that reach it: another control on the page.
struct Control : juce::Component
{
    int presses = 0;
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
};

// The editor's content area with the effects page, the picker's closed button
// on it and another control beside it, laid out wide or compact.
struct PickerFixture
{
    RecordingParameterModel model;
    WidgetSheet content;
    juce::Component page;
    Control knob;
    TavlaPopupList picker;

    explicit PickerFixture (MKAssetArchive& archive = testassets::generatedArchive(), float initialLength = 0.0f)
    {
        model.values[lengthIndex] = initialLength;
        content.addAndMakeVisible (page);
        page.setInterceptsMouseClicks (false, true);
        picker.setup (content, &model, archive);
        page.addAndMakeVisible (picker.button);
        page.addAndMakeVisible (knob);
        layoutWide();
        MKParameterComponent::refreshAll (content);   // the editor's first refresh
    }

    // The two layouts of the editor, as its layout hooks place the picker.
    struct Layout
    {
        int width, height;
        juce::Rectangle<int> knob;
        juce::Point<int> button;
        bool vertical;
        int gridCount;
    };
    static inline const Layout wide { 1024, 335, { 700, 200, 40, 40 }, { 821, 58 }, true, 3 };
    static inline const Layout compact { 570, 177, { 112, 101, 40, 40 }, { 76, 113 }, false, 1 };

    void layoutAs (const Layout& l)
    {
        content.setSize (l.width, l.height);
        page.setBounds (content.getLocalBounds());
        knob.setBounds (l.knob);
        picker.button.setBounds (l.button.x, l.button.y, 20, 20);
        picker.choices.vertical = l.vertical;
        picker.choices.horizontalGap = 5;
        picker.choices.verticalGap = 25;
        picker.choices.gridCount = l.gridCount;
        picker.layout();
        content.renderBackground();
    }
    void layoutWide() { layoutAs (wide); }
    void layoutCompact() { layoutAs (compact); }

    MKRadioButtons::RadioButton& choice (int k) { return picker.choices.slots[k].button; }

    int markedChoice()
    {
        for (int k = 0; k < picker.choices.numButtons; ++k)
            if (picker.choices.slots[k].button.active)
                return k;
        return -1;
    }

    // The plate and the panel are the host's two topmost children.
    bool openOverHost()
    {
        const int n = content.getNumChildComponents();
        return picker.isOpen() && n >= 2 && content.getChildComponent (n - 2) == &picker.plate
            && content.getChildComponent (n - 1) == &picker && picker.plate.getBounds() == content.getLocalBounds()
            && picker.isVisible() && picker.plate.isVisible();
    }
};

// The same, shown in a window with a pointer.
struct PickerInWindow : PickerFixture
{
    using PickerFixture::PickerFixture;
    gui::TestWindow window { content };
    gui::MouseDriver mouse { window };
    MKButton& face = picker.button.button;

    void clickFace() { mouse.click (gui::centreOf (face), &face); }
};

// What the closed button should show: the picture at half its size, centred.
juce::Image expectedFace (const MKButton& button, const juce::Image& picture, float opacity = 1.0f)
{
    MKButton reference;
    reference.setSize (button.getWidth(), button.getHeight());
    reference.setImages (picture, (float) picture.getWidth() * 0.5f, (float) picture.getHeight() * 0.5f, nullptr, {});
    auto image = gui::snapshot (reference);
    if (opacity < 1.0f)
        image.multiplyAllAlphas (opacity);
    return image;
}

//==============================================================================
TEST (PopupView, FrameIsCutInHalvesAndPaintedAroundThePanel)
{
    // A 40 x 40 frame: quadrants in four colours, the 2-pixel strips the edges
    // are stretched from in four others, and the centre pixel (20, 20).
    const juce::Colour tl (0xffff0000), tr (0xff00ff00), bl (0xff0000ff), br (0xffffff00),
                       top (0xffff00ff), bottom (0xff00ffff), left (0xffff8000), right (0xff8000ff), centre (0xff303030);
    juce::Image source (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (source);
        g.setColour (tl); g.fillRect (0, 0, 20, 20);
        g.setColour (tr); g.fillRect (20, 0, 20, 20);
        g.setColour (bl); g.fillRect (0, 20, 20, 20);
        g.setColour (br); g.fillRect (20, 20, 20, 20);
        g.setColour (top); g.fillRect (19, 0, 2, 20);
        g.setColour (bottom); g.fillRect (19, 20, 2, 20);
        g.setColour (left); g.fillRect (0, 18, 20, 2);
        g.setColour (right); g.fillRect (20, 19, 20, 2);
    }
    source.setPixelAt (20, 20, centre);

    juce::Component host;
    host.setSize (300, 200);
    MKPopupView popup;
    popup.setup (host, source, juce::Colour (0x00000000), juce::Colour (0xff202020));
    EXPECT_TRUE (popup.hasFrame);
    EXPECT_EQ (popup.cornerSize, 10.0f);
    EXPECT_EQ (popup.panelColour, centre);
    EXPECT_EQ (popup.frame.topLeft.getBounds(), juce::Rectangle<int> (0, 0, 20, 20));
    EXPECT_EQ (popup.frame.leftEdge.getBounds(), juce::Rectangle<int> (0, 0, 20, 2));

    popup.setBounds (0, 0, 200, 100);
    const auto shot = gui::snapshot (popup);
    struct Probe { int x, y; juce::Colour colour; const char* where; };
    for (auto p : { Probe { 3, 3, tl, "top-left" }, Probe { 196, 3, tr, "top-right" }, Probe { 3, 96, bl, "bottom-left" },
                    Probe { 196, 96, br, "bottom-right" }, Probe { 100, 3, top, "top edge" }, Probe { 100, 96, bottom, "bottom edge" },
                    Probe { 3, 50, left, "left edge" }, Probe { 196, 50, right, "right edge" },
                    Probe { 11, 11, centre, "centre" }, Probe { 100, 50, centre, "centre" }, Probe { 188, 88, centre, "centre" } })
        EXPECT_TRUE (nearColour (shot.getPixelAt (p.x, p.y), p.colour, 3)) << p.where << " " << shot.getPixelAt (p.x, p.y).toString();
}

TEST (PopupView, WithoutAFrameThePanelIsOneColour)
{
    juce::Component host;
    host.setSize (300, 200);
    MKPopupView popup;
    popup.setup (host, {}, juce::Colour (0x7f000000), juce::Colour (0xff202020));
    EXPECT_FALSE (popup.hasFrame);
    popup.setBounds (10, 10, 60, 40);
    const auto shot = gui::snapshot (popup);
    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (30, 20), juce::Point<int> (59, 39) })
        EXPECT_TRUE (nearColour (shot.getPixelAt (p.x, p.y), juce::Colour (0xff202020)));
    EXPECT_EQ (popup.plate.colour, juce::Colour (0x7f000000));
}

TEST (PopupView, OpenAddsPlateAndPanelOnTopAndClosingRemovesBoth)
{
    juce::Component host;
    host.setSize (300, 200);
    juce::Component other;
    host.addAndMakeVisible (other);
    MKPopupView popup;
    popup.setup (host, {}, juce::Colour (0x7f000000), juce::Colour (0xff202020));
    popup.setBounds (50, 50, 60, 40);

    popup.close();   // not open: nothing happens
    EXPECT_EQ (host.getNumChildComponents(), 1);

    for (int round = 0; round < 2; ++round)
    {
        popup.open();
        popup.open();   // a second open keeps one plate and one panel on top
        ASSERT_EQ (host.getNumChildComponents(), 3);
        EXPECT_EQ (host.getChildComponent (1), &popup.plate);
        EXPECT_EQ (host.getChildComponent (2), &popup);
        EXPECT_EQ (popup.plate.getBounds(), host.getLocalBounds());
        popup.plateClicked();
        EXPECT_EQ (host.getNumChildComponents(), 1);
        EXPECT_FALSE (popup.isOpen());
    }
}

TEST (PopupView, DeletedWhileOpenLeavesNothingInTheHost)
{
    juce::Component host;
    host.setSize (300, 200);
    auto popup = std::make_unique<MKPopupView>();
    popup->setup (host, {}, juce::Colour (0x7f000000), juce::Colour (0xff202020));
    popup->setBounds (50, 50, 60, 40);
    popup->open();
    popup.reset();
    EXPECT_EQ (host.getNumChildComponents(), 0);

    // And a host that goes first leaves a popup that can still be deleted.
    auto host2 = std::make_unique<juce::Component>();
    host2->setSize (100, 100);
    MKPopupView popup2;
    popup2.setup (*host2, {}, juce::Colour (0x7f000000), juce::Colour (0xff202020));
    popup2.setBounds (0, 0, 50, 50);
    popup2.open();
    host2.reset();
    EXPECT_FALSE (popup2.isOpen());
}

//==============================================================================
TEST (NotePicker, SetupLoadsTheSixLengthsAndBindsTheDelayLength)
{
    PickerFixture f;
    const char* captions[] = { "1/2", "1/4.", "1/4", "1/8.", "1/8", "1/16" };
    ASSERT_EQ (f.picker.choices.numButtons, 6);
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_EQ (f.picker.captions[k], captions[k]);
        EXPECT_TRUE (f.picker.offImages[k].isValid()) << k;
        EXPECT_TRUE (f.picker.onImages[k].isValid()) << k;
        EXPECT_TRUE (f.picker.mouseDownImages[k].isValid()) << k;
        EXPECT_EQ (f.choice (k).label, captions[k]);
        EXPECT_TRUE (f.choice (k).activeImage == f.picker.onImages[k]);
        EXPECT_TRUE (f.choice (k).defaultImage == f.picker.offImages[k]);
    }
    EXPECT_TRUE (f.picker.arrowImage.isValid());
    EXPECT_TRUE (f.picker.hasFrame);
    EXPECT_EQ (f.picker.plate.colour, juce::Colour (0x00000000));
    EXPECT_EQ (f.picker.background.fillColour, 0x00000000u);
    EXPECT_EQ (f.picker.button.getParameterIndex(), lengthIndex);
    EXPECT_EQ (f.picker.choices.getParameterIndex(), lengthIndex);
    EXPECT_EQ (f.picker.choices.mode, 2);
    EXPECT_EQ (f.picker.choices.getParentComponent(), &f.picker);
    EXPECT_FALSE (f.picker.isOpen());
    EXPECT_EQ (f.markedChoice(), 0);   // refreshSelection marks the length of 0
    EXPECT_TRUE (f.model.calls.empty());
}

// The panel's own geometry: its group of lengths at (15, 13), 20-pixel
// buttons 5 apart with 25 between rows for the captions, the panel the group
// and its margins, at (x + 23, y - 8) of its button. A second layout
// rebuilds the first.
TEST (NotePicker, LayoutPlacesTheGroupInThePanelAndThePanelBesideTheButton)
{
    struct Grid
    {
        const char* what;
        bool wide;
        juce::Rectangle<int> group, panel;
        juce::Point<int> choice[6];
    };
    const Grid grids[] = {
        { "three by two, beside (821, 58)", true, { 15, 13, 70, 90 }, { 821 + 23, 58 - 8, 100, 110 },
          { { 0, 0 }, { 25, 0 }, { 50, 0 }, { 0, 45 }, { 25, 45 }, { 50, 45 } } },
        { "one row of six, beside (76, 113)", false, { 15, 13, 145, 45 }, { 76 + 23, 113 - 8, 175, 65 },
          { { 0, 0 }, { 25, 0 }, { 50, 0 }, { 75, 0 }, { 100, 0 }, { 125, 0 } } },
    };
    PickerFixture f;
    for (const int round : { 0, 1, 0 })
    {
        const auto& g = grids[round];
        SCOPED_TRACE (g.what);
        if (g.wide)
            f.layoutWide();
        else
            f.layoutCompact();
        EXPECT_EQ (f.picker.choices.getBounds(), g.group);
        EXPECT_EQ (f.picker.getBounds(), g.panel);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ (f.choice (k).getBounds(), juce::Rectangle<int> (20, 20).withPosition (g.choice[k])) << "length " << k;
    }
}

TEST (NotePicker, PanelNeverLiesOutsideItsHost)
{
    struct Case { juce::Rectangle<int> host; juce::Point<int> buttonAt; juce::Point<int> panelAt; };
    for (auto c : { Case { { 1024, 335 }, { 1000, 300 }, { 924, 225 } },    // past the right and bottom edges
                    Case { { 1024, 335 }, { 821, 2 }, { 844, 0 } },         // above the top edge
                    Case { { 570, 177 }, { 500, 150 }, { 470, 67 } },
                    Case { { 80, 60 }, { 10, 10 }, { 0, 0 } },              // a host smaller than the panel
                    Case { { 1024, 335 }, { 100, 100 }, { 123, 92 } } })    // inside already: unchanged
    {
        PickerFixture f;
        f.content.setSize (c.host.getWidth(), c.host.getHeight());
        f.page.setBounds (f.content.getLocalBounds());
        f.picker.button.setBounds (c.buttonAt.x, c.buttonAt.y, 20, 20);
        f.picker.layout();
        EXPECT_EQ (f.picker.getPosition(), c.panelAt) << c.buttonAt.toString();
        EXPECT_EQ (f.picker.getBounds().getWidth(), 100);
        f.picker.open();
        EXPECT_EQ (f.picker.getPosition(), c.panelAt);
        f.picker.close();
    }

    // A host that shrank after the layout: the panel is moved in when it opens.
    PickerFixture f;
    f.content.setSize (600, 120);
    f.picker.open();
    EXPECT_EQ (f.picker.getBounds(), juce::Rectangle<int> (500, 10, 100, 110));
}

TEST (NotePicker, PanelFollowsTheButtonOnAPageOffsetInTheHost)
{
    PickerFixture f;
    f.page.setBounds (0, 30, 1024, 305);
    f.picker.layout();
    EXPECT_EQ (f.picker.getPosition(), juce::Point<int> (844, 80));
}

TEST (NotePicker, ClosedButtonAndPanelShowTheParameterValue)
{
    struct Case { float value; int closedChoice, marked; };
    for (auto c : { Case { 0.7f, 4, 3 }, Case { 0.5f, 3, 2 }, Case { 1.0f, 5, 5 }, Case { 0.19f, 1, 0 },
                    Case { 0.2f, 1, 1 }, Case { 0.6f, 3, 3 }, Case { 0.8f, 4, 4 } })
    {
        PickerFixture f;
        f.model.values[lengthIndex] = c.value;
        MKParameterComponent::refreshAll (f.content);   // closed: reaches the button only
        auto& face = f.picker.button.button;
        EXPECT_TRUE (face.normalImage == f.picker.offImages[c.closedChoice]) << c.value;
        EXPECT_TRUE (face.pressedImage == f.picker.mouseDownImages[c.closedChoice]) << c.value;
        EXPECT_EQ (face.displayWidth, 20.0f);
        EXPECT_TRUE (gui::sameImage (gui::snapshot (face), expectedFace (face, f.picker.offImages[c.closedChoice]))) << c.value;

        f.picker.open();
        MKParameterComponent::refreshAll (f.content);   // open: the panel is in the host's tree
        EXPECT_EQ (f.markedChoice(), c.marked) << c.value;
        EXPECT_TRUE (f.model.calls.empty());
    }
}

// One rule for both faces: the closed button and the panel show one length.
TEST (NotePicker, ChoiceRuleGivesBothFacesOneLength)
{
    struct Case { float value; int choice; };
    for (auto c : { Case { 0.7f, 4 }, Case { 0.5f, 3 }, Case { 0.09f, 0 }, Case { 1.0f, 5 } })
    {
        PickerFixture f;
        f.model.values[lengthIndex] = c.value;
        MKParameterComponent::refreshAll (f.content);
        f.picker.setChoiceRule ([] (float v) { return (int) std::round (5.0f * v); });
        EXPECT_TRUE (f.picker.button.button.normalImage == f.picker.offImages[c.choice]) << c.value;
        EXPECT_EQ (f.markedChoice(), c.choice) << c.value;   // marked at once, open or not
        f.picker.open();
        MKParameterComponent::refreshAll (f.content);
        EXPECT_EQ (f.markedChoice(), c.choice) << c.value;
        EXPECT_TRUE (f.model.calls.empty());
    }
}

TEST (NotePicker, ClickOpensThePanelPickingWritesInOneGestureOnlyOutsideCloses)
{
    PickerInWindow f;
    auto& mouse = f.mouse;
    auto& face = f.face;

    mouse.press (gui::centreOf (face), &face);
    EXPECT_TRUE (gui::sameImage (gui::snapshot (face), expectedFace (face, f.picker.mouseDownImages[0])));
    mouse.release (gui::centreOf (face), &face);
    ASSERT_TRUE (f.openOverHost());
    EXPECT_TRUE (f.model.calls.empty());

    // Each pick is one gesture writing k/5; the panel stays open.
    for (int k : { 5, 3, 1 })
    {
        f.model.calls.clear();
        mouse.click (gui::centreOf (f.choice (k)), &f.choice (k));
        EXPECT_EQ (f.model.edits(), oneGesture (lengthIndex, (float) k / 5.0f)) << k;
        EXPECT_TRUE (f.openOverHost()) << k;
        EXPECT_EQ (f.markedChoice(), k);
        MKParameterComponent::refreshAll (f.content);   // the closed button follows at the next refresh
        EXPECT_TRUE (face.normalImage == f.picker.offImages[k]) << k;
    }

    // Presses inside the panel but off the buttons keep it open.
    f.model.calls.clear();
    mouse.click ({ 3, 3 }, &f.picker);
    mouse.click ({ 50, 100 }, &f.picker);   // among the captions
    EXPECT_TRUE (f.openOverHost());

    // A press outside closes it and reaches nothing else: not the knob under it, not the button.
    mouse.click (gui::centreOf (f.knob), &f.knob);
    EXPECT_FALSE (f.picker.isOpen());
    EXPECT_EQ (f.knob.presses, 0);
    EXPECT_TRUE (f.model.edits().empty());
    EXPECT_EQ (f.content.getNumChildComponents(), 1);   // the page alone

    // Closed again, the knob takes its presses.
    mouse.click (gui::centreOf (f.knob), &f.knob);
    EXPECT_EQ (f.knob.presses, 1);
}

TEST (NotePicker, WhileOpenAPressOnTheClosedButtonOnlyCloses)
{
    PickerInWindow f;
    auto& mouse = f.mouse;
    auto& face = f.face;
    f.clickFace();
    ASSERT_TRUE (f.picker.isOpen());
    mouse.click ({ 831, 68 }, &f.content);   // the closed button's centre, under the backdrop
    EXPECT_FALSE (f.picker.isOpen());
    EXPECT_FALSE (face.pressed);
    EXPECT_TRUE (f.model.calls.empty());
}

TEST (NotePicker, DisabledPickerOpensNothing)
{
    enum class Off { picker, button, page };
    for (auto how : { Off::picker, Off::button, Off::page })
    {
        PickerInWindow f;
        if (how == Off::picker)
            f.picker.setEnabled (false);
        else if (how == Off::button)
            f.picker.button.setEnabled (false);
        else
            f.page.setEnabled (false);
        f.clickFace();
        EXPECT_FALSE (f.picker.isOpen());
        EXPECT_TRUE (f.model.calls.empty());
    }
}

TEST (NotePicker, PickerDisabledWhileAButtonIsHeldWritesNothing)
{
    PickerInWindow f;
    auto& mouse = f.mouse;
    f.clickFace();
    ASSERT_TRUE (f.picker.isOpen());

    mouse.press (gui::centreOf (f.choice (2)), &f.choice (2));
    f.picker.setEnabled (false);
    mouse.release (gui::centreOf (f.choice (2)), &f.choice (2));
    EXPECT_TRUE (f.model.edits().empty());
    EXPECT_TRUE (f.model.gesturesBalanced());
    EXPECT_FALSE (f.choice (2).pressed);
}

TEST (NotePicker, DeletedWhileOpenWithAButtonHeld)
{
    RecordingParameterModel model;
    WidgetSheet content;
    content.setSize (400, 200);
    auto picker = std::make_unique<TavlaPopupList>();
    picker->setup (content, &model, testassets::generatedArchive());
    content.addAndMakeVisible (picker->button);
    picker->button.setBounds (50, 50, 20, 20);
    picker->layout();

    gui::TestWindow window (content);
    gui::MouseDriver mouse (window);
    mouse.click ({ 60, 60 }, &content);
    ASSERT_TRUE (picker->isOpen());
    mouse.press (gui::centreOf (picker->choices.slots[4].button), &picker->choices.slots[4].button);
    picker.reset();
    mouse.release ({ 100, 60 }, &content);
    EXPECT_EQ (content.getNumChildComponents(), 0);
    EXPECT_TRUE (model.edits().empty());
    EXPECT_TRUE (model.gesturesBalanced());
}

TEST (NotePicker, WithoutTheArchiveThePickerStillWorks)
{
    MKAssetArchive missing;
    PickerInWindow f (missing, 0.5f);
    auto& mouse = f.mouse;
    auto& face = f.face;
    EXPECT_FALSE (f.picker.hasFrame);
    EXPECT_FALSE (face.normalImage.isValid());   // its own fallback box
    EXPECT_TRUE (nearColour (gui::snapshot (face).getPixelAt (10, 2), juce::Colour (0xa0222222)));

    f.clickFace();
    ASSERT_TRUE (f.openOverHost());
    PickerFixture withPictures;   // 20 by 20 letters: the panel of the pictures
    EXPECT_EQ (f.picker.getBounds(), withPictures.picker.getBounds());
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (f.choice (k).getBounds(), withPictures.choice (k).getBounds()) << "length " << k;
    mouse.click (gui::centreOf (f.choice (4)), &f.choice (4));
    EXPECT_EQ (f.model.edits(), oneGesture (lengthIndex, 0.8f));
    EXPECT_EQ (gui::snapshot (f.picker).getPixelAt (2, 2), juce::Colour (0xff202020));
}

// The open panel: the arrow at its left edge, 7 pixels from the top, at half
// its pixel size; each length's caption in the panel's own layer, under its
// button wherever the layout put it, in both layouts.
TEST (NotePicker, OpenPanelShowsItsArrowAtTheLeftEdgeAndACaptionUnderEachLength)
{
    PickerFixture f;
    const juce::Colour arrowInk (0xff00c000);
    f.picker.arrowImage = solidImage (12, 16, arrowInk);   // drawn into (0, 7, 6, 8)
    f.picker.open();
    const auto shot = gui::snapshot (f.picker);
    EXPECT_EQ (shot.getPixelAt (0, 7), arrowInk);
    EXPECT_EQ (shot.getPixelAt (5, 14), arrowInk);
    EXPECT_NE (shot.getPixelAt (6, 10), arrowInk);
    EXPECT_NE (shot.getPixelAt (2, 6), arrowInk);
    EXPECT_NE (shot.getPixelAt (2, 15), arrowInk);

    for (const bool wide : { true, false })
    {
        SCOPED_TRACE (wide ? "wide" : "compact");
        PickerFixture g;
        if (! wide)
            g.layoutCompact();
        g.picker.open();
        const auto withCaptions = gui::snapshot (g.picker);
        g.picker.close();
        for (int k = 0; k < 6; ++k)
            g.choice (k).label = {};
        g.picker.open();   // renders the panel's layer afresh
        const auto without = gui::snapshot (g.picker);

        // Where the captions ink the panel: under each button, within 24 x 14 pixels.
        int inkedAnywhere = 0;
        for (int y = 0; y < without.getHeight(); ++y)
            for (int x = 0; x < without.getWidth(); ++x)
                inkedAnywhere += withCaptions.getPixelAt (x, y) != without.getPixelAt (x, y);
        int inkedUnderButtons = 0;
        for (int k = 0; k < 6; ++k)
        {
            const auto button = g.picker.getLocalArea (&g.picker.choices, g.choice (k).getBounds());
            const juce::Rectangle<int> under (button.getX() - 2, button.getBottom(), 24, 14);
            int inked = 0;
            for (int y = under.getY(); y < under.getBottom(); ++y)
                for (int x = under.getX(); x < under.getRight(); ++x)
                    inked += withCaptions.getPixelAt (x, y) != without.getPixelAt (x, y);
            EXPECT_GT (inked, 10) << "caption " << k;
            inkedUnderButtons += inked;
        }
        EXPECT_EQ (inkedAnywhere, inkedUnderButtons);
    }
}
}
