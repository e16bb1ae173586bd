// The mouse protocol every knob and slider shares, met through a real window:
// hover, wheel without a gesture, double-click to the default in a gesture of
// its own, disabled controls, and the gesture rule (every gesture begun is
// ended exactly once, also when the control is disabled or deleted while the
// button is down).
#include "ControlRecorder.h"
#include "GuiTestRig.h"
#include "TestAssets.h"
#include "ui/kit/MKImageKnob.h"
#include "ui/kit/MKSlider.h"
#include "ui/kit/ResizeableTavlaKnob.h"
#include "ui/kit/TavlaKnob.h"
#include "ui/kit/TavlaSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using controltest::ControlRecorder;
using Names = std::vector<std::string>;

// Every control that controlKinds builds is bound to this index, and the hover and deletion tests
// check that each recorded call carries it.
constexpr int tempoIndex = 24;

// One kind of control, built bound to tempoIndex (or unbound from any
// delegate when given none) and sized as the product shows it.
struct ControlKind
{
    // Also used as the suffix of each parameterised test's name through the generator below, so
    // gtest needs it to hold only letters, digits and underscores.
    const char* name;
    // Builds a fresh, sized control on each call and hands ownership to the caller. The delegate
    // may be nullptr, which Stage passes when given none.
    std::function<std::unique_ptr<MKParameterComponent> (MKParameterDelegate*)> make;
};

