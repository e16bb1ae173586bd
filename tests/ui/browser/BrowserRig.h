// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The preset browser as a musician meets it: a processor on the factory banks
// and a user bank in a temporary product folder, an editor stand-in that
// provides the state and hosts the browser, the controller placed as the
// editor places it, all in a real window with the mouse at its peer.

#include "BrowserTestSupport.h"
#include "GuiTestRig.h"
#include "TempAppDataRoot.h"
#include "TestAssets.h"
#include "tests/presets/FactoryBanks.h"
#include "tests/presets/PresetFixtures.h"

#include "presets/PresetLibrary.h"
#include "processor/TovimbraAudioProcessor.h"
#include "ui/browser/PresetManagerController.h"
#include "ui/kit/MKAssetLoaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace browserrig
{
using presetfixtures::Values;

constexpr juce::uint32 validColour = 0xff4a4a4a;     // the editor's preset-bar colours
constexpr juce::uint32 invalidColour = 0xff804a4a;

// The editor's side of the controller: the processor's state in preset form,
// and itself as the component the browser opens over.
class EditorStandIn : public juce::Component,
                      public PresetManagerController::PresetDataProvider
{
public:
    explicit EditorStandIn (TovimbraAudioProcessor& processorToUse) : processor (processorToUse) {}

    juce::MemoryBlock* getState() override
    {
        auto* block = new juce::MemoryBlock();
        processor.getState (*block, true);
        return block;
    }

    void setState (const void* data, int size) override
    {
        ++stateLoads;
        processor.setState (data, size, true);
    }

    juce::Component* getHostComponent() override { return this; }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xffd6d6d6)); }

    TovimbraAudioProcessor& processor;
    int stateLoads = 0;
};

// The file chooser's stand-in: records what it is asked and answers when the
// test says so, as the platform chooser answers after the dialog closes.
struct ChooserStandIn
{
    std::vector<PresetManagerController::FileRequest> requests;
    std::function<void (const juce::File&)> pending;

    PresetManagerController::FileChooserLauncher launcher()
    {
        return [this] (const PresetManagerController::FileRequest& request, std::function<void (const juce::File&)> done)
        {
            requests.push_back (request);
            pending = std::move (done);
        };
    }

    // The user picks file (juce::File() for cancel).
    void answer (const juce::File& file)
    {
        ASSERT_TRUE (pending != nullptr) << "no chooser is open";
        auto done = std::move (pending);
        pending = nullptr;
        done (file);
    }
};

// The preset bar's look as the editor builds it.
inline PMStyle editorStyle()
{
    auto& archive = testassets::generatedArchive();
    return PMStyle (loadFont (archive, "fonts/overpass-mono-semibold.ttf"), 14.0f, juce::Image(),
                    juce::Colour (validColour), juce::Colour (invalidColour),
                    loadImage (archive, "btn_presets_left_default.png"),
                    loadImage (archive, "btn_presets_left_mousedown.png"),
                    loadImage (archive, "btn_presets_left_disabled.png"),
                    loadImage (archive, "btn_presets_right_default.png"),
                    loadImage (archive, "btn_presets_right_mousedown.png"),
                    loadImage (archive, "btn_presets_right_disabled.png"),
                    PMSize { 40.0f, 40.0f });
}

struct UserPreset
{
    juce::String name;
    Values values;
};

// Where the browser of the wide editor (322 x 325) tells of a failed save
// from the panel or a failed export: the line under the lists, which end at
// y 305, from their left edge at x 19 to 19 pixels short of the right.
inline juce::Rectangle<int> failureLine()
{
    return { 19, 305, 284, 14 };
}

// Factory banks LEADS (6), KEYS (5), BELLS (5), PADS (5), PLUCKS (5), BASS (4),
// then the user bank, index 6.
constexpr int userBank = 6;

class BrowserRig
{
public:
    explicit BrowserRig (const std::vector<UserPreset>& userPresets = {}, juce::Point<int> editorSize = { 1024, 335 },
                         bool withFactoryBanks = true, bool refreshAtStart = true)
    {
        if (withFactoryBanks)
        {
            EXPECT_TRUE (presetfixtures::copyFactoryBanksTo (appData.productFolder()));
        }
        for (const auto& preset : userPresets)
            presetfixtures::userPreset (appData.productFolder(), preset.name, preset.values);

        processor = std::make_unique<TovimbraAudioProcessor>();
        editor = std::make_unique<EditorStandIn> (*processor);
        editor->setSize (editorSize.x, editorSize.y);
        controller = std::make_unique<PresetManagerController> (library(), editor.get(), editorStyle());
        controller->setFileChooserLauncher (chooser.launcher());
        editor->addAndMakeVisible (bar());
        layOut();
        if (refreshAtStart)
            controller->refresh();

        window = std::make_unique<gui::TestWindow> (*editor);
        mouse = std::make_unique<gui::MouseDriver> (*window);
    }

    ~BrowserRig()
    {
        mouse.reset();
        window.reset();
        controller.reset();
    }

    // Bounds as the editor base gives them: the bar in the content area, the
    // browser over the content's right-hand column.
    void layOut()
    {
        const bool wide = editor->getWidth() > 1000;
        const float contentWidth = wide ? 1024.0f : 570.0f;
        const float contentHeight = wide ? 335.0f : 177.0f;
        const float x = (float) editor->getWidth() / 2 - contentWidth / 2;
        const float y = (float) editor->getHeight() / 2 - contentHeight / 2;
        bar().setBounds ((int) (x + contentWidth - 285), (int) (y + contentHeight - 32), 282, 32);
        view().setBounds ((int) (x + contentWidth - 322), (int) (y + 5), 322, (int) (contentHeight - 10));
    }

