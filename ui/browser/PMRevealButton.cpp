/*
 * Draws the current preset's name in the style's font and colours, with previous and next arrows
 * as child buttons when the style uses images. setPreset copies the preset and asks the delegate
 * which arrows to enable. A press and release on the bar asks the delegate to open the browser,
 * and arrow clicks reach the delegate through simpleButtonClicked.
 */
#include "ui/browser/PMRevealButton.h"

PMRevealButton::PMRevealButton (Delegate* newDelegate, const PMStyle& newStyle)
    : style (newStyle), delegate (newDelegate)
{
    // The style is a copy, so setting the height here changes only this bar's font.
    style.font.setHeight (style.fontHeight);
    // Until setPreset is called, the bar shows "Unknown" in the invalid colour.
    preset.valid = false;
    preset.name = "Unknown";

    // Without useImages the arrows are never added as children, though resized still gives them
    // bounds.
    if (style.useImages)
    {
        previousButton.setImages (style.previousNormalImage, style.previousPressedImage, style.previousDisabledImage,
                                  this, style.buttonSize.width, style.buttonSize.height);
        nextButton.setImages (style.nextNormalImage, style.nextPressedImage, style.nextDisabledImage,
                              this, style.buttonSize.width, style.buttonSize.height);
        // Without artwork (no archive) the fallback boxes say which way they go.
        previousButton.setCaption ("<");
        nextButton.setCaption (">");
        addAndMakeVisible (previousButton);
        addAndMakeVisible (nextButton);
    }
}

PMRevealButton::~PMRevealButton() = default;

void PMRevealButton::setPreset (const PresetInfo& newPreset)
{
    preset = newPreset;
    // The delegate is asked on every setPreset; with no delegate, both arrows are disabled.
    const bool hasNext = delegate != nullptr && delegate->hasNextPreset();
    const bool hasPrevious = delegate != nullptr && delegate->hasPreviousPreset();
    previousButton.setButtonEnabled (hasPrevious);
    nextButton.setButtonEnabled (hasNext);
    repaint();
}

void PMRevealButton::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void PMRevealButton::mouseUp (const juce::MouseEvent& e)
{
    // Ignores a release whose press did not start on this bar.
    if (! pressed)
        return;
    pressed = false;

    const bool inside = isOnComponent (e, *this);
    if (inside && delegate != nullptr)
    {
        // openBrowser may delete this bar, so the SafePointer is checked before repaint touches
        // it.
        juce::Component::SafePointer<PMRevealButton> self (this);
        delegate->openBrowser();
        if (self == nullptr)
            return;
    }
    repaint();
}

void PMRevealButton::paint (juce::Graphics& g)
{
    if (style.backgroundImage.isValid())
        g.drawImage (style.backgroundImage, getLocalBounds().toFloat());

    g.setColour (preset.valid ? style.textColour : style.invalidTextColour);
    g.setFont (style.font);
    // Dims the name while the bar is held down.
    if (pressed)
        g.setOpacity (0.7f);
    g.drawText (preset.name, getLocalBounds(), justification, true);
}

void PMRevealButton::resized()
{
    const int h = getHeight();
    // The arrows are squares as tall as the bar, one at each end. A 300 by 24 bar puts previous at
    // 0 to 24 and next at 276 to 300, and the name is centred across the full width beneath them.
    previousButton.setBounds (0, 0, h, h);
    nextButton.setBounds (getWidth() - h, 0, h, h);
}

void PMRevealButton::simpleButtonClicked (PMSimpleButton* button)
{
    if (delegate == nullptr)
        return;
    if (button == &previousButton)
        delegate->previousPreset();
    else if (button == &nextButton)
        delegate->nextPreset();
}
