#include "MKHover.h"

bool MKHover::update (MKParameterComponent& control)
{
    // The component under the pointer, which JUCE keeps while a button is
    // held (so a press that leaves ends its hover at the release).
    const bool over = control.isMouseOverOrDragging (true);
    if (over == hovering)
        return false;

    hovering = over;
    if (auto* delegate = control.getDelegate())
    {
        if (over)
            delegate->hoverStarted (&control, control.getParameterIndex());
        else
            delegate->hoverEnded (&control, control.getParameterIndex());
    }
    return true;
}
