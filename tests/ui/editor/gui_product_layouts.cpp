// The product editor's two layouts: every control at the place the layouts
// give it (typed here, never read from the editor's table), the grids inside,
// the panels, titles and captions that differ, the preset bar's edge, the
// resonance knob's two sizes, and the host's resizing between the layouts.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"

using namespace producttest;

namespace
{
TEST_F (ProductEditor, OpensWideAt1024By335AndResizesBetweenTheLayouts)
{
    TovimbraAudioProcessorEditor editor (*processor);
    EXPECT_EQ (editor.getWidth(), 1024);
    EXPECT_EQ (editor.getHeight(), 335);
    EXPECT_TRUE (editor.isWide());
    EXPECT_TRUE (editor.isResizable());

    // The host's (and the user's) limits hold both layouts.
    auto* limits = editor.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 570);
    EXPECT_EQ (limits->getMinimumHeight(), 177);
    EXPECT_GE (limits->getMaximumWidth(), 1024);
    EXPECT_GE (limits->getMaximumHeight(), 335);

    // A resize as a host makes it, through the limits.
    editor.setBoundsConstrained ({ 0, 0, 400, 100 });
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 570, 177));
    EXPECT_FALSE (editor.isWide());
    EXPECT_TRUE (editor.getTabBar().isVisible());
    editor.setBoundsConstrained ({ 0, 0, 1200, 500 });
    EXPECT_TRUE (editor.isWide());
    EXPECT_EQ (editor.getContent().getBounds(), juce::Rectangle<int> (88, 82, 1024, 336));
}

// Every control where the layouts put it, typed here from the layouts'
// figures: bounds as given, knobs at their own size (S 48, M 64, XS 28), a
// checkbox placed at (x, y) as the box (x - 8, y - 8, 32, 32), the note
// button at half its 40-pixel picture. At the widths around the switch
// (1000 is compact).
using R = juce::Rectangle<int>;

R checkboxAt (int x, int y) { return { x - 8, y - 8, 32, 32 }; }
R knobS (int x, int y) { return { x, y, 48, 48 }; }
R knobM (int x, int y) { return { x, y, 64, 64 }; }
R knobXS (int x, int y) { return { x, y, 28, 28 }; }

struct Place
{
    const char* name;
    const juce::Component& control;
    R wide, compact;
};

