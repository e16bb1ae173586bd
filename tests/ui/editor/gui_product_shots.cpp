// Pictures of the product editor for a person to look at (build/shots): both
// layouts and every compact page, the browser open over each, the note
// picker open, a value tooltip while a fader is dragged, the tempo knob
// greyed by host sync, and the editor without its archive.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"

using namespace producttest;

namespace
{
juce::Image shoot (TovimbraAudioProcessorEditor& editor, const juce::String& name)
{
    auto image = gui::snapshot (editor);
    testassets::writeShot (image, name);
    return image;
}

TEST_F (ProductEditor, ShotsOfBothLayouts)
{
    withFactoryBanks();
    TovimbraAudioProcessorEditor editor (*processor);
    gui::TestWindow window (editor);
    gui::pumpMessages (50);

    EXPECT_EQ (shoot (editor, "editor-wide.png").getBounds(), juce::Rectangle<int> (0, 0, 1024, 335));

    editor.setSize (570, 177);
    const char* pages[] = { "editor-compact-carrier.png", "editor-compact-modulator.png", "editor-compact-effects.png" };
    for (int tab = 0; tab < 3; ++tab)
    {
        editor.getTabBar().select (tab);
        gui::pumpMessages (20);
        EXPECT_EQ (shoot (editor, pages[tab]).getBounds(), juce::Rectangle<int> (0, 0, 570, 177));
    }

    // The browser over each layout, opened from the preset bar.
    gui::MouseDriver mouse (window);
    auto& view = editor.getPresetController()->getView();
    mouse.click (gui::centreOf (view.presetBar), &view.presetBar);
    ASSERT_TRUE (view.isOpen());
    gui::pumpMessages (20);
    shoot (editor, "editor-compact-browser.png");
    view.backgroundClicked();

    editor.setSize (1024, 335);
    mouse.click (gui::centreOf (view.presetBar), &view.presetBar);
    ASSERT_TRUE (view.isOpen());
    gui::pumpMessages (20);
    shoot (editor, "editor-wide-browser.png");
    view.backgroundClicked();
}

TEST_F (ProductEditor, ShotsOfPopupTooltipAndSync)
{
    TovimbraAudioProcessorEditor editor (*processor);
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);

    // The note picker open, in both layouts.
    auto& picker = editor.delayLengthPicker;
    mouse.click (gui::centreOf (picker.button), &picker.button);
    ASSERT_TRUE (picker.getParentComponent() != nullptr);
    gui::pumpMessages (40);
    shoot (editor, "editor-wide-note-picker.png");
    picker.close();
    editor.setSize (570, 177);
    editor.getTabBar().select (2);
    mouse.click (gui::centreOf (picker.button), &picker.button);
    gui::pumpMessages (40);
    shoot (editor, "editor-compact-note-picker.png");
    picker.close();
    editor.setSize (1024, 335);

    // A value tooltip while the wobble depth fader is held.
    auto& fader = editor.wobbleDepthFader;
    mouse.press (gui::centreOf (fader), &fader);
    mouse.drag (gui::centreOf (fader) - juce::Point<float> (0, 12), &fader);
    ASSERT_TRUE (gui::pumpUntil ([&] { return editor.getTooltip()->getAlpha() >= 1.0f; }, 1000));
    shoot (editor, "editor-wide-tooltip.png");
    mouse.release (gui::centreOf (fader) - juce::Point<float> (0, 12), &fader);

    // The envelope's tooltip, in the compact layout.
    editor.setSize (570, 177);
    editor.getTabBar().select (0);
    auto& envelope = editor.ampEnvelope;
    const juce::Point<float> sustain (envelope.getWidth() * 0.6f, envelope.getHeight() * 0.5f);
    mouse.press (sustain, &envelope);
    mouse.drag (sustain - juce::Point<float> (0, 8), &envelope);
    ASSERT_TRUE (gui::pumpUntil ([&] { return editor.getTooltip()->getAlpha() >= 1.0f; }, 1000));
    shoot (editor, "editor-compact-tooltip.png");
    mouse.release (sustain - juce::Point<float> (0, 8), &envelope);
    editor.setSize (1024, 335);

    // Host sync on: the tempo knob greyed (once the last tooltip has faded).
    ASSERT_TRUE (gui::pumpUntil ([&] { return editor.getTooltip()->getAlpha() == 0.0f; }, 2000));
    parameter (30).setValue (1.0f);
    editor.timerCallback();
    EXPECT_FALSE (editor.delayTempoKnob.isEnabled());
    shoot (editor, "editor-wide-synced.png");
}

TEST_F (ProductEditor, ShotsWithoutTheArchive)
{
    appData.productFolder().getChildFile ("appdata/Assets.tva").deleteFile();
    TovimbraAudioProcessorEditor editor (*processor);
    EXPECT_FALSE (editor.getArchive().isOpen());
    shoot (editor, "editor-wide-no-archive.png");
    editor.setSize (570, 177);
    shoot (editor, "editor-compact-no-archive.png");
}
}
