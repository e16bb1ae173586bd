/*
 * Builds the browser's top row of four image buttons and passes their clicks on to a delegate. The
 * constructor gives each button its faces and display size, and makes this panel its delegate.
 * setPreset decides whether Save is enabled, resized pins Save and Save as to the left edge and
 * Export and Load to the right, and simpleButtonClicked turns the clicked button into one delegate
 * call.
 */
#include "ui/browser/PMPanel.h"

#include "ui/browser/PMImages.h"

PMPanel::PMPanel (Delegate* newDelegate) : delegate (newDelegate)
{
    // Save as, Load and Export reuse their normal face as the disabled one; only Save gets a
    // distinct disabled face, and setPreset is the one place here that disables a button.
    saveAsButton.setImages (PMImages::get (PMImages::saveAsNormal), PMImages::get (PMImages::saveAsPressed),
                            PMImages::get (PMImages::saveAsNormal), this, 72.0f, 24.0f);
    saveButton.setImages (PMImages::get (PMImages::saveNormal), PMImages::get (PMImages::savePressed),
                          PMImages::get (PMImages::saveDisabled), this, 53.0f, 24.0f);
    loadButton.setImages (PMImages::get (PMImages::loadNormal), PMImages::get (PMImages::loadPressed),
                          PMImages::get (PMImages::loadNormal), this, 60.0f, 24.0f);
    exportButton.setImages (PMImages::get (PMImages::exportNormal), PMImages::get (PMImages::exportPressed),
                            PMImages::get (PMImages::exportNormal), this, 68.0f, 24.0f);

    addAndMakeVisible (saveAsButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (loadButton);
    addAndMakeVisible (exportButton);
}

PMPanel::~PMPanel() = default;

void PMPanel::setPreset (const PresetInfo& preset)
{
    // Both conditions are needed: a factory preset or an invalid one leaves Save greyed out, so
    // only Save as can write it.
    saveButton.setButtonEnabled (preset.isUserBank && preset.valid);
}

void PMPanel::paint (juce::Graphics&)
{
}

void PMPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Widths come from the display sizes given to setImages, not from the images, so the layout
    // follows those numbers.
    const auto widthOf = [] (const PMSimpleButton& b) { return (int) b.getDisplaySize().width; };

    saveButton.setBounds (0, 0, widthOf (saveButton), h);
    saveAsButton.setBounds (widthOf (saveButton) + 8, 0, widthOf (saveAsButton), h);
    // Example: at a width of 400, Save spans 0 to 53, Save as 61 to 133, Export 332 to 400, and
    // Load 264 to 324, 8 pixels left of Export.
    exportButton.setBounds (w - widthOf (exportButton), 0, widthOf (exportButton), h);
    loadButton.setBounds (w - widthOf (exportButton) - 8 - widthOf (loadButton), 0, widthOf (loadButton), h);
}

void PMPanel::simpleButtonClicked (PMSimpleButton* button)
{
    // Without a delegate, every click is ignored.
    if (delegate == nullptr)
        return;
    if (button == &saveAsButton)
        delegate->saveAsClicked();
    else if (button == &saveButton)
        delegate->saveClicked();
    else if (button == &loadButton)
        delegate->loadClicked();
    else if (button == &exportButton)
        delegate->exportClicked();
}