TEST_F (ProductEditor, EveryControlAtTheLayoutsPlaceInBoth)
{
    TovimbraAudioProcessorEditor e (*processor);
    const Place places[] = {
        // Carrier page.
        { "carrierPad", e.carrierPad, R (9, 25, 264, 142), R (9, 29, 262, 149) },
        { "ampEnvelope", e.ampEnvelope, R (9, 185, 334, 142), R (335, 49, 214, 129) },
        { "attackVelocitySwitch", e.attackVelocitySwitch, checkboxAt (83, 174), checkboxAt (526, 38) },
        { "feedbackFader", e.feedbackFader, R (286, 25, 32, 121), R (280, 45, 32, 94) },
        { "feedbackVelocitySwitch", e.feedbackVelocitySwitch, checkboxAt (294, 143), checkboxAt (288, 140) },
        // Modulator page.
        { "modulatorPad", e.modulatorPad, R (353, 25, 230, 142), R (9, 29, 206, 149) },
        { "frequencyMultiplier", e.frequencyMultiplier, R (584, 34, 24, 126), R (216, 45, 24, 124) },
        { "modEnvelopePlate", e.modEnvelopePlate, R (353, 185, 254, 142), R (249, 49, 214, 129) },
        { "relativeCaption", e.relativeCaption, R (353, 185, 254, 142), R (249, 49, 214, 129) },
        { "modAttackFader", e.modAttackFader, R (379, 193, 32, 113), R (271, 57, 32, 100) },
        { "modDecayFader", e.modDecayFader, R (436, 193, 32, 113), R (317, 57, 32, 100) },
        { "modSustainFader", e.modSustainFader, R (492, 193, 32, 113), R (363, 57, 32, 100) },
        { "modReleaseFader", e.modReleaseFader, R (549, 193, 32, 113), R (409, 57, 32, 100) },
        { "wobblePlate", e.wobblePlate, R (640, 15, 80, 153), R (470, 39, 72, 94) },
        { "wobbleSpeedFader", e.wobbleSpeedFader, R (640, 25, 30, 150), R (470, 49, 32, 108) },
        { "wobbleDepthFader", e.wobbleDepthFader, R (690, 25, 30, 150), R (510, 49, 32, 108) },
        // Effects and master page.
        { "highCutPlate", e.highCutPlate, R (624, 209, 112, 94), R (329, 29, 118, 149) },
        { "highCutFrequencyKnob", e.highCutFrequencyKnob, knobS (624, 227), knobS (344, 62) },
        { "highCutResonanceKnob", e.highCutResonanceKnob, knobS (688, 227), knobXS (400, 118) },
        { "highCutVelocitySwitch", e.highCutVelocitySwitch, checkboxAt (672, 287), checkboxAt (360, 132) },
        { "delayPlate", e.delayPlate, R (762, 49, 254, 137), R (9, 29, 222, 149) },
        { "delayTempoKnob", e.delayTempoKnob, knobS (769, 58), knobS (24, 101) },
        { "delaySyncSwitch", e.delaySyncSwitch, checkboxAt (825, 88), checkboxAt (40, 61) },
        { "delayFeedbackKnob", e.delayFeedbackKnob, knobS (873, 58), knobS (112, 101) },
        { "delayHighpassKnob", e.delayHighpassKnob, knobXS (863, 130), knobXS (100, 45) },
        { "delayLowpassKnob", e.delayLowpassKnob, knobXS (899, 130), knobXS (140, 45) },
        { "delayMixKnob", e.delayMixKnob, knobS (961, 58), knobS (168, 101) },
        { "chorusKnob", e.chorusKnob, knobS (776, 216), knobS (256, 103) },
        { "outputKnob", e.outputKnob, knobM (922, 208), knobM (472, 83) },
        { "volumeVelocitySwitch", e.volumeVelocitySwitch, checkboxAt (898, 232), checkboxAt (496, 59) },
        { "delayLengthPicker.button", e.delayLengthPicker.button, R (821, 58, 20, 20), R (76, 113, 20, 20) },
        { "meters", e.getMeters(), R (996, 138, 13, 135), R (552, 36, 13, 135) },
    };

    for (int width : { 1001, 1000, 1024, 570, 1001 })
    {
        e.setSize (width, 335);
        const bool wide = width > 1000;
        for (const auto& p : places)
            EXPECT_EQ (p.control.getBounds().toString(), (wide ? p.wide : p.compact).toString())
                << p.name << " at width " << width;
    }
}

// The grids inside: the multiplier's column (buttons 24 x 22, 4 pixels apart
// wide, 3.5 compact, rows truncated), the note panel beside its button with
// its six 20-pixel lengths where the editor shows them (three by two wide,
// one row of six compact) and the compact tab bar (80 x 20 tabs, 5 apart,
// from (16, 6)).
TEST_F (ProductEditor, TheGridsOfTheMultiplierTheNotePanelAndTheTabs)
{
    TovimbraAudioProcessorEditor editor (*processor);
    auto& multiplier = editor.frequencyMultiplier;
    auto& picker = editor.delayLengthPicker;
    auto& tabs = editor.getTabBar();

    struct Grids
    {
        int width;
        int multiplierY[5];
        R panel;
        juce::Point<int> choice[6];   // in the content area
    };
    const Grids layouts[] = {
        { 1024, { 0, 26, 52, 78, 104 }, R (844, 50, 100, 110),
          { { 859, 63 }, { 884, 63 }, { 909, 63 }, { 859, 108 }, { 884, 108 }, { 909, 108 } } },
        { 570, { 0, 25, 51, 76, 102 }, R (99, 105, 175, 65),
          { { 114, 118 }, { 139, 118 }, { 164, 118 }, { 189, 118 }, { 214, 118 }, { 239, 118 } } },
    };
    for (const auto& l : layouts)
    {
        editor.setSize (l.width, 335);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ (multiplier.slots[k].button.getBounds().toString(), R (0, l.multiplierY[k], 24, 22).toString())
                << l.width << " " << k;
        EXPECT_EQ (picker.getBounds().toString(), l.panel.toString()) << l.width;
        // The panel is not in the content until it opens: its lengths by the panel's place.
        for (int k = 0; k < 6; ++k)
        {
            auto& length = picker.choices.slots[k].button;
            const auto inContent = picker.getLocalArea (&picker.choices, length.getBounds()) + picker.getPosition();
            EXPECT_EQ (inContent.toString(), R (20, 20).withPosition (l.choice[k]).toString()) << l.width << " " << k;
        }
    }

    EXPECT_EQ (tabs.getBounds().toString(), R (16, 6, 250, 20).toString());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (tabs.tabs[k].button->getBounds().toString(), R (85 * k, 0, 80, 20).toString()) << k;
}

