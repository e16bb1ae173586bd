// Pictures of the product editor for a person to look at (build/shots): both
// layouts and every compact page, the browser open over each, the note
// picker open, a value tooltip while a fader is dragged, the tempo knob
// greyed by host sync, and the editor without its archive.

#include "GuiTestRig.h"
#include "Shots.h"
#include "TempAppDataRoot.h"
#include "TestAssets.h"
#include "TestEditor.h"
#include "processor/TovimbraAudioProcessor.h"
#include "tests/presets/FactoryBanks.h"
#include "ui/editor/TovimbraAudioProcessorEditor.h"

#include <memory>

namespace
{
// A fresh processor on a product folder of its own, with the generated
// artwork and, when asked, the factory banks.
struct Product
{
    TempAppDataRoot appData;
    std::unique_ptr<TovimbraAudioProcessor> processor;

    explicit Product (bool withFactoryBanks = false)
    {
        editortest::installGeneratedArchive (appData);
        if (withFactoryBanks)
            shots::require (presetfixtures::copyFactoryBanksTo (appData.productFolder()), "no factory banks to copy");
        processor = std::make_unique<TovimbraAudioProcessor>();
    }
};

void shoot (TovimbraAudioProcessorEditor& editor, const juce::String& name)
{
    testassets::writeShot (gui::snapshot (editor), name);
}

TOVIMBRA_SHOT (EditorLayouts)
{
    Product product (true);
    TovimbraAudioProcessorEditor editor (*product.processor);
    gui::TestWindow window (editor);
    gui::pumpMessages (50);

    shoot (editor, "editor-wide.png");

    editor.setSize (570, 177);
    const char* pages[] = { "editor-compact-carrier.png", "editor-compact-modulator.png", "editor-compact-effects.png" };
    for (int tab = 0; tab < 3; ++tab)
    {
        editor.getTabBar().select (tab);
        gui::pumpMessages (20);
        shoot (editor, pages[tab]);
    }

    // The browser over each layout, opened from the preset bar.
    gui::MouseDriver mouse (window);
    auto& view = editor.getPresetController()->getView();
    mouse.click (gui::centreOf (view.presetBar), &view.presetBar);
    shots::require (view.isOpen(), "the compact preset bar opened no browser");
    gui::pumpMessages (20);
    shoot (editor, "editor-compact-browser.png");
    view.backgroundClicked();

    editor.setSize (1024, 335);
    mouse.click (gui::centreOf (view.presetBar), &view.presetBar);
    shots::require (view.isOpen(), "the wide preset bar opened no browser");
    gui::pumpMessages (20);
    shoot (editor, "editor-wide-browser.png");
    view.backgroundClicked();
}

TOVIMBRA_SHOT (EditorPopupTooltipAndSync)
{
    Product product;
    TovimbraAudioProcessorEditor editor (*product.processor);
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);

    // The note picker open, in both layouts.
    auto& picker = editor.delayLengthPicker;
    mouse.click (gui::centreOf (picker.button), &picker.button);
    shots::require (picker.getParentComponent() != nullptr, "the note picker did not open");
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
    const auto tooltipShown = [&] { return editor.getTooltip()->getAlpha() >= 1.0f; };
    auto& fader = editor.wobbleDepthFader;
    mouse.press (gui::centreOf (fader), &fader);
    mouse.drag (gui::centreOf (fader) - juce::Point<float> (0, 12), &fader);
    shots::require (gui::pumpUntil (tooltipShown, 1000), "no tooltip over the fader");
    shoot (editor, "editor-wide-tooltip.png");
    mouse.release (gui::centreOf (fader) - juce::Point<float> (0, 12), &fader);

    // The envelope's tooltip, in the compact layout.
    editor.setSize (570, 177);
    editor.getTabBar().select (0);
    auto& envelope = editor.ampEnvelope;
    const juce::Point<float> sustain (envelope.getWidth() * 0.6f, envelope.getHeight() * 0.5f);
    mouse.press (sustain, &envelope);
    mouse.drag (sustain - juce::Point<float> (0, 8), &envelope);
    shots::require (gui::pumpUntil (tooltipShown, 1000), "no tooltip over the envelope");
    shoot (editor, "editor-compact-tooltip.png");
    mouse.release (sustain - juce::Point<float> (0, 8), &envelope);
    editor.setSize (1024, 335);

    // Host sync on: the tempo knob greyed (once the last tooltip has faded).
    shots::require (gui::pumpUntil ([&] { return editor.getTooltip()->getAlpha() == 0.0f; }, 2000),
                    "the tooltip did not fade");
    product.processor->getParameters()[30]->setValue (1.0f);
    editor.timerCallback();
    shots::require (! editor.delayTempoKnob.isEnabled(), "the tempo knob is not greyed");
    shoot (editor, "editor-wide-synced.png");
}

TOVIMBRA_SHOT (EditorWithoutTheArchive)
{
    Product product;
    product.appData.productFolder().getChildFile ("appdata/Assets.tva").deleteFile();
    TovimbraAudioProcessorEditor editor (*product.processor);
    shots::require (! editor.getArchive().isOpen(), "the archive is still there");
    shoot (editor, "editor-wide-no-archive.png");
    editor.setSize (570, 177);
    shoot (editor, "editor-compact-no-archive.png");
}
}
