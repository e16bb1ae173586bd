// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "presets/PresetLibrary.h"
#include "ui/browser/PMList.h"
#include "ui/browser/PMModalDialogue.h"
#include "ui/browser/PMPanel.h"
#include "ui/browser/PMRevealButton.h"
#include "ui/browser/PMSaveAs.h"
#include "ui/browser/PMScrollableList.h"
#include "ui/browser/PMStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Told by the veil behind the open browser that it was pressed.
class BackgroundPlateDelegate
{
public:
    virtual ~BackgroundPlateDelegate() = default;
    virtual void backgroundClicked() = 0;
};

// The preset browser: banks on the left, the presets of the listed bank on the
// right, the panel of Save, Save as..., Load... and Export... above them, the
// save-as form and the delete dialogue over them. Opens over the host (the
// editor) on a veil when the preset bar's name is clicked and closes on a
// press on the veil. Owns the preset bar, which the editor places.
class PresetManagerView : public juce::Component,
                          public PMRevealButton::Delegate,
                          public BackgroundPlateDelegate,
                          public PMList::Delegate,
                          public PMPanel::Delegate,
                          public PMSaveAs::Delegate,
                          public PMModalDialogue::Delegate
{
public:
    // What the view asks of the instrument (the preset manager controller).
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Puts the preset into the instrument; false changes nothing. Never
        // touches the library's current preset.
        virtual bool loadPreset (int bank, int preset) = 0;
        // A new block with the instrument's state in preset form; the caller deletes it.
        virtual juce::MemoryBlock* getCurrentState() = 0;
        virtual void importPreset() = 0;
        virtual void exportPreset() = 0;
        // Deletes a user preset; on success re-lists the bank (selectBank).
        virtual void deletePreset (int bank, int preset) = 0;
    };

    // The dimming veil behind the open browser; a press on it closes the browser.
    class Background : public juce::Component
    {
    public:
        explicit Background (BackgroundPlateDelegate* delegate);
        void mouseDown (const juce::MouseEvent&) override;
        void paint (juce::Graphics&) override;

    private:
        BackgroundPlateDelegate* delegate;
    };

    PresetManagerView (PresetLibrary* library, juce::Component* host, Delegate* delegate, const PMStyle& style);
    ~PresetManagerView() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Lists the presets of a bank, highlighting the current preset when it is there.
    void selectBank (int bank);
    // The preset bar and the panel show preset.
    void updatePreset (const PresetInfo& preset);
    // The bar shows the library's current preset; no preset row is highlighted.
    void showCurrentPreset();

    // Whether the browser is open over its host.
    bool isOpen() const;

    // Asks over the open browser whether the named file may be replaced;
    // replace runs only when the user confirms.
    void askToReplace (const juce::String& fileName, std::function<void()> replace);
    // Tells on the browser's message line that an export failed.
    void showExportFailure();
    static const char* exportFailureText() noexcept { return "The preset could not be exported."; }

    // PMRevealButton::Delegate
    void openBrowser() override;
    void nextPreset() override;
    void previousPreset() override;
    bool hasNextPreset() override;
    bool hasPreviousPreset() override;

    // BackgroundPlateDelegate
    void backgroundClicked() override;

    // PMList::Delegate
    void listItemClicked (int listId, int index) override;
    void listItemOptionClicked (int listId, int index) override;

    // PMPanel::Delegate
    void saveAsClicked() override;
    void saveClicked() override;
    void loadClicked() override;
    void exportClicked() override;

    // PMSaveAs::Delegate
    bool presetNameExists (int bank, const juce::String& name) override;
    void closeSaveAs() override;
    bool savePreset (int bank, const juce::String& name, const juce::MemoryBlock& state) override;

    // PMModalDialogue::Delegate
    void dialogueConfirmed (int action, int bank, int preset) override;

    // For tests and the editor's layout.
    PMList& getBankList() noexcept { return bankList; }
    PMList& getPresetList() noexcept { return presetList; }
    PMScrollableList& getBankScroll() noexcept { return bankScroll; }
    PMScrollableList& getPresetScroll() noexcept { return presetScroll; }
    PMPanel& getPanel() noexcept { return panel; }
    PMSaveAs& getSaveAs() noexcept { return saveAs; }
    PMModalDialogue& getDialogue() noexcept { return dialogue; }
    Background& getBackground() noexcept { return background; }
    int getCurrentBank() const noexcept { return currentBank; }

    // The line that tells of a failed save from the panel or a failed export;
    // empty when there is none.
    const juce::String& getFailureText() const noexcept { return failureText; }

private:
    PMModalDialogue dialogue;
    PMSaveAs saveAs;
    Delegate* delegate;

public:
    // The preset bar, which the editor adds to its content area and places.
    PMRevealButton presetBar;

private:
    Background background;
    PMScrollableList bankScroll;
    PMScrollableList presetScroll;
    PMList bankList;
    PMList presetList;
    PMPanel panel;
    int currentBank = -1;
    PresetLibrary* library;
    juce::Component* host;

    juce::Image bankHeader, presetHeader, frameTop, frameLeft, frameRight, frameBottom,
                frameTopLeft, frameTopRight, frameBottomLeft, frameBottomRight, frameCentre;

    juce::String failureText;
    juce::Font messageFont;
    std::function<void()> pendingReplace;   // what confirming the replace question does

    // Loads target and, only when that worked, makes it current and lists its bank.
    void stepTo (const PresetInfo& target);
    // The row of the current preset when the listed bank holds it, else -1.
    int currentPresetRow() const;
    void setSaveFailure (bool failed);
    void showFailure (const juce::String& text);
    juce::Rectangle<int> failureArea() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerView)
};