// The layouts' own figures, read from the controls (not from the table).
TEST_F (ProductEditor, ModulatorEnvelopeFaderSpacings)
{
    TovimbraAudioProcessorEditor editor (*processor);
    const TavlaSlider* faders[] = { &editor.modAttackFader, &editor.modDecayFader, &editor.modSustainFader, &editor.modReleaseFader };
    const int wideX[] = { 379, 436, 492, 549 };
    const int compactX[] = { 271, 317, 363, 409 };

    editor.setSize (1001, 335);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (faders[i]->getX(), wideX[i]);
        EXPECT_EQ (faders[i]->getBounds().withX (0), juce::Rectangle<int> (0, 193, 32, 113));
    }
    editor.setSize (1000, 335);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (faders[i]->getX(), compactX[i]);
        EXPECT_EQ (faders[i]->getBounds().withX (0), juce::Rectangle<int> (0, 57, 32, 100));
    }
}

TEST_F (ProductEditor, ControlsKeepTheirPagesAndTheTabsShowOneInTheCompactLayout)
{
    TovimbraAudioProcessorEditor editor (*processor);
    EXPECT_EQ (editor.carrierPad.getParentComponent(), &editor.carrierPage);
    EXPECT_EQ (editor.frequencyMultiplier.getParentComponent(), &editor.modulatorPage);
    EXPECT_EQ (editor.delayLengthPicker.button.getParentComponent(), &editor.effectsPage);
    EXPECT_EQ (editor.delayLengthPicker.getParentComponent(), nullptr);   // the panel, closed
    EXPECT_EQ (editor.getTabBar().numTabs, 3);

    editor.setSize (800, 300);
    auto& tabs = editor.getTabBar();
    EXPECT_TRUE (tabs.isVisible());
    EXPECT_TRUE (editor.carrierPage.isVisible());
    EXPECT_FALSE (editor.modulatorPage.isVisible());
    tabs.select (2);
    EXPECT_TRUE (editor.effectsPage.isVisible());
    EXPECT_FALSE (editor.carrierPage.isVisible());
    editor.setSize (1024, 335);
    EXPECT_FALSE (tabs.isVisible());
    EXPECT_TRUE (editor.carrierPage.isVisible() && editor.modulatorPage.isVisible() && editor.effectsPage.isVisible());
}

// A picture of everything a layout sets: every component's bounds, every
// caption's kind, offset and text, every plate's panel flag, every knob's size.
struct LayoutState
{
    std::vector<juce::Rectangle<int>> bounds;
    std::vector<juce::String> looks;

    bool operator== (const LayoutState& other) const { return bounds == other.bounds && looks == other.looks; }

    static void take (juce::Component& c, LayoutState& state)
    {
        state.bounds.push_back (c.getBounds());
        if (auto* element = dynamic_cast<MKBackgroundElement*> (&c))
            state.looks.push_back (element->label + " " + juce::String (element->textStyle.kind) + " "
                                   + element->textStyle.offset.toString());
        if (auto* plate = dynamic_cast<TavlaPlate*> (&c))
            state.looks.push_back (juce::String ("panel ") + (plate->showPanel ? "on" : "off"));
        if (auto* knob = dynamic_cast<TavlaKnob*> (&c))
            state.looks.push_back ("size " + juce::String (knob->getSizeClass()));
        for (auto* child : c.getChildren())
            take (*child, state);
    }
};

LayoutState stateOf (TovimbraAudioProcessorEditor& editor)
{
    LayoutState state;
    LayoutState::take (editor, state);
    LayoutState::take (editor.delayLengthPicker, state);   // the panel, outside the tree while closed
    return state;
}

