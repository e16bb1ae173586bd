#pragma once

#include "MKImageKnob.h"

class MKAssetArchive;

// The framework's knob: front and scale images from the archive by size
// class, its size taken from the front image (half its pixel size), the
// scale image and the caption drawn once into the background layer (without
// the front image, at the archive's size for its class). Size
// class 0 (XS) is drawn as a ring with a gap and a pointer square, whatever
// front image it holds.
class TavlaKnob : public MKImageKnob
{
public:
    enum SizeClass { xs = 0, s = 1, m = 2, l = 3 };

    TavlaKnob();
    ~TavlaKnob() override;

    // Loads the images, binds the knob and prepares its background part; once,
    // before the knob is placed. Marks kinds 0..5 pick the scale image
    // (this class knows only "grid", "marks_range" and "shadow"); size classes
    // outside 0..2 build the names without a size word, and find nothing.
    void setup (int parameterIndex, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                int sizeClass, int marksKind, const juce::String& label);

    // Top-left corner at (x, y) in the parent, at the knob's own size; both
    // truncated towards zero.
    virtual void placeAt (float x, float y);

    void paint (juce::Graphics& g) override;
    void drawLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin) override;

    int getSizeClass() const noexcept { return sizeClass; }
    int getMarksKind() const noexcept { return marksKind; }

    bool showLabel = true;   // the caption goes into the background only while set

    // "XS", "S", "M", "L"; empty for anything else.
    static juce::String sizeWord (int sizeClass);
    // The on-screen side of a knob of that size class: half the front image's
    // pixel size, or, when the image is missing, the side the archive's knobs
    // have (28, 48, 64, 80), so that without the archive the knob still shows
    // its plain drawing where the layout puts it. 0 for an unknown size class.
    static juce::Point<float> sizeOnScreen (int sizeClass, const juce::Image& front);
    // "knob_" + size word + "_" + what + ".png"; what is "front" or a marks word.
    static juce::String imageName (const juce::String& size, const juce::String& what);

protected:
    // The XS knob: ring with a 0.6-radian gap at the pointer, pointer square.
    void drawSmallestSize (juce::Graphics& g);

    int sizeClass = xs;
    int marksKind = 0;
    float halfWidth = 0.0f, halfHeight = 0.0f;   // the front image's pixel size halved: the on-screen size

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaKnob)
};
