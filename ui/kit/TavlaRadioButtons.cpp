/*
 * Fills a fixed array of slots with radio buttons and places them in a grid. addButton sizes and
 * configures the next slot and counts it, gridShape turns that count and gridCount into rows and
 * columns, and resized walks that shape to set each button's bounds from its slot's size and the
 * gaps.
 */
#include "TavlaRadioButtons.h"

#include "TavlaLabelStyles.h"

void TavlaRadioButtons::addButton (MKAssetArchive& archive, juce::Image activeImage, juce::Image defaultImage,
                                   juce::Image mouseDownImage, juce::String caption)
{
    // numButtons grows only after the slot is filled, so a rejected call leaves the group
    // unchanged.
    const int k = numButtons;
    if (k >= maxButtons)
    {
        jassertfalse;   // a group holds at most ten buttons
        return;
    }

    auto& slot = slots[k];
    const auto size = displaySizeFor (activeImage, defaultImage, { 20.0f, 20.0f });
    slot.width = size.x;
    slot.height = size.y;

    auto& button = slot.button;
    button.index = k;
    button.delegate = this;
    button.active = button.hover = button.pressed = false;
    button.activeImage = activeImage;
    button.defaultImage = defaultImage;
    button.mouseDownImage = mouseDownImage;
    // The caption goes into the background layer under the button, never painted by it.
    button.setImageAndLabel (juce::Image(), caption, regularLabelStyle (archive, { 0.0f, -2.0f }, 2));

    addAndMakeVisible (button);
    numButtons = k + 1;
}

TavlaRadioButtons::GridShape TavlaRadioButtons::gridShape() const
{
    const int count = juce::jmax (1, gridCount);
    // Integer division drops a partial line: 7 buttons with gridCount 3 give 2 lines, so the
    // seventh button is never placed.
    const int lines = numButtons / count;
    return vertical ? GridShape { lines, count } : GridShape { count, lines };
}

void TavlaRadioButtons::resized()
{
    const auto grid = gridShape();
    for (int r = 0; r < grid.rows; ++r)
    {
        float x = 0.0f;
        for (int c = 0; c < grid.columns; ++c)
        {
            auto& slot = slots[r * grid.columns + c];
            slot.button.setBounds ((int) x, (int) ((slot.height + verticalGap) * (float) r),
                                   (int) slot.width, (int) slot.height);
            x += horizontalGap + slot.width;
        }
    }
}
