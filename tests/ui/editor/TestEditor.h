#pragma once

// A small editor on the framework's editor base: two pages with a checkbox
// each and a control that opens gestures as a test tells it to, so the base's
// own behaviour can be tested apart from the product's.

#include "TempAppDataRoot.h"
#include "TestAssets.h"
#include "processor/TovimbraAudioProcessor.h"
#include "ui/kit/TavlaCheckbox.h"
#include "ui/kit/TavlaEditor.h"

#include <memory>

namespace editortest
{
// The archive the build generates, where an editor on this product folder looks for it.
inline void installGeneratedArchive (const TempAppDataRoot& appData)
{
    auto folder = appData.productFolder().getChildFile ("appdata");
    folder.createDirectory();
    testassets::generatedArchiveFile().copyFileTo (folder.getChildFile ("Assets.tva"));
}

// Opens a gesture on press and reports drags, and ends it on release only
// when told to: a stand-in for a control whose release never comes.
struct GestureProbe : MKParameterComponent
{
    bool endOnRelease = true;
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::orange); }
    void mouseDown (const juce::MouseEvent&) override { delegate->gestureStarted (this, parameterIndex); }
    void mouseDrag (const juce::MouseEvent& e) override
    {
        delegate->valueChanged (this, parameterIndex, juce::jlimit (0.0f, 1.0f, (float) e.x / (float) getWidth()));
    }
    void mouseUp (const juce::MouseEvent&) override
    {
        if (endOnRelease)
            delegate->gestureEnded (this, parameterIndex);
    }
};

class TestEditor : public TavlaEditor
{
public:
    explicit TestEditor (TovimbraAudioProcessor& p, bool finishSetUp = true)
        : TavlaEditor (p, "appdata/Assets.tva")
    {
        firstSwitch.setup (1, this, archive, "ONE", 1);
        secondSwitch.setup (2, this, archive, "TWO", 1);
        probe.setParameterIndex (0);
        probe.setDelegate (this);
        firstPage.addAndMakeVisible (firstSwitch);
        firstPage.addAndMakeVisible (probe);
        secondPage.addAndMakeVisible (secondSwitch);
        addTab (firstPage, "tovimbra/tabbar_carrier");
        addTab (secondPage, "tovimbra/tabbar_mod");
        if (finishSetUp)
            setUp (wideWidth, wideHeight);
    }

    ~TestEditor() override = default;

    juce::String getTooltipSampleText (int) override { return "100%"; }

    void layoutLarge() override
    {
        ++largeLayouts;
        setPresetBarAtTop (false);
        firstSwitch.placeAt (40, 60);
        probe.setBounds (100, 100, 100, 20);
        secondSwitch.placeAt (600, 60);
    }

    void layoutSmall() override
    {
        ++smallLayouts;
        setPresetBarAtTop (true);
        firstSwitch.placeAt (40, 40);
        probe.setBounds (100, 100, 100, 20);
        secondSwitch.placeAt (40, 40);
    }

    using TavlaEditor::presetBarAtTop;
    using TavlaEditor::presetBarBackdrop;
    using TavlaEditor::presetBarPlaced;
    using TavlaEditor::titleImage;
    using TavlaEditor::titlePlacement;
    using TavlaEditor::contentWidth;
    using TavlaEditor::contentHeight;

    juce::Component firstPage, secondPage;
    TavlaCheckbox firstSwitch, secondSwitch;
    GestureProbe probe;
    int largeLayouts = 0, smallLayouts = 0;
};

// Records what a host sees of the processor's parameters.
struct HostRecorder : juce::AudioProcessorListener
{
    std::vector<std::string> events;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        events.push_back ("value " + std::to_string (index));
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        events.push_back ("begin " + std::to_string (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        events.push_back ("end " + std::to_string (index));
    }
    int count (const std::string& e) const { return (int) std::count (events.begin(), events.end(), e); }
};
}
