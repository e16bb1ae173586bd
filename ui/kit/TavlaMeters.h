#pragma once

#include "MKMeters.h"

class MKAssetArchive;

// The editor's stereo output meters: two vertical bars of 30 LEDs side by
// side, left and right. The editor feeds them its peak levels in dB every
// 16 ms; a louder level shows at once, a quieter one falls 1 dB per call.
// Like its bars it never takes a click.
class TavlaMeters : public juce::Component
{
public:
    static constexpr int ledsPerBar = 30;
    static constexpr float ledSide = 4.0f;   // pixels
    // The highest level shown (dB): an infinite peak lights every LED and then
    // falls like any other instead of holding the meter full for good.
    static constexpr float highestShownDb = 100.0f;

    TavlaMeters();
    ~TavlaMeters() override;

    // Loads the four LED images, lays both bars out as vertical bars of 30
    // LEDs, and adds them as children.
    void setup (MKAssetArchive& archive);

    // Each bar: the new level if it is above the shown one less 1 dB, else the
    // shown one less 1 dB; a bar whose lit LEDs changed is repainted.
    void setLevels (float leftDb, float rightDb);

    void resized() override;

    MKMeters left, right;

    static int litLeds (const MKMeters& bar);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavlaMeters)
};
