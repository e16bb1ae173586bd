#include "TavlaADSR.h"

#include "MKAssetLoaders.h"
#include "MKNormalised.h"
#include "MKPlainHandle.h"

namespace
{
// The control point of the attack and release curves: a quarter of the way
// across and three quarters of the way up or down, so they bow like an
// exponential stage.
juce::Point<float> bowOf (juce::Point<float> from, juce::Point<float> to)
{
    return from + juce::Point<float> (0.25f * (to.x - from.x), 0.75f * (to.y - from.y));
}

// Pixels of a time segment at value 1: its share of the area's width.
float segmentScale (juce::Rectangle<float> area)
{
    return TavlaADSR::segmentShare * area.getWidth();
}

juce::Path stage (juce::Point<float> from, juce::Point<float> to, bool bowed)
{
    juce::Path path;
    path.startNewSubPath (from);
    if (bowed)
        path.quadraticTo (bowOf (from, to), to);
    else
        path.lineTo (to);
    return path;
}
}

TavlaADSR::TavlaADSR() : gestures (*this) {}

TavlaADSR::~TavlaADSR()
{
    // Deleted while pressed: the host must not be left inside the gestures.
    gestures.endAll();
}

void TavlaADSR::setup (MKParameterDelegate* newDelegate, MKAssetArchive& archive)
{
    setDelegate (newDelegate);
    setParameterIndex (severalParameters);
    handleImage = loadImage (archive, "adsr_handle_default.png");
    activeHandleImage = loadImage (archive, "adsr_handle_active.png");
    curveColour = 0xff4c4e51;
    sustainDrag = 0;
    shownValues = { -1.0f, -1.0f, -1.0f, -1.0f };
    attackIndex = 5;
    decayIndex = 6;
    sustainIndex = 7;
    releaseIndex = 8;
    dragHandle = none;
    panel.setup (archive);
}

float TavlaADSR::valueOf (int index)
{
    return delegate != nullptr ? delegate->getValue (index) : 0.0f;
}

int TavlaADSR::indexOfHandle (int handle) const
{
    switch (handle)
    {
        case attackHandle: return attackIndex;
        case decayHandle: return decayIndex;
        case releaseHandle: return releaseIndex;
        default: return unbound;
    }
}

juce::Rectangle<float> TavlaADSR::getEnvelopeArea() const
{
    return { areaLeft, areaTop, juce::jmax (0.0f, (float) getWidth() - areaSideMargins),
             juce::jmax (0.0f, (float) getHeight() - areaHeightMargins) };
}

TavlaADSR::Geometry TavlaADSR::geometryOf (juce::Rectangle<float> area, float attack, float decay, float sustain,
                                           float release)
{
    const float k = segmentScale (area);
    const float a = attack * k, d = decay * k, r = release * k;
    const float s = area.getHeight() - area.getHeight() * sustain;   // from the area's top
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    return { a, d, r, { { { x, y + h }, { x + a, y }, { x + a + d, y + s }, { x + w - r, y + s }, { x + w, y + h } } } };
}

std::array<juce::Point<float>, 5> TavlaADSR::envelopePoints (juce::Rectangle<float> area, float attack, float decay,
                                                            float sustain, float release)
{
    return geometryOf (area, attack, decay, sustain, release).points;
}

