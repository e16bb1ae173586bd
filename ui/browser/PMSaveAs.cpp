/*
 * Lets the user name a preset and save the state block the form was shown with. show takes the
 * block, fills the field with the preset's name and sets the buttons. Each edit runs updateButtons
 * again, which asks the delegate whether the name exists and shows either Save or Overwrite in the
 * same slot. Save, Overwrite or Return call save, which lends the block to the delegate and frees
 * it only on success. Cancel or Escape free it and ask the delegate to close the form.
 */
#include "ui/browser/PMSaveAs.h"

#include "ui/browser/PMFonts.h"
#include "ui/browser/PMImages.h"

PMSaveAs::PMSaveAs (Delegate* newDelegate) : delegate (newDelegate)
{
    // Cancel and Overwrite reuse their normal face as the disabled one; updateButtons always
    // enables them whenever it shows them.
    captionImage = PMImages::get (PMImages::nameCaption);
    cancelButton.setImages (PMImages::get (PMImages::cancelNormal), PMImages::get (PMImages::cancelPressed),
                            PMImages::get (PMImages::cancelNormal), this, 48.0f, 24.0f);
    saveButton.setImages (PMImages::get (PMImages::formSaveNormal), PMImages::get (PMImages::formSavePressed),
                          PMImages::get (PMImages::formSaveDisabled), this, 56.0f, 24.0f);
    overwriteButton.setImages (PMImages::get (PMImages::overwriteNormal), PMImages::get (PMImages::overwritePressed),
                               PMImages::get (PMImages::overwriteNormal), this, 56.0f, 24.0f);

    // Transparent background, outline and shadow let the field sit on the light rounded rectangle
    // that paint draws behind it.
    input.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::textColourId, juce::Colour (0xff3d3d3d));
    input.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
    input.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff3d3d3d));
    input.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffeeeeee));
    input.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff3d3d3d));
    const auto regular = PMFonts::createFont (PMFonts::overpassRegular);
    input.setFont (regular.withHeight (18.0f));
    messageFont = regular.withHeight (12.0f);
    // The matching removeListener call is in the destructor.
    input.addListener (this);

    addAndMakeVisible (cancelButton);
    addAndMakeVisible (saveButton);
    addAndMakeVisible (overwriteButton);
    addAndMakeVisible (input);
}

PMSaveAs::~PMSaveAs()
{
    input.removeListener (this);
}

void PMSaveAs::show (int targetBank, const PresetInfo& preset, std::unique_ptr<juce::MemoryBlock> newState)
{
    state = std::move (newState);
    bank = targetBank;
    // A failure message from an earlier showing does not carry over.
    failedName.reset();
    input.setText (preset.name, true);
    // Called directly so the buttons match the proposed name at once.
    updateButtons();
    repaint();
}

void PMSaveAs::updateButtons()
{
    const auto text = input.getText();
    // Example: "A" shows a disabled Save; "AB" shows an enabled Save when the bank lacks that
    // name, and Overwrite when the bank already holds it.
    if (text.length() < 2)
    {
        saveButton.setVisible (true);
        saveButton.setButtonEnabled (false);
        overwriteButton.setVisible (false);
    }
    else if (delegate != nullptr && delegate->presetNameExists (bank, text))
    {
        overwriteButton.setVisible (true);
        overwriteButton.setButtonEnabled (true);
        saveButton.setVisible (false);
        // Save is also disabled while hidden, so Return, which checks both flags, cannot save over
        // an existing name.
        saveButton.setButtonEnabled (false);
    }
    else
    {
        saveButton.setVisible (true);
        saveButton.setButtonEnabled (true);
        overwriteButton.setVisible (false);
    }
    cancelButton.setVisible (true);
    cancelButton.setButtonEnabled (true);
}

void PMSaveAs::discardState()
{
    state.reset();
}

void PMSaveAs::showSaveFailure()
{
    failedName = input.getText();
    repaint();
}

