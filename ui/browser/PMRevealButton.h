#pragma once

#include "presets/PresetLibrary.h"
#include "ui/browser/PMSimpleButton.h"
#include "ui/browser/PMStyle.h"

// The preset bar: the current preset's name between a previous and a next
// arrow. A click on the name opens the browser.
class PMRevealButton : public juce::Component,
                       public PMSimpleButton::Delegate
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void openBrowser() = 0;
        virtual void nextPreset() = 0;
        virtual void previousPreset() = 0;
        virtual bool hasNextPreset() = 0;
        virtual bool hasPreviousPreset() = 0;
    };

    PMRevealButton (Delegate* delegate, const PMStyle& style);
    ~PMRevealButton() override;

    // Shows a copy of the preset; the arrows follow what the delegate says.
    void setPreset (const PresetInfo& preset);

    const PresetInfo& getPreset() const noexcept { return preset; }
    const PMStyle& getStyle() const noexcept { return style; }
    bool isPressed() const noexcept { return pressed; }
    PMSimpleButton& getPreviousButton() noexcept { return previousButton; }
    PMSimpleButton& getNextButton() noexcept { return nextButton; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void simpleButtonClicked (PMSimpleButton* button) override;

private:
    PMStyle style;
    juce::Justification justification { juce::Justification::centred };
    bool pressed = false;
    Delegate* delegate;
    PresetInfo preset;
    PMSimpleButton previousButton;
    PMSimpleButton nextButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PMRevealButton)
};
