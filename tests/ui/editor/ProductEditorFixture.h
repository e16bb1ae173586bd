#pragma once

// The product editor on a fresh processor, with the generated artwork where
// the editor looks for it (and, when a test asks, the factory banks).

#include "GuiTestRig.h"
#include "TempAppDataRoot.h"
#include "TestAssets.h"
#include "TestEditor.h"
#include "processor/TovimbraAudioProcessor.h"
#include "tests/presets/FactoryBanks.h"
#include "ui/editor/TovimbraAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace producttest
{
using editortest::HostRecorder;

class ProductEditor : public ::testing::Test
{
protected:
    TempAppDataRoot appData;
    std::unique_ptr<TovimbraAudioProcessor> processor;

    void SetUp() override
    {
        editortest::installGeneratedArchive (appData);
        processor = std::make_unique<TovimbraAudioProcessor>();
    }

    juce::AudioProcessorParameter& parameter (int index) { return *processor->getParameters()[index]; }
};

// The editor in a real window, with what a host sees of the parameters.
struct EditorInWindow
{
    explicit EditorInWindow (TovimbraAudioProcessor& p)
        : processor (p), editor (p), window (editor), mouse (window)
    {
        processor.addListener (&host);
    }
    ~EditorInWindow() { processor.removeListener (&host); }

    TovimbraAudioProcessor& processor;
    TovimbraAudioProcessorEditor editor;
    HostRecorder host;
    gui::TestWindow window;
    gui::MouseDriver mouse;
};

// Every parameter control below root, as the editor's refresh walks them:
// through plain containers, never below a control.
inline void collectControls (juce::Component& root, std::vector<MKParameterComponent*>& found)
{
    for (auto* child : root.getChildren())
    {
        if (auto* control = dynamic_cast<MKParameterComponent*> (child))
            found.push_back (control);
        else
            collectControls (*child, found);
    }
}
}