void PMSaveAs::save()
{
    // Nothing to save once the block is gone (a second Return queued behind
    // the one that saved, or the browser closed beneath the form).
    if (state == nullptr || delegate == nullptr)
        return;

    juce::Component::SafePointer<PMSaveAs> self (this);
    // On success the delegate may close and delete the form, so the SafePointer is checked before
    // state is touched.
    const bool saved = delegate->savePreset (bank, input.getText(), *state);
    if (self == nullptr)
        return;
    // On failure the block is kept, so the user can try another name.
    if (saved)
        state.reset();
    else
        showSaveFailure();
}

void PMSaveAs::cancel()
{
    state.reset();
    if (delegate != nullptr)
        delegate->closeSaveAs();
}

void PMSaveAs::simpleButtonClicked (PMSimpleButton* button)
{
    if (button == &saveButton || button == &overwriteButton)
        save();
    else if (button == &cancelButton)
        cancel();
}

void PMSaveAs::textEditorTextChanged (juce::TextEditor&)
{
    // The message goes only when the text really differs from the name that failed; a change
    // notice with the same text keeps it.
    if (failedName.has_value() && *failedName != input.getText())
    {
        failedName.reset();
        repaint();
    }
    updateButtons();
}

void PMSaveAs::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // Return saves a new name only: it never overwrites.
    if (saveButton.isVisible() && saveButton.isButtonEnabled())
        save();
}

void PMSaveAs::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    cancel();
}

// Losing focus leaves the form open and its text as it is.
void PMSaveAs::textEditorFocusLost (juce::TextEditor&)
{
}

juce::Rectangle<float> PMSaveAs::failureArea() const
{
    // Same anchor as resized and paint. On a 400 by 300 form, x0 is 100 and y0 is 140.4, so the
    // message fills 100 to 184 at y 169.4, beside Cancel at 188.
    const auto x0 = (float) ((double) getWidth() / 2.0 - 100.0);
    const auto y0 = (float) ((double) getHeight() / 2.0 - 9.6);
    return { x0, y0 + 29.0f, 84.0f, 24.0f };   // left of Cancel, under the field
}

void PMSaveAs::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Translucent black dims the whole browser, then a dark 214 by 78 panel, the light field
    // background and the caption image above the field are drawn.
    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff333333));
    g.fillRoundedRectangle (w / 2.0f - 107.0f, h / 2.0f - 28.0f, 214.0f, 78.0f, 4.0f);
    g.setColour (juce::Colour (0xffeeeeee));
    g.fillRoundedRectangle (w / 2.0f - 100.0f, h / 2.0f - 9.6f, 200.0f, 24.0f, 4.0f);
    g.drawImage (captionImage, { w / 2.0f - 100.0f, h / 2.0f - 20.6f, 53.0f, 7.0f });

    if (failedName.has_value())
    {
        g.setColour (saveFailureColour());
        g.setFont (messageFont);
        // At most two lines, and a minimum scale of 1.0 means the text is never squeezed
        // horizontally.
        g.drawFittedText (saveFailureText(), failureArea().toNearestInt(), juce::Justification::centredLeft, 2, 1.0f);
    }
}

void PMSaveAs::resized()
{
    const auto x0 = (float) ((double) getWidth() / 2.0 - 100.0);
    const auto y0 = (float) ((double) getHeight() / 2.0 - 9.6);
    input.setBounds (juce::roundToInt (x0), juce::roundToInt (y0), 200, 24);
    const int buttonY = (int) (y0 + 29.0f);
    saveButton.setBounds ((int) (x0 + 144.0f), buttonY, 56, 24);
    // Save and Overwrite share one slot; updateButtons shows only one of them at a time.
    overwriteButton.setBounds ((int) (x0 + 144.0f), buttonY, 56, 24);
    cancelButton.setBounds ((int) (x0 + 88.0f), buttonY, 48, 24);
}
