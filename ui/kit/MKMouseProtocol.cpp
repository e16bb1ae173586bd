/*
 * Keeps one host change gesture per control, with the delegate and index captured at the press. It
 * also records the desktop's press counter at the control's own presses, which tells a real
 * double-click from one whose first press went elsewhere.
 */
#include "MKMouseProtocol.h"

#include <cmath>
#include <utility>

MKMouseProtocol::MKMouseProtocol (MKParameterComponent& c) : control (c) {}

MKMouseProtocol::~MKMouseProtocol()
{
    end();
}

void MKMouseProtocol::hover (bool entered)
{
    if (auto* delegate = control.getDelegate())
    {
        if (entered)
            delegate->hoverStarted (&control, control.getParameterIndex());
        else
            delegate->hoverEnded (&control, control.getParameterIndex());
    }
    control.repaint();
}

void MKMouseProtocol::press (const juce::MouseEvent& e, juce::Point<int>& lastMousePosition)
{
    const int number = juce::Desktop::getInstance().getMouseButtonClickCounter();
    if (! control.isEnabled())
    {
        ownPressNumber.reset();   // an ignored press is no first half of a double-click
        return;
    }
    // Widened to 64 bits so adding 1 cannot overflow at the int maximum; a previous count of 41
    // and a current one of 42 means no other press came between.
    followsOwnPress = ownPressNumber.has_value() && (juce::int64) *ownPressNumber + 1 == (juce::int64) number;
    ownPressNumber = number;
    lastMousePosition = e.mouseDownPosition.roundToInt();
    // A further press while a gesture is open, such as a second button, keeps the first gesture
    // and its delegate.
    if (open)
        return;

    open = true;
    openDelegate = control.getDelegate();
    openIndex = control.getParameterIndex();
    if (openDelegate != nullptr)
        openDelegate->gestureStarted (&control, openIndex);
}

bool MKMouseProtocol::canDrag() const
{
    return open && control.isEnabled();
}

void MKMouseProtocol::store (float normalisedValue)
{
    // The value is stored without a repaint, the stored value (not the argument) is reported, and
    // then there is one repaint.
    control.setValue (normalisedValue, false);
    if (auto* delegate = control.getDelegate())
        delegate->valueChanged (&control, control.getParameterIndex(), control.getValue());
    control.repaint();
}

void MKMouseProtocol::dragTo (float normalisedValue)
{
    store (MKNormalised::fromMouse (normalisedValue));
}

void MKMouseProtocol::end()
{
    if (! open)
        return;

    // Cleared first: the delegate may delete or disable the control.
    open = false;
    if (auto* delegate = std::exchange (openDelegate, nullptr))
        delegate->gestureEnded (&control, openIndex);
}

void MKMouseProtocol::doubleClick()
{
    // The second press must be the latest press of all, and the one before it ours.
    if (followsOwnPress && ownPressNumber == juce::Desktop::getInstance().getMouseButtonClickCounter())
        setToDefault();
}

void MKMouseProtocol::setToDefault()
{
    auto* delegate = control.getDelegate();
    if (delegate == nullptr || ! control.isEnabled())
        return;

    const int index = control.getParameterIndex();
    // The default is stored first so that valueChanged inside the gesture reports the stored
    // value.
    control.setValue (delegate->getDefaultValue (index), false);
    delegate->gestureStarted (&control, index);
    delegate->valueChanged (&control, index, control.getValue());
    delegate->gestureEnded (&control, index);
    control.repaint();
}

void MKMouseProtocol::wheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& details)
{
    if (! control.isEnabled())
        return;
    const double step = e.mods.isAltDown() ? 0.02 : 0.2;
    // Example: 0.5 with deltaY 1 becomes 0.7, or 0.52 with Alt; 0.95 plus 0.2 is clamped to 1.
    store (MKNormalised::fromMouse ((float) ((double) control.getValue() + (double) details.deltaY * step)));
}

