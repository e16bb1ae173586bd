#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A control that can say where it draws its face, what a musician sees and
// aims at (a fader's handle, a switch's box), as against the rest of its
// bounds. A checkbox's transparent margin gives way to a neighbour's face
// beneath it and to nothing else.
class MKFace
{
public:
    virtual ~MKFace() = default;

    // Whether the face covers the middle of this pixel, in the control's
    // own coordinates.
    virtual bool drawsFaceAt (juce::Point<int> position) const = 0;
};
