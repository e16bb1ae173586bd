// Quick presses on neighbouring controls, as a musician's: JUCE counts clicks
// per mouse, so a press close to the previous one in place and time arrives
// as a double-click even when the first press went to a neighbour or only
// closed a popup. A knob or fader sets its default only when it took both
// presses itself.
#include "ControlRecorder.h"
#include "GuiTestRig.h"
#include "TestAssets.h"
#include "ui/kit/MKPopupView.h"
#include "ui/kit/TavlaCheckbox.h"
#include "ui/kit/TavlaKnob.h"
#include "ui/kit/TavlaSlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using controltest::ControlRecorder;
using Names = std::vector<std::string>;

constexpr int knobIndex = 0, switchIndex = 3, faderIndex = 13;
constexpr float held = 0.8f, knobDefault = 0.7f, faderDefault = 0.5f;
constexpr int quickly = 80;   // milliseconds from a release to the next press

// A checkbox, a knob and a fader side by side, touching, on a page in a
// real window; the pointer row crosses all three.
struct Neighbours
{
    ControlRecorder recorder;
    juce::Component page;
    TavlaCheckbox checkbox;
    TavlaKnob knob;
    TavlaSlider fader;
    MKPopupView popup;
    std::unique_ptr<gui::TestWindow> window;
    std::unique_ptr<gui::MouseDriver> mouse;
    static constexpr float row = 80.0f;

    Neighbours()
    {
        auto& archive = testassets::generatedArchive();
        recorder.defaults = { { knobIndex, knobDefault }, { faderIndex, faderDefault } };
        checkbox.setup (switchIndex, &recorder, archive, "VEL MOD", 3);
        knob.setup (knobIndex, &recorder, archive, TavlaKnob::m, 3, "OUTPUT");
        fader.setup (faderIndex, &recorder, archive, 2, "ATTACK");
        page.setSize (400, 200);
        for (juce::Component* c : { (juce::Component*) &checkbox, (juce::Component*) &knob, (juce::Component*) &fader })
            page.addAndMakeVisible (c);
        checkbox.placeAt (98, 72);                                    // a 32-pixel box from x = 90
        knob.placeAt ((float) checkbox.getRight(), 40.0f);
        fader.setBounds (knob.getRight(), 20, 32, 113);
        knob.setValue (held, false);
        fader.setValue (held, false);
        popup.setup (page, {}, juce::Colour (0x7f000000), juce::Colour (0xff202020));
        popup.setBounds (300, 150, 80, 40);
        window = std::make_unique<gui::TestWindow> (page);
        mouse = std::make_unique<gui::MouseDriver> (*window);
    }

    // Two pixels inside a component's left or right edge, on the row.
    static juce::Point<float> leftEdge (const juce::Component& c) { return { (float) c.getX() + 2.0f, row }; }
    static juce::Point<float> rightEdge (const juce::Component& c) { return { (float) c.getRight() - 2.0f, row }; }

    // The knob or the fader, and its parameter index.
    MKParameterComponent& control (const std::string& on)
    {
        return on == "knob" ? static_cast<MKParameterComponent&> (knob) : fader;
    }
    static int indexOf (const std::string& on) { return on == "knob" ? knobIndex : faderIndex; }

    Names callsOf (int index) const
    {
        Names names;
        for (const auto& c : recorder.calls)
            if (c.index == index && c.what.rfind ("hover", 0) != 0)
                names.push_back (c.what);
        return names;
    }
};

struct Press
{
    const char* on;   // "checkbox", "knob", "fader", "page": what the point must hit
    std::function<juce::Point<float> (Neighbours&)> at;
};

juce::Component& target (Neighbours& n, const std::string& on)
{
    if (on == "checkbox")
        return n.checkbox.switchButton;
    if (on == "knob")
        return n.knob;
    if (on == "fader")
        return n.fader;
    return n.page;
}