TEST_F (ProductEditor, WideThenCompactThenWideRestoresEverything)
{
    TovimbraAudioProcessorEditor editor (*processor);
    const auto first = stateOf (editor);
    const auto firstBackground = editor.getBackground().getImage().createCopy();

    editor.setSize (1000, 335);
    const auto compact = stateOf (editor);
    EXPECT_FALSE (compact == first);
    editor.setSize (1000, 335);
    editor.resized();
    EXPECT_TRUE (stateOf (editor) == compact);   // a compact layout again changes nothing

    editor.setSize (1024, 335);
    EXPECT_TRUE (stateOf (editor) == first);

    // The background rendered again from the same layout is the same picture.
    EXPECT_TRUE (gui::sameImage (editor.getBackground().getImage(), firstBackground));
}

TEST_F (ProductEditor, PanelsAndTitlesThatDifferBetweenTheLayouts)
{
    TovimbraAudioProcessorEditor editor (*processor);
    struct Look { bool highCutPanel, delayPanel; int highCutKind; juce::Point<float> highCutTitle, delayTitle, padTitle; };
    const Look wide { false, false, 0, { 0, 36 }, { 27, 10 }, { 27, 10 } };
    const Look compact { true, true, 4, { 27, 48 }, { 27, 48 }, { 27, 48 } };

    for (int width : { 1024, 800, 1024 })
    {
        editor.setSize (width, 335);
        const auto& look = width > 1000 ? wide : compact;
        EXPECT_EQ (editor.highCutPlate.showPanel, look.highCutPanel) << width;
        EXPECT_EQ (editor.delayPlate.showPanel, look.delayPanel) << width;
        EXPECT_EQ (editor.highCutPlate.textStyle.kind, look.highCutKind);
        EXPECT_EQ (editor.highCutPlate.textStyle.offset, look.highCutTitle);
        EXPECT_EQ (editor.delayPlate.textStyle.offset, look.delayTitle);
        EXPECT_EQ (editor.carrierPad.textStyle.offset, look.padTitle);
        EXPECT_EQ (editor.modulatorPad.textStyle.offset, look.padTitle);
        // In both: a panel for "MOD ADSR", none for "WOBBLE" and "(relative)".
        EXPECT_TRUE (editor.modEnvelopePlate.showPanel);
        EXPECT_FALSE (editor.wobblePlate.showPanel);
        EXPECT_FALSE (editor.relativeCaption.showPanel);
    }
    EXPECT_EQ (editor.modEnvelopePlate.label, "MOD ADSR");
    EXPECT_EQ (editor.relativeCaption.label, "(relative)");
    EXPECT_EQ (editor.relativeCaption.textStyle.kind, 5);
    EXPECT_EQ (editor.relativeCaption.textStyle.offset, juce::Point<float> (-27, 8));
    EXPECT_EQ (editor.wobblePlate.label, "WOBBLE");
    EXPECT_EQ (editor.highCutPlate.label, "LP FILTER");
    EXPECT_EQ (editor.delayPlate.label, "DELAY");
    EXPECT_EQ (editor.frequencyMultiplier.label, "x");
}

// Checkbox captions: the wide ones as placing fixes them at the first layout;
// the compact ones moved towards their boxes by the same rule.
TEST_F (ProductEditor, CheckboxCaptionsInBothLayouts)
{
    TovimbraAudioProcessorEditor editor (*processor);
    struct Caption { TavlaCheckbox* box; int wideKind; juce::Point<float> wide; int compactKind; juce::Point<float> compact; };
    const Caption captions[] = {
        { &editor.attackVelocitySwitch, 1, { -6, 0 }, 3, { 6, 0 } },
        { &editor.feedbackVelocitySwitch, 2, { 0, -6 }, 2, { 0, -6 } },
        { &editor.highCutVelocitySwitch, 2, { 0, -6 }, 2, { 0, -2 } },
        { &editor.delaySyncSwitch, 2, { 0, -6 }, 2, { 0, -6 } },
        { &editor.volumeVelocitySwitch, 3, { -10, 0 }, 0, { 0, 6 } },
    };
    for (int width : { 1024, 800, 1024, 800 })
    {
        editor.setSize (width, 335);
        for (const auto& c : captions)
        {
            const bool wide = width > 1000;
            EXPECT_EQ (c.box->textStyle.kind, wide ? c.wideKind : c.compactKind) << c.box->label << " " << width;
            EXPECT_EQ (c.box->textStyle.offset, wide ? c.wide : c.compact) << c.box->label << " " << width;
        }
    }
    EXPECT_EQ (editor.feedbackFader.textStyle.offset, juce::Point<float> (0, 6));
    EXPECT_EQ (editor.feedbackFader.textStyle.kind, 0);
}

