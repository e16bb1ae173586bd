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
// Whether what a press reaches shows its face there: the nearest control
// that can tell, from the component reached up to `top`, says so. The point
// is in the coordinates of top's parent.
bool showsFace (const juce::Component& reached, const juce::Component& top, juce::Point<int> inTopParent)
{
    for (auto* c = &reached;; c = c->getParentComponent())
    {
        if (auto* face = dynamic_cast<const MKFace*> (c))
            return face->drawsFaceAt (c->getLocalPoint (top.getParentComponent(), inTopParent));
        if (c == &top)
            return false;
    }
}

// Whether a press at this point of the component would reach a neighbour's
// face if the component let it through: what a visible sibling beneath it
// would take there, looking through parents that take no clicks themselves
// (pages), up to the first one that does. Only a face counts: a neighbour's
// bounds alone do not say that anything of it shows there.
bool faceBeneath (const juce::Component& component, juce::Point<int> position)
{
    const auto* child = &component;
    auto point = position + component.getPosition();
    for (auto* parent = component.getParentComponent(); parent != nullptr;
         child = parent, point += parent->getPosition(), parent = parent->getParentComponent())
    {
        for (int i = parent->getIndexOfChildComponent (child); --i >= 0;)
        {
            auto* sibling = parent->getChildComponent (i);
            if (auto* reached = sibling->getComponentAt (point - sibling->getPosition()))
                return showsFace (*reached, *sibling, point);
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
    if (switchButton.drawsFaceAt (position - switchButton.getPosition()))
        return true;
    return ! faceBeneath (*this, position);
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
