/*
 * Shows a confirmation box over a host component for deleting or overwriting an entry. show stores
 * the bank and preset indices, shows either Delete or Overwrite (Overwrite starts hidden), lays
 * the buttons out for that choice and adds the dialogue to the host. Delete or Overwrite reports
 * its action with the stored indices to the delegate; every button then takes the dialogue off the
 * host. The box is 250 by 120, centred, painted over a translucent fill of the whole dialogue.
 */
#include "ui/browser/PMModalDialogue.h"

#include "ui/browser/PMFonts.h"
#include "ui/browser/PMImages.h"

PMModalDialogue::PMModalDialogue (juce::Component* hostComponent, Delegate* newDelegate)
    : host (hostComponent), delegate (newDelegate)
{
    deleteButton.setImages (PMImages::get (PMImages::deleteNormal), PMImages::get (PMImages::deletePressed),
                            PMImages::get (PMImages::deleteNormal), this, 48.0f, 24.0f);
    overwriteButton.setImages (PMImages::get (PMImages::overwriteNormal), PMImages::get (PMImages::overwritePressed),
                               PMImages::get (PMImages::overwriteNormal), this, 56.0f, 24.0f);
    cancelButton.setImages (PMImages::get (PMImages::cancelNormal), PMImages::get (PMImages::cancelPressed),
                            PMImages::get (PMImages::cancelNormal), this, 48.0f, 24.0f);
    addAndMakeVisible (deleteButton);
    addChildComponent (overwriteButton);
    addAndMakeVisible (cancelButton);

    // One typeface serves both labels at two heights: 22 for the title, 16 for the name.
    font = PMFonts::createFont (PMFonts::overpassRegular);
    titleLabel.setFont (font.withHeight (22.0f));
    nameLabel.setFont (font.withHeight (16.0f));
    titleLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (nameLabel);
}

PMModalDialogue::~PMModalDialogue() = default;

void PMModalDialogue::show (const juce::String& title, const juce::String& name, int bankIndex, int presetIndex,
                            Action action)
{
    // Kept until a button is pressed, then handed back unchanged to the delegate.
    bank = bankIndex;
    preset = presetIndex;
    deleteButton.setVisible (action == deleteAction);
    overwriteButton.setVisible (action == overwriteAction);
    // Cancel's place depends on which confirming button was just shown, and changing visibility
    // does not lay the dialogue out again.
    resized();
    titleLabel.setText (title, juce::dontSendNotification);
    nameLabel.setText (name, juce::dontSendNotification);
    // show sets no bounds: the dialogue keeps whatever bounds it already has, and with no host it
    // is not shown at all.
    if (host != nullptr)
    {
        host->addAndMakeVisible (this);
        // Raised above the host's other children without taking keyboard focus.
        toFront (false);
    }
}

void PMModalDialogue::simpleButtonClicked (PMSimpleButton* button)
{
    // The delegate may delete the dialogue while it handles the confirmation.
    juce::Component::SafePointer<PMModalDialogue> self (this);
    // Cancel reports nothing; since Cancel is excluded here, any other button that is not Delete
    // is reported as an overwrite.
    if (button != &cancelButton && delegate != nullptr)
        delegate->dialogueConfirmed (button == &deleteButton ? deleteAction : overwriteAction, bank, preset);
    if (self == nullptr)
        return;
    // Every button, Cancel included, ends by removing the dialogue from its host.
    if (host != nullptr)
        host->removeChildComponent (this);
}

void PMModalDialogue::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.fillAll (juce::Colour (0xaa000000));
    g.setColour (juce::Colour (0xff333333));
    // The box is centred: its left edge is half the width less 125, its top half the height less
    // 60.
    g.fillRoundedRectangle (w / 2.0f - 125.0f, h / 2.0f - 60.0f, 250.0f, 120.0f, 4.0f);
}

void PMModalDialogue::resized()
{
    // c and a are the box's left and top edges. For a dialogue 500 by 300, c is 125 and a is 90,
    // so the buttons' row is at y 176, Delete at x 317 and Cancel at x 259, or Overwrite at 309
    // and Cancel at 243.
    const auto c = (float) ((double) getWidth() / 2.0 - 125.0);
    const auto a = (float) ((double) getHeight() / 2.0 - 60.0);
    // The confirming button 10 pixels from the box's right edge; Cancel 10
    // pixels left of Delete, or 18 pixels left of the wider Overwrite.
    deleteButton.setBounds ((int) (c + 192.0f), (int) (a + 86.0f), 48, 24);
    overwriteButton.setBounds ((int) (c + 184.0f), (int) (a + 86.0f), 56, 24);
    const float cancelX = overwriteButton.isVisible() ? 118.0f : 134.0f;
    cancelButton.setBounds ((int) (c + cancelX), (int) (a + 86.0f), 48, 24);
    // Both labels are 240 wide, 5 pixels inside each side of the 250-wide box, and centre their
    // text.
    titleLabel.setBounds ((int) (c + 5.0f), (int) (a + 10.0f), 240, 20);
    nameLabel.setBounds ((int) (c + 5.0f), (int) (a + 45.0f), 240, 15);
}
