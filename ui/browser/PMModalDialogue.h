#pragma once

#include "ui/browser/PMSimpleButton.h"

// The confirmation laid over the browser before a user preset is deleted or a
// file is replaced: a title, the name in question, Cancel and Delete (or
// Overwrite). Not modal in JUCE's sense: a child of its host whose full-size
// veil takes the clicks beneath it.
class PMModalDialogue : public juce::Component,
                        public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // action: what was confirmed (deleteAction or overwriteAction).
        virtual void dialogueConfirmed (int action, int bank, int preset) = 0;
    };

    // What the confirming button does, and the action it reports.
    enum Action
    {
        deleteAction = 1,
        overwriteAction = 2
    };

    PMModalDialogue (juce::Component* host, Delegate* delegate);
    ~PMModalDialogue() override;

    // Puts the dialogue on top of the host's children, confirming with Delete
    // or with Overwrite.
    void show (const juce::String& title, const juce::String& name, int bank, int preset,
               Action action = deleteAction);

    int getBank() const noexcept { return bank; }
    int getPreset() const noexcept { return preset; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getNameLabel() noexcept { return nameLabel; }
    PMSimpleButton& getDeleteButton() noexcept { return deleteButton; }
    PMSimpleButton& getOverwriteButton() noexcept { return overwriteButton; }
    PMSimpleButton& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

private:
    int bank = 0;
    int preset = 0;
    juce::Label titleLabel;
    juce::Label nameLabel;
    PMSimpleButton deleteButton;
    PMSimpleButton overwriteButton;
    PMSimpleButton cancelButton;
    juce::Font font;
    juce::Component* host;
    Delegate* delegate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMModalDialogue)
};
