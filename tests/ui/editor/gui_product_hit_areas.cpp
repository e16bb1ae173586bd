// A press where a control draws its face reaches that control: in both
// layouts and on every compact page, at the faders' handles (at 0, one half
// and 1), the knobs' and the note button's centres, the checkboxes' boxes,
// every radio and tab button, the pads' handles and the envelope's handles,
// as JUCE's dispatch finds them in a real window. And the neighbour pairs that
// showed it: the feedback fader's handle above its velocity switch, and the
// attack velocity switch's square over the envelope's top strip, where the
// envelope shows nothing.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"

using namespace producttest;

namespace
{
struct FacePoint
{
    const juce::Component* control;   // the control that draws there
    juce::Point<float> at;            // content coordinates
    juce::String what;
};

juce::String describe (const juce::Component* c, const juce::Component& content)
{
    if (c == nullptr)
        return "nothing";
    for (auto* p = c; p != nullptr; p = p->getParentComponent())
        if (auto* control = dynamic_cast<MKParameterComponent*> (const_cast<juce::Component*> (p)))
            return "control " + juce::String (control->getParameterIndex()) + " at "
                 + content.getLocalArea (p->getParentComponent(), p->getBounds()).toString();
    return "a component at " + content.getLocalArea (c->getParentComponent(), c->getBounds()).toString();
}

// Where each kind of control draws its face, in its own coordinates: a
// fader's handle is 38 x 18 across the fader with its top at
// (1 - v) (height - 18); a checkbox's box is 20 x 20 in the middle of its
// 32 x 32 square (the product's box is 14 x 14 in it); a knob and the note button fill their squares.
void addFacePoints (const juce::Component& content, MKParameterComponent& control, std::vector<FacePoint>& points)
{
    const auto add = [&] (const juce::Component& part, juce::Point<float> local, const juce::String& what) {
        points.push_back ({ &control, content.getLocalPoint (&part, local), what });
    };
    const auto centre = gui::centreOf (control);

    if (auto* fader = dynamic_cast<MKSlider*> (&control))
    {
        const float v = fader->getValue();
        const juce::Point<float> handle { centre.x, (1.0f - v) * ((float) fader->getHeight() - 18.0f) + 9.0f };
        for (auto by : { juce::Point<float> (0, 0), { 0, -6 }, { 0, 6 }, { -12, 0 }, { 12, 0 } })
            add (control, handle + by, "handle at " + juce::String (v));
    }
    else if (dynamic_cast<MKCheckbox*> (&control) != nullptr)
    {
        // The box's middle and its sides; its corners are rounded.
        for (auto by : { juce::Point<float> (0, 0), { -5, 0 }, { 5, 0 }, { 0, -5 }, { 0, 5 }, { -4, -4 }, { 4, 4 } })
            add (control, centre + by, "box");
    }
    else if (auto* group = dynamic_cast<MKRadioButtons*> (&control))
    {
        for (int k = 0; k < group->numButtons; ++k)
            add (group->slots[k].button, gui::centreOf (group->slots[k].button), "button " + juce::String (k));
    }
    else if (auto* pad = dynamic_cast<TavlaXYPad*> (&control))
    {
        add (control, pad->getHandleBounds().getCentre(), "handle");
    }
    else if (auto* envelope = dynamic_cast<TavlaADSR*> (&control))
    {
        const auto& v = envelope->shownValues;
        const auto p = TavlaADSR::envelopePoints (envelope->getEnvelopeArea(), v[0], v[1], v[2], v[3]);
        for (int i : { 1, 2, 3 })
            add (control, p[(size_t) i], "handle " + juce::String (i));
    }
    else
    {
        add (control, centre, "centre");
    }
}

// What JUCE's dispatch finds under a point: the window's top level asked as
// the peer asks it for a press (hit tests and child order included).
const juce::Component* componentAt (gui::TestWindow& window, const juce::Component& content, juce::Point<float> at)
{
    auto& top = window.getTopLevel();
    return top.getComponentAt (top.getLocalPoint (&content, at));
}

// The attack velocity switch's square, (75, 166, 32, 32) wide and
// (518, 30, 32, 32) compact, its 14-pixel box (84, 175) and (527, 39): points
// of the square below and beside the box that lie on the envelope,
// (9, 185, 334, 142) wide and (335, 49, 214, 129) compact.
const juce::Point<float> attackMarginWide[] = { { 91, 193 }, { 77, 196 }, { 105, 191 }, { 78, 187 } };
const juce::Point<float> attackMarginCompact[] = { { 534, 57 }, { 520, 60 }, { 547, 55 }, { 521, 51 } };

TEST_F (ProductEditor, APressWhereAControlDrawsItsFaceReachesThatControl)
{
    EditorInWindow w (*processor);
    auto& editor = w.editor;
    auto& content = editor.getContent();
    auto& tabs = editor.getTabBar();
    std::vector<std::string> misses;
    int checked = 0;

    const auto check = [&] (const FacePoint& p, const juce::String& where) {
        ++checked;
        const auto* hit = componentAt (w.window, content, p.at);
        if (hit != p.control && ! p.control->isParentOf (hit))
            misses.push_back ((where + ": " + describe (p.control, content) + ", " + p.what + " at "
                               + p.at.toString() + ", reaches " + describe (hit, content)).toStdString());
    };

    const auto walk = [&] (const juce::String& where) {
        for (float v : { 0.0f, 0.5f, 1.0f })
        {
            for (int i = 0; i < 31; ++i)
                parameter (i).setValue (v);
            editor.timerCallback();

            std::vector<MKParameterComponent*> controls;
            collectControls (content, controls);
            std::vector<FacePoint> points;
            for (auto* control : controls)
                if (control->isShowing())
                    addFacePoints (content, *control, points);
            for (const auto& p : points)
                check (p, where + " at " + juce::String (v));

            // The attack switch's square reaches 13 rows into the envelope's top
            // strip, where only the envelope's panel shows: below and beside
            // its box the press is the switch's.
            if (editor.attackVelocitySwitch.isShowing())
                for (auto at : editor.getWidth() > 1000 ? attackMarginWide : attackMarginCompact)
                {
                    EXPECT_TRUE (content.getLocalArea (&editor.ampEnvelope, editor.ampEnvelope.getLocalBounds())
                                     .contains (at.toInt()))
                        << where << ": " << at.toString();
                    check ({ &editor.attackVelocitySwitch, at, "margin over the envelope" }, where + " at " + juce::String (v));
                }
        }
        // The preset bar's arrows, and the tab buttons of the compact layout.
        auto& bar = editor.getPresetController()->getView().presetBar;
        for (auto* arrow : { &bar.getPreviousButton(), &bar.getNextButton() })
            check ({ arrow, content.getLocalPoint (arrow, gui::centreOf (*arrow)), "arrow" }, where);
        if (tabs.isShowing())
            for (int k = 0; k < tabs.numTabs; ++k)
            {
                auto& button = *tabs.tabs[k].button;
                check ({ &button, content.getLocalPoint (&button, gui::centreOf (button)), "tab" }, where);
            }
    };

    walk ("wide");
    editor.setSize (570, 177);
    for (int page = 0; page < tabs.numTabs; ++page)
    {
        auto& tab = *tabs.tabs[page].button;
        w.mouse.click (gui::centreOf (tab), &tab);
        ASSERT_EQ (tabs.selectedTab, page);
        walk ("compact page " + juce::String (page));
    }

    EXPECT_GT (checked, 300);
    for (const auto& miss : misses)
        ADD_FAILURE() << miss;
}

// The case found in use: Mod Feedback at 0, a press on the lower half of its
// handle in the wide editor and a drag up move the feedback, not the switch
// below it.
TEST_F (ProductEditor, ADragFromTheLowerHalfOfTheFeedbackHandleMovesTheFeedback)
{
    parameter (17).setValue (0.0f);
    EditorInWindow w (*processor);
    const float switchBefore = parameter (4).getValue();
    w.mouse.dragFromTo ({ 302.0f, 141.0f }, { 302.0f, 101.0f }, 8, &w.editor.getContent());

    EXPECT_GT (parameter (17).getValue(), 0.3f);   // 40 of the fader's 121 pixels
    EXPECT_EQ (parameter (4).getValue(), switchBefore);
    EXPECT_EQ (w.host.count ("begin 4"), 0);
    EXPECT_EQ (w.host.count ("begin 17"), 1);
    EXPECT_EQ (w.host.count ("end 17"), 1);
}

// The switch still takes a press on its box, and on the rest of its square
// where no neighbour's face lies beneath: the fader's bounds alone, with its
// handle away at the top, do not take it.
TEST_F (ProductEditor, ASwitchStillTogglesFromItsBoxAndItsFreeMargin)
{
    parameter (4).setValue (0.0f);
    parameter (1).setValue (0.0f);
    parameter (17).setValue (1.0f);
    EditorInWindow w (*processor);
    auto& content = w.editor.getContent();

    struct Press { int index; juce::Point<float> at; float after; };
    const Press presses[] = {
        { 4, { 302.0f, 151.0f }, 1.0f },   // the feedback switch's box (its square is (286, 135, 32, 32))
        { 4, { 288.0f, 165.0f }, 0.0f },   // its lower left corner, below the fader
        { 4, { 290.0f, 138.0f }, 1.0f },   // left of the box, over the fader's foot (the fader ends at y 145)
        { 1, { 77.0f, 182.0f }, 1.0f },    // the attack switch's left margin (its square is (75, 166, 32, 32))
    };
    for (const auto& p : presses)
    {
        w.mouse.click (p.at, &content);
        EXPECT_EQ (parameter (p.index).getValue(), p.after) << p.at.toString();
    }
    EXPECT_EQ (w.host.count ("begin 17"), 0);
}

// A press just below the attack switch's box, where its square lies over the
// envelope's top strip, and a drag from there, in both layouts: the switch
// toggles once, the envelope (which picks what it drags by the press's x
// alone) starts nothing and keeps its values.
TEST_F (ProductEditor, ADragFromTheAttackSwitchsMarginOverTheEnvelopeOnlyTogglesTheSwitch)
{
    struct Case { int width, height; juce::Point<float> from, to; };
    for (const auto& c : { Case { 1024, 335, { 91, 196 }, { 97, 190 } },     // over the sustain level
                           Case { 570, 177, { 522, 60 }, { 528, 54 } } })    // over the release handle's range
    {
        SCOPED_TRACE (c.width);
        parameter (1).setValue (0.0f);
        float envelope[4];
        for (int i = 0; i < 4; ++i)
            envelope[i] = parameter (5 + i).getValue();
        EditorInWindow w (*processor);
        w.editor.setSize (c.width, c.height);
        w.editor.getTabBar().select (0);
        w.mouse.dragFromTo (c.from, c.to, 6, &w.editor.getContent());

        EXPECT_EQ (parameter (1).getValue(), 1.0f);
        EXPECT_EQ (w.host.count ("begin 1"), 1);
        EXPECT_EQ (w.host.count ("value 1"), 1);
        EXPECT_EQ (w.host.count ("end 1"), 1);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (parameter (5 + i).getValue(), envelope[i]) << "parameter " << 5 + i;
            EXPECT_EQ (w.host.count ("begin " + std::to_string (5 + i)), 0) << "parameter " << 5 + i;
        }
    }
}
}
