/*
 * Decodes each size's front and scale pictures once into a table, then switches the knob's
 * pictures by indexing it. setup fills the table and binds the parameter. selectSize swaps the
 * front and scale pictures for a size class. placeAt sizes the component from the cached front
 * picture. Every read goes through cachedImage, which returns a null picture for an index outside
 * the table.
 */
#include "ResizeableTavlaKnob.h"

#include "MKAssetLoaders.h"
#include "TavlaLabelStyles.h"

// Marks kind m sits at column 1 + m of the cache, because column 0 holds the front picture.
const char* const ResizeableTavlaKnob::marksWords[marksKinds] = {
    "marks_grid", "marks_range-top-grid", "marks_range-top", "marks_range", "marks_top", "shadow"
};

ResizeableTavlaKnob::ResizeableTavlaKnob() = default;

ResizeableTavlaKnob::~ResizeableTavlaKnob() = default;

void ResizeableTavlaKnob::setup (int index, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                                 const juce::String& newLabel)
{
    for (int size = 0; size < sizeClasses; ++size)
    {
        auto& row = imageCache[(size_t) size];
        row[0] = loadImage (archive, imageName (sizeWord (size), "front"));
        for (int marks = 0; marks < marksKinds; ++marks)
            row[(size_t) marks + 1] = loadImage (archive, imageName (sizeWord (size), marksWords[marks]));
    }

    labelStyles[0] = regularLabelStyle (archive, { 0.0f, 10.0f }, 2);
    labelStyles[1] = semiboldLabelStyle (archive, { 0.0f, 10.0f }, 2);

    sizeClass = xs;
    marksKind = 0;
    setParameterIndex (index);
    setDelegate (parameterDelegate);
    frontImage = cachedImage (sizeClass, 0);
    // Unlike selectSize's setImage, this also sets the caption, in the regular style since the
    // size class is xs.
    setImageAndLabel (cachedImage (sizeClass, 1 + marksKind), newLabel,
                      labelStyles[sizeClass == xs || sizeClass == s ? 0 : 1]);
}

juce::Image ResizeableTavlaKnob::cachedImage (int size, int column) const
{
    // isPositiveAndBelow rejects negatives and indices at or past the count, so a bad size or
    // column cannot index outside the arrays.
    if (! juce::isPositiveAndBelow (size, sizeClasses) || ! juce::isPositiveAndBelow (column, 1 + marksKinds))
        return {};
    return imageCache[(size_t) size][(size_t) column];
}

void ResizeableTavlaKnob::selectSize (int newSizeClass, int newMarksKind)
{
    sizeClass = newSizeClass;
    marksKind = newMarksKind;
    frontImage = cachedImage (sizeClass, 0);
    // A marks kind outside 0..5 must not reach the front image's column.
    setImage (juce::isPositiveAndBelow (marksKind, marksKinds) ? cachedImage (sizeClass, 1 + marksKind)
                                                               : juce::Image());
    repaint();
}

void ResizeableTavlaKnob::placeAt (float x, float y)
{
    const auto onScreen = sizeOnScreen (sizeClass, cachedImage (sizeClass, 0));
    // Position and size are truncated to whole pixels.
    setBounds ((int) x, (int) y, (int) onScreen.x, (int) onScreen.y);
}