// gtest finds this by argument-dependent lookup and prints the kind's name in failure messages
// instead of the struct's raw bytes.
void PrintTo (const ControlKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const std::vector<ControlKind>& controlKinds()
{
    // A function-local static, so the list is built on first use and the returned reference stays
    // valid for ValuesIn and for every test that reads it.
    static const std::vector<ControlKind> kinds = {
        { "MKImageKnob", [] (MKParameterDelegate* d) {
              auto knob = std::make_unique<MKImageKnob>();
              knob->setParameterIndex (tempoIndex);
              knob->setDelegate (d);
              knob->setSize (48, 48);
              return std::unique_ptr<MKParameterComponent> (std::move (knob));
          } },
        { "TavlaKnob", [] (MKParameterDelegate* d) {
              auto knob = std::make_unique<TavlaKnob>();
              knob->setup (tempoIndex, d, testassets::generatedArchive(), 1, 3, "BPM");
              knob->placeAt (0, 0);
              return std::unique_ptr<MKParameterComponent> (std::move (knob));
          } },
        { "TavlaKnobXS", [] (MKParameterDelegate* d) {
              // The same knob type as the entry above, but with other numbers and another label
              // passed to setup, so the protocol is checked on a second set-up of it.
              auto knob = std::make_unique<TavlaKnob>();
              knob->setup (tempoIndex, d, testassets::generatedArchive(), 0, 5, "HP");
              knob->placeAt (0, 0);
              return std::unique_ptr<MKParameterComponent> (std::move (knob));
          } },
        { "ResizeableTavlaKnob", [] (MKParameterDelegate* d) {
              auto knob = std::make_unique<ResizeableTavlaKnob>();
              knob->setup (tempoIndex, d, testassets::generatedArchive(), "RESO");
              knob->selectSize (1, 3);
              knob->placeAt (0, 0);
              return std::unique_ptr<MKParameterComponent> (std::move (knob));
          } },
        { "MKSlider", [] (MKParameterDelegate* d) {
              auto slider = std::make_unique<MKSlider>();
              slider->setup (tempoIndex, d, {}, 38, 18, {}, 0.0f);
              slider->setSize (32, 113);
              return std::unique_ptr<MKParameterComponent> (std::move (slider));
          } },
        { "MKSliderHorizontal", [] (MKParameterDelegate* d) {
              auto slider = std::make_unique<MKSlider>();
              slider->setup (tempoIndex, d, {}, 38, 18, {}, 0.0f);
              // Set after setup; towardsOne reads this flag to drag right instead of up for this
              // kind.
              slider->horizontal = true;
              slider->setSize (200, 32);
              return std::unique_ptr<MKParameterComponent> (std::move (slider));
          } },
        { "TavlaSlider", [] (MKParameterDelegate* d) {
              auto slider = std::make_unique<TavlaSlider>();
              slider->setup (tempoIndex, d, testassets::generatedArchive(), 2, "SPEED");
              slider->setSize (32, 113);
              return std::unique_ptr<MKParameterComponent> (std::move (slider));
          } },
    };
    return kinds;
}

// The control in a page of a real window, with room around it.
struct Stage
{
    // The order matters. The tree is built and the control placed before the window wraps root,
    // and the mouse driver is made from that window, so it must come after it.
    explicit Stage (const ControlKind& kind, MKParameterDelegate* delegate = nullptr)
        : control (kind.make (delegate))
    {
        page.setSize (320, 200);
        root.setSize (320, 200);
        root.addAndMakeVisible (page);
        page.addAndMakeVisible (*control);
        control->setTopLeftPosition (60, 40);
        // The tests rely on this starting value of 0.5: drags must end above it, and a disabled
        // control must still show exactly 0.5.
        control->setValue (0.5f, false);
        window = std::make_unique<gui::TestWindow> (root);
        mouse = std::make_unique<gui::MouseDriver> (*window);
    }

    juce::Point<float> centre() const { return gui::centreOf (*control); }
    // A point that moves the value up (towards 1) along the control's axis.
    juce::Point<float> towardsOne (float pixels) const
    {
        // The cast gives null for every knob, so only a horizontal MKSlider moves along x.
        // Otherwise y is negated because screen y grows downwards: towardsOne (12) on a vertical
        // slider is centre + (0, -12).
        auto* slider = dynamic_cast<MKSlider*> (control.get());
        return centre() + (slider != nullptr && slider->horizontal ? juce::Point<float> (pixels, 0)
                                                                   : juce::Point<float> (0, -pixels));
    }

    // Declared before control, so these are constructed first and destroyed after it. Window and
    // mouse, declared last, are destroyed first.
    juce::Component root, page;
    // Held by unique_ptr so the deletion tests can reset it while the button is down.
    std::unique_ptr<MKParameterComponent> control;
    std::unique_ptr<gui::TestWindow> window;
    std::unique_ptr<gui::MouseDriver> mouse;
};

class ControlMouse : public ::testing::TestWithParam<ControlKind>
{
};

// Makes one copy of each TEST_P per entry in controlKinds, seven in all, each named after its
// kind.
INSTANTIATE_TEST_SUITE_P (Kinds, ControlMouse, ::testing::ValuesIn (controlKinds()),
                          [] (const auto& kind) { return std::string (kind.param.name); });

TEST_P (ControlMouse, HoverIsReportedOnEnterAndExit)
{
    ControlRecorder recorder;
    Stage stage (GetParam(), &recorder);
    // The first move enters the control and the second, to (-20, -20), leaves it, giving one hover
    // start and one hover end.
    stage.mouse->move (stage.centre(), stage.control.get());
    stage.mouse->move ({ -20, -20 }, stage.control.get());
    EXPECT_EQ (recorder.names (true), (Names { "hoverStarted", "hoverEnded" }));
    for (const auto& c : recorder.calls)
        EXPECT_EQ (c.index, tempoIndex);
}

TEST_P (ControlMouse, DragIsOneGestureWithAChangeAtEveryStep)
{
    ControlRecorder recorder;
    Stage stage (GetParam(), &recorder);
    // Three steps from the centre, each expected to yield one valueChanged between a single
    // gestureStarted and gestureEnded.
    stage.mouse->dragFromTo (stage.centre(), stage.towardsOne (12), 3, stage.control.get());

    EXPECT_EQ (recorder.names(), (Names { "gestureStarted", "valueChanged", "valueChanged", "valueChanged", "gestureEnded" }));
    EXPECT_EQ (recorder.gestureFaults (true), "");
    EXPECT_GT (stage.control->getValue(), 0.5f);
    // The last value sent to the delegate must equal what the control holds, so the final step is
    // not lost.
    EXPECT_EQ (recorder.reportedValues().back(), stage.control->getValue());
}

TEST_P (ControlMouse, WheelStepsWithoutAGesture)
{
    // The table expects a change of 0.2 times deltaY, or a tenth of that with Alt held, clamped to
    // 0..1. For example, 0.5 from 0.5 gives 0.6, or 0.51 with Alt; 1.0 from 0.9 would be 1.1 and
    // stops at 1; 0.25 from 0 gives 0.05.
    struct WheelCase { float deltaY; bool alt; float start; float expected; };
    const WheelCase cases[] = {
        { 0.5f, false, 0.5f, 0.6f },   { 0.5f, true, 0.5f, 0.51f },   { -0.5f, false, 0.05f, 0.0f },
        { -0.5f, true, 0.5f, 0.49f },  { 1.0f, false, 0.9f, 1.0f },   { 0.25f, false, 0.0f, 0.05f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("deltaY " + std::to_string (c.deltaY) + (c.alt ? " alt" : "") + " from " + std::to_string (c.start));
        ControlRecorder recorder;
        // A new Stage and recorder per case, so each case starts from an empty record and a new
        // mouse driver.
        Stage stage (GetParam(), &recorder);
        // The test relies on this set not being recorded, since only the wheel's single
        // valueChanged is expected.
        stage.control->setValue (c.start, false);
        if (c.alt)
            stage.mouse->holdModifiers (juce::ModifierKeys::altModifier);
        stage.mouse->wheel (stage.centre(), c.deltaY, stage.control.get());

        // A wheel step is a lone valueChanged, with no gesture calls around it.
        EXPECT_EQ (recorder.names(), (Names { "valueChanged" }));
        EXPECT_NEAR (stage.control->getValue(), c.expected, 1e-6);
        EXPECT_EQ (recorder.reportedValues().at (0), stage.control->getValue());
    }
}

TEST_P (ControlMouse, DoubleClickSetsTheDefaultInAGestureOfItsOwn)
{
    ControlRecorder recorder;
    // The default the double-click must restore, read through the recorder acting as delegate.
    recorder.defaults[tempoIndex] = 0.3f;
    Stage stage (GetParam(), &recorder);
    // Differs from the default 0.3, so the double-click's change is visible.
    stage.control->setValue (0.8f, false);
    stage.mouse->doubleClick (stage.centre(), stage.control.get());

    // Two presses (each its own empty gesture), then the default's gesture.
    EXPECT_EQ (recorder.names(), (Names { "gestureStarted", "gestureEnded", "gestureStarted", "gestureEnded",
                                          "gestureStarted", "valueChanged", "gestureEnded" }));
    // Only 0.3 is reported: the two presses themselves move nothing.
    EXPECT_EQ (recorder.reportedValues(), std::vector<float> { 0.3f });
    EXPECT_EQ (stage.control->getValue(), 0.3f);
    EXPECT_EQ (recorder.gestureFaults (true), "");
}

TEST_P (ControlMouse, WithoutADelegateTheMouseStillMovesTheValueButADoubleClickDoesNothing)
{
    // No recorder is given, so the control's delegate is nullptr.
    Stage stage (GetParam());
    stage.mouse->dragFromTo (stage.centre(), stage.towardsOne (10), 2, stage.control.get());
    const float dragged = stage.control->getValue();
    EXPECT_GT (dragged, 0.5f);
    stage.mouse->wheel (stage.centre(), -0.5f, stage.control.get());
    // The same 0.1 step per -0.5 of wheel as in the wheel table, e.g. from 0.6 down to 0.5.
    EXPECT_NEAR (stage.control->getValue(), dragged - 0.1f, 1e-6);
    const float wheeled = stage.control->getValue();
    stage.mouse->doubleClick (stage.centre(), stage.control.get());
    // With no delegate there is no default to read, and the value stays where the wheel left it.
    EXPECT_EQ (stage.control->getValue(), wheeled);
}

// Disabled: the control itself, or its page (JUCE's enablement includes the parents).
struct Disabling
{
    const char* what;
    std::function<juce::Component& (Stage&)> target;
};

// Each test that loops over these builds a new Stage per entry, so disabling the page in the
// second case starts from an enabled control.
const Disabling disablings[] = {
    { "the control", [] (Stage& s) -> juce::Component& { return *s.control; } },
    { "its page", [] (Stage& s) -> juce::Component& { return s.page; } },
};

TEST_P (ControlMouse, DisabledIgnoresTheMouseButReportsHover)
{
    for (const auto& disabling : disablings)
    {
        SCOPED_TRACE (std::string ("disabled: ") + disabling.what);
        ControlRecorder recorder;
        recorder.defaults[tempoIndex] = 0.3f;
        Stage stage (GetParam(), &recorder);
        // Disabled before any mouse input, so no gesture can have begun.
        disabling.target (stage).setEnabled (false);

        auto& m = *stage.mouse;
        const auto* c = stage.control.get();
        m.move (stage.centre(), c);
        m.dragFromTo (stage.centre(), stage.towardsOne (10), 4, c);   // staying on the smallest knob
        m.wheel (stage.centre(), 0.5f, c);
        m.doubleClick (stage.centre(), c);
        m.move ({ -20, -20 }, c);

        // Even with every kind of input tried, only hover gets through while disabled.
        EXPECT_EQ (recorder.names (true), (Names { "hoverStarted", "hoverEnded" }));
        EXPECT_EQ (stage.control->getValue(), 0.5f);
    }
}

// The gesture rule. Each case fails on the plain protocol, whose release
// does nothing while the control is disabled and whose drags move the value
// whenever the control is enabled.
TEST_P (ControlMouse, DisabledWhilePressedStillEndsItsGestureOnRelease)
{
    for (const auto& disabling : disablings)
    {
        SCOPED_TRACE (std::string ("disabled: ") + disabling.what);
        ControlRecorder recorder;
        Stage stage (GetParam(), &recorder);
        auto& m = *stage.mouse;
        const auto* c = stage.control.get();

        m.press (stage.centre(), c);
        m.drag (stage.towardsOne (5), c);
        // Captured after the enabled drag has moved the value, so the drag made while disabled can
        // be shown to change nothing.
        const float beforeDisabling = stage.control->getValue();
        // Host sync switched on mid-drag: the editor's tick disables the tempo knob.
        disabling.target (stage).setEnabled (false);
        m.drag (stage.towardsOne (15), c);
        m.release (stage.towardsOne (15), c);

        // Exactly one change, from the 5-pixel drag made while enabled. The gesture is ended by
        // the release even though the control is disabled by then.
        EXPECT_EQ (recorder.names(), (Names { "gestureStarted", "valueChanged", "gestureEnded" }));
        EXPECT_EQ (recorder.gestureFaults (true), "");
        EXPECT_EQ (stage.control->getValue(), beforeDisabling);

        // Enabled again, the next drag is a complete gesture of its own.
        disabling.target (stage).setEnabled (true);
        // Cleared so the next expectation sees only the new drag.
        recorder.clear();
        m.dragFromTo (stage.centre(), stage.towardsOne (5), 1, c);
        EXPECT_EQ (recorder.names(), (Names { "gestureStarted", "valueChanged", "gestureEnded" }));
    }
}

TEST_P (ControlMouse, DisabledByItsOwnValueChangeStillEndsItsGesture)
{
    ControlRecorder recorder;
    Stage stage (GetParam(), &recorder);
    // A parameter write that disables the control at once (sync switched on by the same edit).
    recorder.afterCall = [&] (const controltest::Call& call) {
        if (call.what == "valueChanged")
            stage.control->setEnabled (false);
    };
    stage.mouse->dragFromTo (stage.centre(), stage.towardsOne (12), 3, stage.control.get());

    // Three drag steps but one valueChanged, and the gesture still ends on release.
    EXPECT_EQ (recorder.names(), (Names { "gestureStarted", "valueChanged", "gestureEnded" }));
    EXPECT_EQ (recorder.gestureFaults (true), "");
}

TEST_P (ControlMouse, PressedWhileDisabledThenEnabledChangesNothing)
{
    ControlRecorder recorder;
    Stage stage (GetParam(), &recorder);
    auto& m = *stage.mouse;
    const auto* c = stage.control.get();

    // Pressed while disabled, so no gesture begins. Enabling before the drag must not start one
    // mid-press.
    stage.control->setEnabled (false);
    m.press (stage.centre(), c);
    stage.control->setEnabled (true);
    m.drag (stage.towardsOne (10), c);
    m.release (stage.towardsOne (10), c);

    // No gesture was begun, so no value may change and no gesture may end.
    EXPECT_EQ (recorder.names(), Names {});
    EXPECT_EQ (stage.control->getValue(), 0.5f);
}

TEST_P (ControlMouse, DeletedWhilePressedEndsItsOpenGesture)
{
    ControlRecorder recorder;
    Stage stage (GetParam(), &recorder);
    auto& m = *stage.mouse;

    m.press (stage.centre(), stage.control.get());
    m.drag (stage.towardsOne (6), stage.control.get());
    // Converted before the reset, because the conversion takes the control, which no longer exists
    // afterwards.
    const auto releaseAt = m.toPeer (stage.towardsOne (6), stage.control.get());
    stage.control.reset();   // the editor closes while the knob is held

    // The gestureEnded here comes from deleting the control, before any release.
    EXPECT_EQ (recorder.names(), (Names { "gestureStarted", "valueChanged", "gestureEnded" }));
    EXPECT_EQ (recorder.calls.back().index, tempoIndex);

    // The release goes to the top-level component since the control is gone, and must not end the
    // gesture a second time.
    m.release (releaseAt, &stage.window->getTopLevel());
    EXPECT_EQ (recorder.gestureFaults (true), "");
    EXPECT_EQ (recorder.count ("gestureEnded"), 1);
}

TEST_P (ControlMouse, DeletedWhenNotPressedReportsNothing)
{
    ControlRecorder recorder;
    Stage stage (GetParam(), &recorder);
    // A completed drag first, so that deletion has no open gesture to end.
    stage.mouse->dragFromTo (stage.centre(), stage.towardsOne (6), 2, stage.control.get());
    recorder.clear();
    stage.control.reset();
    EXPECT_EQ (recorder.names(), Names {});
}

TEST_P (ControlMouse, EveryGestureBegunIsEndedExactlyOnce)
{
    ControlRecorder recorder;
    // The default the double-click restores within the session below.
    recorder.defaults[tempoIndex] = 0.25f;
    Stage stage (GetParam(), &recorder);
    auto& m = *stage.mouse;
    const auto* c = stage.control.get();
    const auto centre = stage.centre();

    // A session of everything a person does, enablement flipping in between.
    m.dragFromTo (centre, stage.towardsOne (8), 3, c);
    m.doubleClick (centre, c);
    m.press (centre, c);
    stage.control->setEnabled (false);
    // A drag while disabled within a gesture begun while enabled.
    m.drag (stage.towardsOne (4), c);
    stage.control->setEnabled (true);
    m.drag (stage.towardsOne (9), c);
    m.release (stage.towardsOne (9), c);
    stage.control->setEnabled (false);
    // Pressed while disabled, so this press and its drag begin no gesture.
    m.press (centre, c);
    stage.control->setEnabled (true);
    m.drag (stage.towardsOne (-9), c);
    m.release (stage.towardsOne (-9), c);
    // The right button still starts a gesture here; it is counted below.
    m.press (centre, c, juce::ModifierKeys::rightButtonModifier);
    m.drag (stage.towardsOne (-30), c);
    m.release (stage.towardsOne (-30), c);
    m.dragFromTo (centre, stage.towardsOne (400), 5, c);   // far past the end and outside the window

    EXPECT_EQ (recorder.gestureFaults (true), "");
    // One from the first drag, three from the double-click (two presses and the default's
    // gesture), one from the press made while enabled, none from the press made while disabled,
    // one from the right-button press and one from the last drag: seven.
    EXPECT_EQ (recorder.count ("gestureStarted"), 7);
    for (float v : recorder.reportedValues())
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << v;
    // The last drag runs 400 pixels towards one, so the value clamps at 1.
    EXPECT_EQ (stage.control->getValue(), 1.0f);
}

TEST_P (ControlMouse, ValuesFromTheMouseStayInsideTheRangeEvenFromNotANumber)
{
    // JUCE's float parameter lets a host's NaN through, and the refresh stores it.
    for (const bool wheel : { false, true })
    {
        SCOPED_TRACE (wheel ? "wheel" : "drag");
        ControlRecorder recorder;
        Stage stage (GetParam(), &recorder);
        // Drawn as 0, as the mouse takes it (and without faults in JUCE's graphics).
        stage.control->setValue (0.0f, true);
        const auto atZero = gui::snapshot (*stage.control);
        // Stored through the same call as the 0 above, and it must draw exactly like 0.
        stage.control->setValue (std::numeric_limits<float>::quiet_NaN(), true);
        EXPECT_TRUE (gui::sameImage (gui::snapshot (*stage.control), atZero));
        gui::pumpMessages (5);
        if (wheel)
            stage.mouse->wheel (stage.centre(), 0.25f, stage.control.get());
        else
            stage.mouse->dragFromTo (stage.centre(), stage.towardsOne (6), 1, stage.control.get());

        // Exactly one change is expected: a single wheel step or a one-step drag.
        ASSERT_EQ (recorder.reportedValues().size(), 1u);
        const float reported = recorder.reportedValues()[0];
        // A NaN fails here, since both comparisons are false for it.
        EXPECT_TRUE (reported >= 0.0f && reported <= 1.0f) << reported;
    }
}
}