void TavlaADSR::drawEnvelope (juce::Graphics& g, juce::Rectangle<float> area, float opacity)
{
    const auto shown = [this] (int index) { return MKNormalised::forDrawing (valueOf (index)); };
    const auto p = envelopePoints (area, shown (attackIndex), shown (decayIndex), shown (sustainIndex),
                                   shown (releaseIndex));

    juce::Path curve;
    curve.startNewSubPath (p[0]);
    curve.quadraticTo (bowOf (p[0], p[1]), p[1]);
    curve.lineTo (p[2]);
    curve.lineTo (p[3]);
    curve.quadraticTo (bowOf (p[3], p[4]), p[4]);
    g.setColour (juce::Colour (curveColour).withAlpha (opacity));
    g.strokePath (curve, juce::PathStrokeType (1.1f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

    // What the press is dragging, lighter over the curve.
    g.setColour (juce::Colour (draggedSegmentColour));
    const juce::PathStrokeType segmentStroke (1.1f);
    if (dragHandle == attackHandle)
        g.strokePath (stage (p[0], p[1], true), segmentStroke);
    if (dragHandle == decayHandle)
        g.strokePath (stage (p[1], p[2], false), segmentStroke);
    if (sustainDrag == 1)
        g.strokePath (stage (p[2], p[3], false), segmentStroke);
    if (dragHandle == releaseHandle)
        g.strokePath (stage (p[3], p[4], true), segmentStroke);

    const std::pair<juce::Point<float>, int> handles[] = { { p[1], attackHandle }, { p[2], decayHandle },
                                                           { p[3], releaseHandle } };
    for (const auto& [point, handle] : handles)
    {
        const bool active = dragHandle == handle;
        const auto& face = active ? activeHandleImage : handleImage;
        const auto square = juce::Rectangle<float> (handleSize, handleSize).withCentre (point);
        if (face.isValid())
            g.drawImage (face, square, juce::RectanglePlacement::stretchToFit);
        else
            drawPlainHandle (g, point, 4.5f, active, juce::Colour (curveColour));
    }
}

void TavlaADSR::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    // A press while a press is still open cannot come from one mouse; end
    // the old gestures rather than leave them open.
    gestures.endAll();
    lastMouse = e.getMouseDownPosition().toFloat();   // rounded to whole pixels
    const float x = lastMouse.x;

    const auto shape = geometryOf (getEnvelopeArea(), valueOf (attackIndex), valueOf (decayIndex),
                                   valueOf (sustainIndex), valueOf (releaseIndex));
    const auto& p = shape.points;
    const float attackMiddle = p[0].x + shape.attackWidth / 2;
    const float decayMiddle = p[1].x + shape.decayWidth / 2;
    const float decayEnd = p[2].x;
    const float sustainLength = p[3].x - p[2].x;
    const float releaseMiddle = p[4].x - shape.releaseWidth / 2;

    dragHandle = none;
    sustainDrag = 0;
    if (decayMiddle > x && x > attackMiddle - 10)
        dragHandle = attackHandle;
    if (x > decayMiddle && x < decayEnd + 0.2f * sustainLength)
        dragHandle = decayHandle;
    if (x > decayEnd + 0.8f * sustainLength && x < releaseMiddle + 10)
        dragHandle = releaseHandle;
    if (x > decayEnd + 10 && x < decayEnd + sustainLength - 10)
        sustainDrag = 1;
    repaint();

    if (dragHandle != none)
        gestures.begin (indexOfHandle (dragHandle));
    // The decay and release handles sit on the sustain level and drag it
    // too: its changes need a gesture of their own as much as a sustain drag's.
    if (sustainDrag == 1 || dragHandle == decayHandle || dragHandle == releaseHandle)
        gestures.begin (sustainIndex);
}

void TavlaADSR::mouseDrag (const juce::MouseEvent& e)
{
    // Only inside the gestures of a press: a control pressed while disabled
    // and enabled during the drag changes nothing.
    if (gestures.isEmpty() || ! isEnabled())
        return;

    const auto position = e.getPosition().toFloat();
    const auto area = getEnvelopeArea();
    const float k = segmentScale (area);
    // An area without width or height (a control below 34 x 46 pixels) has
    // nothing to drag along: that direction changes nothing.
    float dx = k > 0.0f ? (position.x - lastMouse.x) / k : 0.0f;
    float dy = area.getHeight() > 0.0f ? (position.y - lastMouse.y) / area.getHeight() : 0.0f;
    if (e.mods.isAltDown())
    {
        dx *= 0.1f;
        dy *= 0.1f;
    }
    lastMouse = position;
    dy = -dy;   // upwards raises the sustain level

    int horizontal = unbound;
    switch (dragHandle)
    {
        case attackHandle: horizontal = attackIndex; break;
        case decayHandle: horizontal = decayIndex; break;
        case releaseHandle: horizontal = releaseIndex; dx = -dx; break;   // dragging right shortens the release
        default: break;
    }
    const bool vertical = dragHandle == decayHandle || dragHandle == releaseHandle || sustainDrag == 1;

    const auto move = [this] (int index, float delta)
    {
        if (! gestures.isOpen (index))
            return;
        const float v = MKNormalised::fromMouse (valueOf (index) + delta);
        if (delegate != nullptr)
            delegate->valueChanged (this, index, v);
    };
    if (horizontal != unbound)
        move (horizontal, dx);
    if (vertical)
        move (sustainIndex, dy);
    repaint();
}

void TavlaADSR::mouseUp (const juce::MouseEvent&)
{
    // Disabled or not: the gestures of the press end here.
    dragHandle = none;
    sustainDrag = 0;
    repaint();
    gestures.endAll();   // last: the delegate may delete the control
}

void TavlaADSR::paint (juce::Graphics& g)
{
    drawEnvelope (g, getEnvelopeArea(), 1.0f);
}

void TavlaADSR::resized()
{
    panel.setBounds (getBounds());
}

float TavlaADSR::getValueForParameter (int index)
{
    return valueOf (index);
}

bool TavlaADSR::updateFromDelegate (bool)
{
    if (delegate == nullptr)
        return false;

    const std::array<float, 4> current { valueOf (attackIndex), valueOf (decayIndex), valueOf (sustainIndex),
                                         valueOf (releaseIndex) };
    bool changed = false;
    for (size_t i = 0; i < current.size(); ++i)
        changed = changed || ! (current[i] == shownValues[i]);   // a NaN always differs
    if (changed)
        repaint();
    shownValues = current;
    return changed;
}

void TavlaADSR::drawExtra (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    panel.drawImage (g, bounds, origin);
}