    PresetLibrary* library() const { return processor->getPresetLibrary(); }
    PresetManagerView& view() const { return controller->getView(); }
    PMRevealButton& bar() const { return controller->getView().presetBar; }

    Values parameters() const
    {
        Values v {};
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = processor->getParameters()[(int) i]->getValue();
        return v;
    }

    // The values of a preset as its file holds them.
    Values presetValues (int bank, int preset) const
    {
        std::unique_ptr<juce::MemoryBlock> data (library()->loadPresetData (bank, preset));
        EXPECT_NE (data, nullptr);
        return data != nullptr ? presetfixtures::readValues (*data) : Values {};
    }

    juce::File userFolder() const { return appData.productFolder().getChildFile ("User Presets"); }

    // Clicks, in the coordinates of the component given; then the messages a
    // click leaves behind run (repaints, the text field's updates), as they
    // would before a person's next move.
    void click (const juce::Component& component, juce::Point<float> at)
    {
        mouse->click (at, &component);
        gui::pumpMessages (10);
    }

    // The bar's name, its arrows, the veil beside the browser.
    void clickBarName() { click (bar(), { (float) bar().getWidth() / 2.0f, (float) bar().getHeight() / 2.0f }); }
    void clickNext() { click (bar(), { (float) bar().getWidth() - 16.0f, 16.0f }); }
    void clickPrevious() { click (bar(), { 16.0f, 16.0f }); }
    void clickVeil() { click (*editor, { 100.0f, 100.0f }); }

    // Rows, by position in their list.
    void clickBankRow (int row) { click (view().getBankList(), { 40.0f, (float) row * 24.0f + 12.0f }); }
    void clickPresetRow (int row) { click (view().getPresetList(), { 40.0f, (float) row * 24.0f + 12.0f }); }
    void clickTrash (int row)
    {
        auto& list = view().getPresetList();
        click (list, { (float) list.getWidth() - 10.0f, (float) row * 24.0f + 12.0f });
    }

    // The panel's buttons, where the panel lays them out.
    void clickSave() { click (view().getPanel(), { 26.0f, 12.0f }); }
    void clickSaveAs() { click (view().getPanel(), { 97.0f, 12.0f }); }
    void clickLoad() { click (view().getPanel(), { 171.0f, 12.0f }); }
    void clickExport() { click (view().getPanel(), { (float) view().getPanel().getWidth() - 34.0f, 12.0f }); }

    // The save-as form: its field and its buttons, relative to the form.
    juce::Point<float> formCentre() const
    {
        auto& form = view().getSaveAs();
        return { (float) form.getWidth() / 2.0f, (float) form.getHeight() / 2.0f };
    }
    void clickFormField() { click (view().getSaveAs(), formCentre() + juce::Point<float> (0.0f, 2.0f)); }
    void clickFormSave() { click (view().getSaveAs(), formCentre() + juce::Point<float> (72.0f, 31.0f)); }
    void clickFormCancel() { click (view().getSaveAs(), formCentre() + juce::Point<float> (12.0f, 31.0f)); }

    // The delete dialogue's buttons, relative to the dialogue.
    juce::Point<float> dialogueCentre() const
    {
        auto& dialogue = view().getDialogue();
        return { (float) dialogue.getWidth() / 2.0f, (float) dialogue.getHeight() / 2.0f };
    }
    void clickDelete() { click (view().getDialogue(), dialogueCentre() + juce::Point<float> (91.0f, 38.0f)); }
    void clickDialogueCancel() { click (view().getDialogue(), dialogueCentre() + juce::Point<float> (33.0f, 38.0f)); }

    // Keys to the focused component as the keyboard sends them. The text
    // field tells its listeners asynchronously, so messages run after each.
    void type (const juce::String& text)
    {
        for (auto c : text)
            mouse->key (juce::KeyPress ((int) c, {}, c));
        gui::pumpMessages (20);
    }
    void key (int keyCode)
    {
        mouse->key (juce::KeyPress (keyCode));
        gui::pumpMessages (20);
    }
    void selectAll() { mouse->key (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0)); }

    // Replaces the save-as form's name by typing, as a person does.
    void enterName (const juce::String& name)
    {
        clickFormField();
        selectAll();
        type (name);
    }

    TempAppDataRoot appData;
    std::unique_ptr<TovimbraAudioProcessor> processor;
    std::unique_ptr<EditorStandIn> editor;
    ChooserStandIn chooser;
    std::unique_ptr<PresetManagerController> controller;
    std::unique_ptr<gui::TestWindow> window;
    std::unique_ptr<gui::MouseDriver> mouse;
};

// "valid" / "invalid" / "none": the colour the bar's name is drawn in, judged
// on the name's well-covered pixels (the bar itself paints no ground): the
// valid grey is neutral, the invalid one clearly red.
inline std::string barNameColour (juce::Component& bar)
{
    const auto image = gui::snapshot (bar, bar.getLocalBounds().reduced (34, 0));
    int neutral = 0, reddish = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getAlpha() < 160)
                continue;
            const int redOverGreen = (int) c.getRed() - (int) c.getGreen();
            if (std::abs (redOverGreen) <= 6 && std::abs ((int) c.getRed() - 0x4a) <= 12)
                ++neutral;
            else if (std::abs (redOverGreen - (0x80 - 0x4a)) <= 12 && std::abs ((int) c.getRed() - 0x80) <= 16)
                ++reddish;
        }
    }
    if (neutral > 10 && reddish == 0)
        return "valid";
    if (reddish > 10 && neutral == 0)
        return "invalid";
    return "none";
}

} // namespace browserrig
