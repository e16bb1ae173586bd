#pragma once

#include "MKRadioButtons.h"

class MKAssetArchive;

// The image radio group: buttons from archive pictures laid out in a grid,
// each with a caption painted under it into the background layer.
//
// With `vertical` set the grid has gridCount buttons per row; otherwise it has
// gridCount rows. Rows lie (button height + verticalGap) apart, buttons of a
// row horizontalGap apart; buttons that do not fill a whole row are not placed.
class TavlaRadioButtons : public MKRadioButtons
{
public:
    TavlaRadioButtons() = default;
    ~TavlaRadioButtons() override = default;

    // Appends a button shown at half its active picture's pixel size (20 by 20
    // with no pictures at all). An empty caption paints nothing. At most maxButtons.
    void addButton (MKAssetArchive& archive, juce::Image activeImage, juce::Image defaultImage,
                    juce::Image mouseDownImage, juce::String caption);

    void resized() override;

    // Rows and buttons per row of the grid (the panel that holds a group
    // sizes itself by the same rule).
    struct GridShape
    {
        int rows = 0, columns = 0;
    };
    GridShape gridShape() const;

    float horizontalGap = 0.0f;   // pixels between neighbours in a row
    float verticalGap = 0.0f;     // pixels below each button's height, row to row
    int gridCount = 1;            // buttons per row (vertical) or rows (otherwise); at least 1

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaRadioButtons)
};
