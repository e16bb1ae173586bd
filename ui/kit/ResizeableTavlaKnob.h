#pragma once

#include "TavlaKnob.h"

#include <array>

// A knob that changes its size class at run time (the two layouts show it at
// two sizes). Every front and scale image of sizes XS, S, M and L is decoded
// once at setup; selecting a size only swaps references.
class ResizeableTavlaKnob : public TavlaKnob
{
public:
    static constexpr int sizeClasses = 4;   // XS, S, M, L
    static constexpr int marksKinds = 6;

    ResizeableTavlaKnob();
    ~ResizeableTavlaKnob() override;

    // Fills the image cache (28 images) and binds the knob; it starts at size
    // class 0 with marks kind 0 and the regular caption style.
    void setup (int parameterIndex, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                const juce::String& label);

    // Makes the cached front image of that size the front image and hands the
    // cached scale image to the background element; the caption style stays.
    // Re-render the background afterwards. A size class or marks kind outside
    // the cache selects missing (null) images.
    void selectSize (int sizeClass, int marksKind);

    // As TavlaKnob's, at half the pixel size of the current size's cached
    // front image (the archive's size for the class when it is missing).
    void placeAt (float x, float y) override;

private:
    // Marks words of this class, marks kinds 0..5.
    static const char* const marksWords[marksKinds];

    juce::Image cachedImage (int size, int column) const;

    // Per size class: the front image, then the scale images of marks kinds 0..5.
    std::array<std::array<juce::Image, 1 + marksKinds>, sizeClasses> imageCache;
    std::array<MKTextStyle, 2> labelStyles;   // 0 regular, 1 semibold

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResizeableTavlaKnob)
};