TEST_F (ProductEditor, PresetBarAlongTheBottomWideAndTheTopCompact)
{
    TovimbraAudioProcessorEditor editor (*processor);
    auto& bar = editor.getPresetController()->getView().presetBar;
    EXPECT_EQ (bar.getParentComponent(), &editor.getContent());
    EXPECT_EQ (bar.getBottom(), 335);
    EXPECT_EQ (bar.getRight(), 1024 - 3);
    editor.setSize (1000, 335);
    EXPECT_EQ (bar.getY(), 0);
    EXPECT_EQ (bar.getRight(), 570 - 3);
    editor.setSize (1001, 335);
    EXPECT_EQ (bar.getBottom(), 335);
}

TEST_F (ProductEditor, ResonanceKnobSmallWideAndExtraSmallCompactAtTheSameValue)
{
    parameter (22).setValue (0.75f);
    TovimbraAudioProcessorEditor editor (*processor);
    auto& knob = editor.highCutResonanceKnob;
    EXPECT_EQ (knob.getSizeClass(), TavlaKnob::s);
    EXPECT_EQ (knob.getMarksKind(), 3);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (688, 227, 48, 48));
    const auto wideShot = gui::snapshot (knob);

    editor.setSize (1000, 335);
    EXPECT_EQ (knob.getSizeClass(), TavlaKnob::xs);
    EXPECT_EQ (knob.getMarksKind(), 3);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (400, 118, 28, 28));
    EXPECT_FLOAT_EQ (knob.getValue(), 0.75f);
    // The extra small knob is drawn as vectors on its light face.
    const auto compactShot = gui::snapshot (knob);
    EXPECT_EQ (compactShot.getPixelAt (1, 1).getARGB(), 0xfffafafau);
    EXPECT_NE (wideShot.getPixelAt (1, 1).getARGB(), 0xfffafafau);

    editor.setSize (1024, 335);
    EXPECT_EQ (knob.getSizeClass(), TavlaKnob::s);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (688, 227, 48, 48));
}

// The rule left of the delay and the feedback arrows, wide only.
TEST_F (ProductEditor, RuleAndArrowsDrawnInTheWideLayoutOnly)
{
    TovimbraAudioProcessorEditor editor (*processor);
    const auto ruleInk = [] (const juce::Image& background, int x) {
        // The background is twice the size: the 1-pixel rule at x 753 covers 1506 and 1507.
        int ink = 0;
        for (int y = 2 * 40; y < 2 * 280; y += 4)
            ink += background.getPixelAt (x, y).getBrightness() < 0.4f ? 1 : 0;
        return ink;
    };
    const auto& wide = editor.getBackground().getImage();
    EXPECT_GT (ruleInk (wide, 1506), 100);
    EXPECT_LT (ruleInk (wide, 1520), 20);

    // Drawn without the arrows, the wide background differs behind the delay feedback knob.
    const auto withArrows = wide.createCopy();
    const auto arrows = editor.feedbackArrows;
    editor.feedbackArrows = juce::Image();
    editor.resized();
    int differing = 0;
    for (int y = 2 * 58; y < 2 * 162; y += 2)
        for (int x = 2 * 857; x < 2 * 937; x += 2)
            differing += editor.getBackground().getImage().getPixelAt (x, y) != withArrows.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 50);
    editor.feedbackArrows = arrows;

    // At 1000 pixels the compact background holds neither (it is 570 wide,
    // and the product draws nothing beyond the base).
    editor.setSize (1000, 335);
    EXPECT_EQ (editor.getBackground().getImage().getWidth(), 1140);
}
}
