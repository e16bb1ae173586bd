/*
 * Sets up the framework checkbox from three archive pictures and a caption style picked by label
 * kind, then places it as a fixed 32 by 32 box. The caption's offset is captured at the first
 * placing and shifted towards zero. Every later placing reapplies that same shifted offset instead
 * of shifting again.
 */
#include "TavlaCheckbox.h"

#include "MKAssetLoaders.h"
#include "TavlaLabelStyles.h"

namespace
{
// Any kind other than 1, 2 or 3 gives a zero caption offset.
juce::Point<float> captionOffsetForKind (int kind)
{
    switch (kind)
    {
        case 1: return { 10.0f, 0.0f };
        case 2: return { 0.0f, -10.0f };
        case 3: return { -10.0f, 0.0f };
        default: return {};
    }
}

// A nonzero component moves by the whole step and can cross zero: 5 with step 16 becomes -11, and
// -20 becomes -4. Zero stays zero.
float towardsZero (float component, float step)
{
    if (component > 0.0f)
        return component - step;
    if (component < 0.0f)
        return component + step;
    return 0.0f;
}
}

void TavlaCheckbox::setup (int index, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                           juce::String caption, int labelKind)
{
    const auto onPicture = loadImage (archive, "checkbox_on.png");
    const auto offPicture = loadImage (archive, "checkbox_off.png");
    const auto downPicture = loadImage (archive, "checkbox_mousedown.png");

    // Without a delegate the switch starts from value 0.
    const float current = parameterDelegate != nullptr ? parameterDelegate->getValue (index) : 0.0f;
    switchButton.onImage = onPicture;
    switchButton.offImage = offPicture;
    switchButton.on = showsOn (current);
    switchButton.delegate = this;
    switchButton.pressed = false;
    switchButton.pressedImage = downPicture;
    addAndMakeVisible (switchButton);

    // The value itself stays 0 until the editor's first refresh.
    setParameterIndex (index);
    setDelegate (parameterDelegate);

    setImageAndLabel (juce::Image(), caption, regularLabelStyle (archive, captionOffsetForKind (labelKind), labelKind));
}

juce::Point<float> TavlaCheckbox::placedLabelOffset (juce::Point<float> offset)
{
    return { towardsZero (offset.x, 16.0f), towardsZero (offset.y, 16.0f) };
}

void TavlaCheckbox::placeAt (int x, int y)
{
    // Without this flag, each call would shift the already shifted offset another 16 pixels.
    if (! labelOffsetAdjusted)
    {
        firstLabelOffset = textStyle.offset;
        adjustedLabelOffset = placedLabelOffset (firstLabelOffset);
    }
    textStyle.offset = adjustedLabelOffset;
    labelOffsetAdjusted = true;
    // Starting at (x - 8, y - 8) with side 32 centres the box on (x + 8, y + 8).
    setBounds (x - 8, y - 8, 32, 32);
}
