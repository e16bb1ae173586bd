/*
 * Checks how MKParameterComponent controls take their values from an MKParameterDelegate. It
 * covers the base delegate's default answers, when updateFromDelegate reports and announces a
 * change, and which controls a refreshAll walk reaches. RecordingDelegate answers from a map and
 * logs each valueChanged call. CountingControl counts refresh calls and then defers to the base
 * class. A control needs its delegate and its parameter index set before a refresh can update it.
 */
#include "GuiTestRig.h"
#include "KitTestComponents.h"
#include "ui/kit/MKParameterComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// A parameter model with a value per index that records every call.
struct RecordingDelegate : MKParameterDelegate
{
    // Read with operator[], so an index that was never set is added to the map and reads back as
    // 0.0f.
    std::map<int, float> values;
    std::vector<std::string> calls;
    int valueReads = 0;

    float getValue (int index) override
    {
        ++valueReads;
        return values[index];
    }
    void valueChanged (MKParameterComponent*, int index, float v) override
    {
        // Logged with std::to_string, which writes six decimals, so the test builds its expected
        // text the same way instead of writing a literal.
        calls.push_back ("valueChanged " + std::to_string (index) + " " + std::to_string (v));
    }
};

// Counts the refresh walk's calls.
struct CountingControl : MKParameterComponent
{
    int updates = 0;
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::grey); }
    bool updateFromDelegate (bool notify) override
    {
        ++updates;
        // Counts every call, changed or not, and leaves the comparison and any notification to the
        // base class.
        return MKParameterComponent::updateFromDelegate (notify);
    }
};

struct Container : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

TEST (ParameterBinding, InterfaceDefaults)
{
    MKParameterDelegate delegate;
    EXPECT_EQ (delegate.getValueText (3), "strVal");
    EXPECT_EQ (delegate.getParameterName (7), "PAR7");
    EXPECT_EQ (delegate.getParameterName (30), "PAR30");
    EXPECT_EQ (delegate.getDefaultValue (1), 0.0f);
    EXPECT_EQ (delegate.getValue (1), 0.0f);

    MKParameterComponent control;
    EXPECT_EQ (control.getParameterIndex(), -1);
    EXPECT_EQ (control.getValue(), 0.0f);
    control.setValueForParameter (12, 0.25f);
    EXPECT_EQ (control.getValue(), 0.25f);
    // Index 12 was set, yet index 29 returns the same 0.25f, so one stored value answers for every
    // index.
    EXPECT_EQ (control.getValueForParameter (29), 0.25f);
}

TEST (ParameterBinding, UpdateFromDelegateReportsChangeOnlyWhenAskedTo)
{
    RecordingDelegate delegate;
    CountingControl control;
    control.setDelegate (&delegate);
    control.setParameterIndex (4);

    delegate.values[4] = 0.0f;
    // A fresh control holds 0.0f, so a model value of 0.0f is no change: it returns false, and no
    // valueChanged is sent even with notify on.
    EXPECT_FALSE (control.updateFromDelegate (true));   // equal: nothing at all
    EXPECT_TRUE (delegate.calls.empty());

    delegate.values[4] = 0.6f;
    // The value changed but notify is false, so the control takes the value and returns true
    // without writing back to the model.
    EXPECT_TRUE (control.updateFromDelegate (false));
    EXPECT_EQ (control.getValue(), 0.6f);
    EXPECT_TRUE (delegate.calls.empty());

    delegate.values[4] = 0.7f;
    EXPECT_TRUE (control.updateFromDelegate (true));
    ASSERT_EQ (delegate.calls.size(), 1u);
    EXPECT_EQ (delegate.calls[0], "valueChanged 4 " + std::to_string (0.7f));

    // A NaN never equals, so it is taken (the model never holds one).
    delegate.values[4] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (control.updateFromDelegate (false));
}

TEST (ParameterBinding, RefreshWalksContainersButNeverBelowAControl)
{
    RecordingDelegate delegate;
    Container root, page, plate;
    CountingControl bound, unbound, several, innerOfBound, innerOfUnbound;
    root.addAndMakeVisible (page);
    page.addAndMakeVisible (plate);
    plate.addAndMakeVisible (bound);
    page.addAndMakeVisible (unbound);
    root.addAndMakeVisible (several);
    bound.addAndMakeVisible (innerOfBound);
    unbound.addAndMakeVisible (innerOfUnbound);
    // Invisible containers are walked too: a hidden page still follows its parameters.
    page.setVisible (false);

    // All five controls get the delegate. However, unbound keeps index -1, and the two inner
    // controls sit below other controls, so a refresh reaches only bound and several.
    for (auto* c : { &bound, &unbound, &several, &innerOfBound, &innerOfUnbound })
        c->setDelegate (&delegate);
    bound.setParameterIndex (2);
    several.setParameterIndex (MKParameterComponent::severalParameters);
    innerOfBound.setParameterIndex (3);
    innerOfUnbound.setParameterIndex (5);
    delegate.values = { { 2, 0.2f }, { 3, 0.3f }, { 5, 0.5f }, { -2, 0.9f } };

    MKParameterComponent::refreshAll (root);

    EXPECT_EQ (bound.updates, 1);
    EXPECT_EQ (bound.getValue(), 0.2f);
    EXPECT_EQ (several.updates, 1);
    // A control at index -1 is skipped, and the walk never enters a control's children, so
    // innerOfUnbound is not reached either.
    EXPECT_EQ (unbound.updates, 0);
    EXPECT_EQ (innerOfBound.updates, 0);
    EXPECT_EQ (innerOfUnbound.updates, 0);
    EXPECT_TRUE (delegate.calls.empty());   // a refresh never writes back
}

TEST (ParameterBinding, RefreshRepaintsOnlyWhatChanged)
{
    RecordingDelegate delegate;
    Container root;
    CountingControl still, moved;
    for (auto* c : { &still, &moved })
    {
        root.addAndMakeVisible (*c);
        c->setDelegate (&delegate);
        c->setSize (40, 40);
    }
    still.setParameterIndex (0);
    moved.setParameterIndex (1);
    delegate.values = { { 0, 0.0f }, { 1, 0.0f } };
    auto& stillRepaints = kittest::RepaintCounter::installOn (still);
    auto& movedRepaints = kittest::RepaintCounter::installOn (moved);
    // The baselines are taken after the counters are installed, so repaints from adding and sizing
    // the controls are not counted.
    const int stillBefore = stillRepaints.whole, movedBefore = movedRepaints.whole;

    delegate.values[1] = 0.5f;   // host automation moved parameter 1 only
    MKParameterComponent::refreshAll (root);

    EXPECT_EQ (stillRepaints.whole, stillBefore);
    EXPECT_EQ (movedRepaints.whole, movedBefore + 1);
    EXPECT_EQ (moved.getValue(), 0.5f);
}
}
