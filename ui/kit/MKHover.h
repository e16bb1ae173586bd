#pragma once

#include "MKParameterComponent.h"

// Hover of a parameter control that children cover (a checkbox filled by its
// switch, a radio group by its buttons). JUCE sends enter and exit only to
// the component under the pointer, so such a control listens to its nested
// children (addMouseListener (this, true)) and calls update from its
// mouseEnter and mouseExit: the delegate hears one hoverStarted when the
// pointer comes over the control or any child, and one hoverEnded when it
// has left them all, however often it crosses between them.
class MKHover
{
public:
    // Returns true when the hover state changed.
    bool update (MKParameterComponent& control);
    bool isHovering() const noexcept { return hovering; }

private:
    bool hovering = false;
};
