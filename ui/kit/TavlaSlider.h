#pragma once

#include "MKSlider.h"

#include <array>

class MKAssetArchive;

// The framework's fader: a thin rounded track drawn by itself and the
// archive's handle drawn 38 by 18 pixels, whatever the picture's size; the
// caption goes into the background layer. Its size is the caller's.
// Without the picture the handle is the kit slider's plain one.
class TavlaSlider : public MKSlider
{
public:
    static constexpr int handleDrawnWidth = 38, handleDrawnHeight = 18;   // pixels

    TavlaSlider();
    ~TavlaSlider() override;

    // Loads the handles, binds the slider and gives it the regular caption
    // style at that label kind; once. The handle drawn is always
    // "fader_handle_vertical.png"; the horizontal one is held but never drawn.
    void setup (int parameterIndex, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive,
                int labelKind, const juce::String& label);

    // The track, then the handle; without the handle picture, the kit
    // slider's plain rounded handle.
    void paint (juce::Graphics& g) override;

private:
    std::array<juce::Image, 2> handleImages;   // 0 horizontal, 1 vertical

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaSlider)
};
