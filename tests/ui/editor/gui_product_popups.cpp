// The note-length panel belongs to the page and layout it was opened on: a
// host's resize into the other layout, or another compact page, closes it
// (panel and backdrop), and a press where it lay writes no length. A resize
// within one layout keeps it open. An editor deleted with the panel open
// leaves nothing behind.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"

using namespace producttest;

namespace
{
// The centre of the panel's last choice ("1/16") where the panel lies or
// would lie, in content coordinates (the panel's host is the content area).
juce::Point<float> lastChoiceOf (TavlaPopupList& picker)
{
    auto& button = picker.choices.slots[TavlaPopupList::numChoices - 1].button;
    return (picker.getPosition() + picker.choices.getPosition() + button.getPosition()).toFloat() + gui::centreOf (button);
}

TEST_F (ProductEditor, TheNotePanelClosesWhenTheLayoutOrThePageChanges)
{
    struct Case
    {
        const char* what;
        std::function<void (TovimbraAudioProcessorEditor&)> before, change;
        bool closes;
    };
    const auto compactEffectsPage = [] (TovimbraAudioProcessorEditor& e) {
        e.setSize (570, 177);
        e.getTabBar().select (2);
    };
    const Case cases[] = {
        { "the host makes the wide editor 800 x 300", {}, [] (auto& e) { e.setSize (800, 300); }, true },
        { "the host makes the compact editor wide", compactEffectsPage, [] (auto& e) { e.setSize (1024, 335); }, true },
        { "another compact page", compactEffectsPage, [] (auto& e) { e.getTabBar().select (0); }, true },
        { "the host makes the wide editor larger", {}, [] (auto& e) { e.setSize (1100, 400); }, false },
        { "the host makes the compact editor larger", compactEffectsPage, [] (auto& e) { e.setSize (900, 300); }, false },
    };

    for (const auto& c : cases)
    {
        parameter (29).setValue (0.0f);
        EditorInWindow w (*processor);
        auto& editor = w.editor;
        auto& picker = editor.delayLengthPicker;
        if (c.before)
            c.before (editor);
        w.mouse.click (gui::centreOf (picker.button), &picker.button);
        ASSERT_TRUE (picker.isOpen()) << c.what;

        c.change (editor);
        EXPECT_EQ (picker.isOpen(), ! c.closes) << c.what;
        EXPECT_EQ (picker.plate.getParentComponent() != nullptr, ! c.closes) << c.what;

        // A press where the panel's "1/16" lies (or would lie).
        w.mouse.click (lastChoiceOf (picker), &editor.getContent());
        EXPECT_EQ (parameter (29).getValue(), c.closes ? 0.0f : 1.0f) << c.what;
        EXPECT_EQ (w.host.count ("begin 29"), c.closes ? 0 : 1) << c.what;
    }
}

TEST_F (ProductEditor, AnEditorDeletedWithTheNotePanelOpenLeavesNothing)
{
    parameter (29).setValue (0.0f);
    HostRecorder host;
    processor->addListener (&host);
    juce::Component holder;
    holder.setSize (1024, 335);
    gui::TestWindow window (holder);
    juce::Point<float> lastChoice;
    {
        gui::MouseDriver mouse (window);
        auto editor = std::make_unique<TovimbraAudioProcessorEditor> (*processor);
        holder.addAndMakeVisible (*editor);
        auto& picker = editor->delayLengthPicker;
        mouse.click (gui::centreOf (picker.button), &picker.button);
        ASSERT_TRUE (picker.isOpen());
        lastChoice = lastChoiceOf (picker);   // the content lies at (0, 0) of the editor

        editor.reset();
        EXPECT_EQ (holder.getNumChildComponents(), 0);
        mouse.click (lastChoice, &holder);
        gui::pumpMessages (20);
    }
    EXPECT_EQ (parameter (29).getValue(), 0.0f);
    EXPECT_EQ (host.count ("begin 29"), 0);
    processor->removeListener (&host);
}
}
