#pragma once

#include "presets/PresetLibrary.h"
#include "ui/browser/PMSimpleButton.h"

#include <memory>
#include <optional>

// The save-as form's name field: a plain single-line text editor.
class PMTextInput : public juce::TextEditor
{
public:
    PMTextInput() : juce::TextEditor (juce::String(), 0) {}
};

// The save-as form laid over the browser: a name field, Cancel, and Save or
// Overwrite (Overwrite when the target bank already holds a preset of exactly
// that name). It owns the state block it is shown with until the preset is
// saved or the form is cancelled, discarded or destroyed.
class PMSaveAs : public juce::Component,
                 public PMSimpleButton::Delegate,
                 public juce::TextEditor::Listener
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Exact, case-sensitive comparison with the names of the bank's presets.
        virtual bool presetNameExists (int bank, const juce::String& name) = 0;
        virtual void closeSaveAs() = 0;
        // True once the preset is on disk (the owner then closes the form).
        // On false the form stays open, says so and keeps its block untouched,
        // so the user can try another name: the block is handed over read-only.
        virtual bool savePreset (int bank, const juce::String& name, const juce::MemoryBlock& state) = 0;
    };

    explicit PMSaveAs (Delegate* delegate);
    ~PMSaveAs() override;

    // Takes the block, proposes the preset's name for saving into `bank`.
    // The owner then adds the form over itself; the keyboard focus stays where it is.
    void show (int bank, const PresetInfo& preset, std::unique_ptr<juce::MemoryBlock> state);
    void updateButtons();

    // Frees the block held, if any: the browser closing beneath the form.
    void discardState();
    bool holdsState() const noexcept { return state != nullptr; }
    const juce::MemoryBlock* getState() const noexcept { return state.get(); }

    // Says in the form that the preset could not be saved, until the name is
    // changed or the form is shown again.
    void showSaveFailure();
    bool isShowingSaveFailure() const noexcept { return failedName.has_value(); }
    static const char* saveFailureText() noexcept { return "The preset could not be saved."; }
    // The colour of that line, wherever the browser shows it.
    static juce::Colour saveFailureColour() noexcept { return juce::Colour (0xffff8a7a); }

    int getBank() const noexcept { return bank; }
    PMTextInput& getNameField() noexcept { return input; }
    PMSimpleButton& getCancelButton() noexcept { return cancelButton; }
    PMSimpleButton& getSaveButton() noexcept { return saveButton; }
    PMSimpleButton& getOverwriteButton() noexcept { return overwriteButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void textEditorFocusLost (juce::TextEditor& editor) override;

private:
    void save();
    void cancel();
    juce::Rectangle<float> failureArea() const;

    juce::Image captionImage;
    PMTextInput input;
    Delegate* delegate;
    std::unique_ptr<juce::MemoryBlock> state;
    PMSimpleButton cancelButton;
    PMSimpleButton saveButton;
    PMSimpleButton overwriteButton;
    int bank = -1;
    std::optional<juce::String> failedName;   // the name that could not be saved
    juce::Font messageFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMSaveAs)
};
