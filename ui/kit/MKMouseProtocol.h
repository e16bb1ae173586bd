#pragma once

#include "MKNormalised.h"

#include "MKParameterComponent.h"

#include <optional>

// The mouse protocol continuous controls (knobs, sliders) share: a press
// opens a host change gesture, each drag step reports the new value, the
// release ends the gesture; the wheel changes the value without a gesture; a
// double-click sets the default value inside a gesture of its own, when the
// control took both its presses. Values from the mouse stay within 0..1. A
// disabled control (itself or a parent) ignores presses, drags, wheel and
// double-clicks but still reports hovering.
//
// The gesture is kept so that every gesture begun is ended exactly once:
// - the release ends it even when the control was disabled in between (the
//   delay tempo knob is disabled when host sync switches on, also mid-drag);
// - a control deleted while pressed ends it as it goes;
// - drags move the value only while it is open, so no value changes outside
//   a gesture of the control's own index.
// The delegate and index are taken at the press and used for the end.
// Every call passes the control and its parameter index; without a delegate
// the value still moves and repaints, and nothing is reported.
class MKMouseProtocol
{
public:
    explicit MKMouseProtocol (MKParameterComponent& control);
    ~MKMouseProtocol();   // ends a gesture still open

    // Mouse enter (true) and exit (false): hoverStarted or hoverEnded, repaint.
    void hover (bool entered);

    // Press: unless the control is disabled, remembers the press position
    // (rounded) in lastMousePosition and opens a gesture, if none is open.
    // Also notes whether the press just before it was this control's own.
    void press (const juce::MouseEvent& e, juce::Point<int>& lastMousePosition);

    // Whether a drag step may move the value: the gesture is open and the
    // control enabled.
    bool canDrag() const;
    // A drag step: stores the value clamped to 0..1, reports it (also when
    // unchanged) and repaints.
    void dragTo (float normalisedValue);

    // Release: ends the open gesture, if any, enabled or not.
    void end();

    // Double-click: when this control took both presses, the delegate's
    // default value (stored as it comes) in a gesture of its own:
    // gestureStarted, valueChanged, gestureEnded, then a repaint. Nothing
    // while disabled or without a delegate.
    void doubleClick();

    // Wheel: 0.2 per unit of deltaY, 0.02 with Alt, in double precision,
    // clamped; reported without a gesture; repaint. Nothing while disabled.
    void wheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& details);

private:
    void store (float normalisedValue);
    void setToDefault();

    MKParameterComponent& control;
    MKParameterDelegate* openDelegate = nullptr;
    int openIndex = MKParameterComponent::unbound;
    bool open = false;
    // JUCE counts clicks per mouse, not per component: the press before may
    // have gone to a neighbour or only closed a popup. Desktop numbers every
    // press of the process before delivering it, so two consecutive numbers
    // taken here mean no press went anywhere else in between.
    std::optional<int> ownPressNumber;   // the desktop's count at this control's latest press
    bool followsOwnPress = false;        // the press before that one was this control's too

    JUCE_DECLARE_NON_COPYABLE (MKMouseProtocol)
};
