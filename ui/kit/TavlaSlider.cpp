/*
 * Sets up a fader whose handle is the archive's vertical picture drawn at a fixed size, and paints
 * a grey rounded track under that handle.
 */
#include "TavlaSlider.h"

#include "MKAssetLoaders.h"
#include "TavlaLabelStyles.h"

TavlaSlider::TavlaSlider() = default;
TavlaSlider::~TavlaSlider() = default;

void TavlaSlider::setup (int index, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                         int labelKind, const juce::String& newLabel)
{
    handleImages[0] = loadImage (archive, "fader_handle_horizontal.png");
    handleImages[1] = loadImage (archive, "fader_handle_vertical.png");
    // The base slider gets the vertical picture and the fixed 38 by 18 drawn size; the horizontal
    // picture stays only in handleImages.
    MKSlider::setup (index, parameterDelegate, handleImages[1], handleDrawnWidth, handleDrawnHeight, {}, 0.0f);
    setImageAndLabel ({}, newLabel, regularLabelStyle (archive, {}, labelKind));
    trackWidth = 2.0f;
}

void TavlaSlider::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff868a8d));
    g.fillRoundedRectangle (trackBounds (trackWidth), 1.5f);
    if (handleImage.isValid())
        g.drawImage (handleImage, handleBounds(), juce::RectanglePlacement::stretchToFit);
    else
        drawHandleWithoutImage (g);   // without the archive the value must still show
}
