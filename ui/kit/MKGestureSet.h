#pragma once

#include "MKParameterComponent.h"

#include <array>

// The change gestures one press of a control over several parameters holds
// open, one per parameter index. Every gesture begun is ended exactly once:
// at the release, whether or not the control was disabled in between, or when
// the control goes while still pressed. The delegate is taken at the first
// begin and used for the ends, so the ends reach whoever saw the begins.
// Without a delegate the indices are still held (the control still knows it
// is pressed) and nothing is reported.
class MKGestureSet
{
public:
    static constexpr int maxIndices = 4;

    explicit MKGestureSet (MKParameterComponent& control);
    ~MKGestureSet();   // ends the gestures still open

    // gestureStarted for the index, unless a gesture is open on it already.
    void begin (int index);
    bool isOpen (int index) const noexcept;
    bool isEmpty() const noexcept { return count == 0; }

    // gestureEnded for every open index, in the order they were begun. The
    // set is empty before the first call, so the delegate may delete the
    // control from any of them.
    void endAll();

private:
    MKParameterComponent& control;
    MKParameterDelegate* delegate = nullptr;
    std::array<int, maxIndices> indices {};
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE (MKGestureSet)
};
