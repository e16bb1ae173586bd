#include "MKCheckbox.h"

MKCheckbox::MKCheckbox()
{
    switchButton.delegate = this;
    addAndMakeVisible (switchButton);
    // The switch covers the checkbox: its enter and exit are the checkbox's hover.
    addMouseListener (this, true);
}

MKCheckbox::~MKCheckbox()
{
    removeMouseListener (this);
}

void MKCheckbox::mouseEnter (const juce::MouseEvent&) { hover.update (*this); }
void MKCheckbox::mouseExit (const juce::MouseEvent&) { hover.update (*this); }

void MKCheckbox::resized()
{
    switchButton.setBounds (getLocalBounds());
}

namespace
{
// Whether a press at this point of the component would reach something below
// it if the component let it through: a visible sibling beneath it that takes
// the point, looking through parents that take no clicks themselves (pages),
// up to the first one that does.
bool takenBeneath (const juce::Component& component, juce::Point<int> position)
{
    const auto* child = &component;
    auto point = position + component.getPosition();
    for (auto* parent = component.getParentComponent(); parent != nullptr;
         child = parent, point += parent->getPosition(), parent = parent->getParentComponent())
    {
        for (int i = parent->getIndexOfChildComponent (child); --i >= 0;)
        {
            auto* sibling = parent->getChildComponent (i);
            if (sibling->isVisible() && sibling->getBounds().contains (point)
                && sibling->hitTest (point.x - sibling->getX(), point.y - sibling->getY()))
                return true;
        }
        bool parentTakesClicks = false, childrenTakeClicks = false;
        parent->getInterceptsMouseClicks (parentTakesClicks, childrenTakeClicks);
        if (parentTakesClicks)
            return false;
    }
    return false;
}
}

bool MKCheckbox::hitTest (int x, int y)
{
    if (! juce::Component::hitTest (x, y))   // an owner that made it ignore clicks
        return false;
    const juce::Point<int> position { x, y };
    if (switchButton.drawsAt (position - switchButton.getPosition()))
        return true;
    return ! takenBeneath (*this, position);
}

bool MKCheckbox::showsOn (float normalisedValue) const
{
    return onRule ? onRule (normalisedValue) : normalisedValue >= 0.5f;
}

void MKCheckbox::setOnRule (std::function<bool (float)> rule)
{
    onRule = std::move (rule);
    switchButton.on = showsOn (delegate != nullptr ? delegate->getValue (parameterIndex) : value);
    switchButton.repaint();
}

void MKCheckbox::showValue()
{
    switchButton.on = showsOn (value);
    switchButton.repaint();
}

void MKCheckbox::setValue (float normalisedValue, bool repaintControl)
{
    if (normalisedValue == value)
        return;
    value = normalisedValue;
    if (repaintControl)
        showValue();
}

void MKCheckbox::setValue (float normalisedValue)
{
    setValue (normalisedValue, true);
}

void MKCheckbox::setValueForParameter (int, float normalisedValue)
{
    setValue (normalisedValue, true);
}

void MKCheckbox::switchChanged (MKSwitchButton*, bool on)
{
    // The switch toggles whatever its state; a disabled checkbox takes the
    // toggle back and writes nothing.
    if (! isEnabled())
    {
        showValue();
        return;
    }

    const float written = on ? 1.0f : 0.0f;
    if (delegate != nullptr)
    {
        delegate->gestureStarted (this, parameterIndex);
        delegate->valueChanged (this, parameterIndex, written);
    }
    value = written;
    if (delegate != nullptr)
        delegate->gestureEnded (this, parameterIndex);
}