const Press checkboxRight { "checkbox", [] (Neighbours& n) { return Neighbours::rightEdge (n.checkbox); } };
const Press knobLeft { "knob", [] (Neighbours& n) { return Neighbours::leftEdge (n.knob); } };
const Press knobRight { "knob", [] (Neighbours& n) { return Neighbours::rightEdge (n.knob); } };
const Press knobNearLeft { "knob", [] (Neighbours& n) { return Neighbours::leftEdge (n.knob) + juce::Point<float> (3, 0); } };
const Press faderLeft { "fader", [] (Neighbours& n) { return Neighbours::leftEdge (n.fader); } };
const Press faderRight { "fader", [] (Neighbours& n) { return Neighbours::rightEdge (n.fader); } };
const Press pageBesideFader { "page", [] (Neighbours& n) { return Neighbours::rightEdge (n.fader) + juce::Point<float> (4, 0); } };

// Presses `quickly` apart: the first a second after anything before, each
// within 8 pixels of the one before it.
void pressQuickly (Neighbours& n, const std::vector<Press>& presses)
{
    bool first = true;
    for (const auto& p : presses)
    {
        const auto at = p.at (n);
        ASSERT_EQ (n.page.getComponentAt (at.roundToInt()), &target (n, p.on)) << p.on;
        if (std::exchange (first, false))
            n.mouse->click (at, &n.page);
        else
            n.mouse->clickAfter (quickly, at, &n.page);
    }
}

struct QuickCase
{
    const char* what;
    std::vector<Press> presses;
    bool setsDefault;   // the last two presses went to the same control
};

TEST (QuickPresses, OnlyTheControlThatTookBothPressesSetsItsDefault)
{
    const QuickCase cases[] = {
        { "checkbox, then the knob 4 pixels right", { checkboxRight, knobLeft }, false },
        { "knob, then the fader 4 pixels right", { knobRight, faderLeft }, false },
        { "fader, then the knob 4 pixels left", { faderLeft, knobRight }, false },
        { "the bare page, then the fader 4 pixels left", { pageBesideFader, faderRight }, false },
        { "knob, fader, and the knob again", { knobRight, faderLeft, knobRight }, false },
        { "knob, twice 3 pixels apart", { knobLeft, knobNearLeft }, true },
        { "fader, twice", { faderLeft, faderLeft }, true },
        { "checkbox, then the knob twice", { checkboxRight, knobLeft, knobLeft }, true },
        { "knob, then the fader twice", { knobRight, faderLeft, faderLeft }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Neighbours n;
        pressQuickly (n, c.presses);

        // Each press on the knob or fader is an empty gesture of its own; the
        // default, when set, comes in a gesture of its own after them.
        const std::string last = c.presses.back().on;
        const auto presses = std::count_if (c.presses.begin(), c.presses.end(), [&] (const Press& p) { return p.on == last; });
        Names expected;
        for (int i = 0; i < presses; ++i)
            expected.insert (expected.end(), { "gestureStarted", "gestureEnded" });
        const float defaultValue = last == "knob" ? knobDefault : faderDefault;
        if (c.setsDefault)
            expected.insert (expected.end(), { "gestureStarted", "valueChanged", "gestureEnded" });
        EXPECT_EQ (n.callsOf (Neighbours::indexOf (last)), expected);
        EXPECT_EQ (n.control (last).getValue(), c.setsDefault ? defaultValue : held);
        if (c.setsDefault)
        {
            EXPECT_EQ (n.recorder.reportedValues().back(), defaultValue);
        }
        EXPECT_EQ (n.recorder.gestureFaults (true), "");
    }
}

TEST (QuickPresses, APressThatOnlyClosedAPopupIsNoFirstClick)
{
    for (const auto& p : { knobLeft, faderLeft })
    {
        SCOPED_TRACE (p.on);
        Neighbours n;
        const auto at = p.at (n);
        n.popup.open();
        ASSERT_EQ (n.page.getComponentAt (at.roundToInt()), &n.popup.plate);
        n.mouse->click (at, &n.page);   // lands on the backdrop and closes the popup
        ASSERT_FALSE (n.popup.isOpen());
        n.mouse->clickAfter (quickly, at, &n.page);

        EXPECT_EQ (n.callsOf (Neighbours::indexOf (p.on)), (Names { "gestureStarted", "gestureEnded" }));
        EXPECT_EQ (n.control (p.on).getValue(), held);
        EXPECT_EQ (n.recorder.gestureFaults (true), "");
    }
}
}
