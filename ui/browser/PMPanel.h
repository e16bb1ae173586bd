#pragma once

#include "presets/PresetLibrary.h"
#include "ui/browser/PMSimpleButton.h"

// The row of four buttons at the top of the browser: Save, Save as...,
// Load... and Export.... Save is enabled only for a valid user preset.
class PMPanel : public juce::Component,
                public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void saveAsClicked() = 0;
        virtual void saveClicked() = 0;
        virtual void loadClicked() = 0;
        virtual void exportClicked() = 0;
    };

    explicit PMPanel (Delegate* delegate);
    ~PMPanel() override;

    void setPreset (const PresetInfo& preset);

    PMSimpleButton& getSaveAsButton() noexcept { return saveAsButton; }
    PMSimpleButton& getSaveButton() noexcept { return saveButton; }
    PMSimpleButton& getLoadButton() noexcept { return loadButton; }
    PMSimpleButton& getExportButton() noexcept { return exportButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

private:
    PMSimpleButton saveAsButton;
    PMSimpleButton saveButton;
    PMSimpleButton loadButton;
    PMSimpleButton exportButton;
    Delegate* delegate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMPanel)
};
