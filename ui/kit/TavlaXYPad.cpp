#include "TavlaXYPad.h"

#include "TavlaLabelStyles.h"

#include "MKAssetLoaders.h"
#include "MKNormalised.h"
#include "MKPlainHandle.h"

TavlaXYPad::TavlaXYPad() : gestures (*this) {}

TavlaXYPad::~TavlaXYPad()
{
    // Deleted while pressed: the host must not be left inside the gestures.
    gestures.endAll();
}

void TavlaXYPad::setup (int x, int y, MKParameterDelegate* newDelegate, MKAssetArchive& archive,
                        juce::String newXLabel, juce::String newYLabel)
{
    setParameterIndex (severalParameters);
    labelStyle = regularLabelStyle (archive, {}, 2);
    dragging = false;
    setDelegate (newDelegate);

    xValue = delegate != nullptr ? delegate->getValue (x) : 0.0f;
    yValue = delegate != nullptr ? delegate->getValue (y) : 0.0f;
    xIndex = x;
    yIndex = y;
    xLabel = newXLabel;
    yLabel = newYLabel;

    activeImage = loadImage (archive, "xy_active.png");
    defaultImage = loadImage (archive, "xy_default.png");
    // Pictures are drawn at twice their on-screen size.
    handleWidth = activeImage.isValid() ? (float) activeImage.getWidth() * 0.5f : 0.0f;
    handleHeight = activeImage.isValid() ? (float) activeImage.getHeight() * 0.5f : 0.0f;

    plate.setup (archive);
}

void TavlaXYPad::mouseEnter (const juce::MouseEvent&)
{
    if (delegate != nullptr)
    {
        delegate->hoverStarted (this, xIndex);
        delegate->hoverStarted (this, yIndex);
    }
    repaint();
}

void TavlaXYPad::mouseExit (const juce::MouseEvent&)
{
    if (delegate != nullptr)
    {
        delegate->hoverEnded (this, xIndex);
        delegate->hoverEnded (this, yIndex);
    }
    repaint();
}

void TavlaXYPad::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    // A press while a press is still open cannot come from one mouse; end
    // the old gestures rather than leave them open.
    gestures.endAll();
    dragging = true;
    lastMousePosition = e.getPosition();
    // Shown active from the press on, not only from the first drag step.
    repaint();
    gestures.begin (xIndex);
    gestures.begin (yIndex);
}

void TavlaXYPad::mouseDrag (const juce::MouseEvent& e)
{
    // Only inside the gestures of a press: a pad pressed while disabled and
    // enabled during the drag changes nothing.
    if (gestures.isEmpty() || ! isEnabled())
        return;

    const auto position = e.getPosition();
    float dx = (float) (position.x - lastMousePosition.x);
    float dy = (float) (position.y - lastMousePosition.y);
    if (e.mods.isAltDown())
    {
        dx *= 0.1f;
        dy *= 0.1f;
    }
    lastMousePosition = position;

    // A drag across the whole width or height moves a value by 1.
    yValue -= dy / (float) getHeight();
    xValue += dx / (float) getWidth();
    xValue = MKNormalised::fromMouse (xValue);
    yValue = MKNormalised::fromMouse (yValue);

    if (delegate != nullptr)
    {
        delegate->valueChanged (this, xIndex, xValue);
        delegate->valueChanged (this, yIndex, yValue);
    }
    repaint();
}

void TavlaXYPad::mouseUp (const juce::MouseEvent&)
{
    // Disabled or not: the gestures of the press end here. The handle drops
    // its active look now rather than at some later repaint.
    if (dragging)
        repaint();
    dragging = false;
    gestures.endAll();   // last: the delegate may delete the pad
}

juce::Rectangle<float> TavlaXYPad::getHandleBounds() const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float x = (w - handleWidth - 2 * edgeGap) * MKNormalised::forDrawing (xValue) + edgeGap;
    const float y = (1.0f - MKNormalised::forDrawing (yValue)) * (h - handleHeight - 2 * edgeGap) + edgeGap;
    return { x, y, handleWidth, handleHeight };
}

void TavlaXYPad::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto handle = getHandleBounds();
    const auto centre = handle.getCentre();

    g.setColour (juce::Colour (crosshairColour));
    const float dashes[] = { 3.0f, 3.0f };
    g.drawDashedLine ({ centre.x, handleHeight / 2, centre.x, h - handleHeight / 2 }, dashes, 2, 1.0f);
    g.drawDashedLine ({ handleWidth / 2, centre.y, w - handleWidth / 2, centre.y }, dashes, 2, 1.0f);
    g.setOpacity (1.0f);

    const auto& face = dragging ? activeImage : defaultImage;
    if (face.isValid() && ! handle.isEmpty())
        g.drawImage (face, handle, juce::RectanglePlacement::stretchToFit);
    else
        drawPlainHandle (g, centre, plainHandleRadius, dragging, juce::Colour (0xff4a4a4a));
}

void TavlaXYPad::resized()
{
    plate.setBounds (getBounds());
}

void TavlaXYPad::setValueForParameter (int index, float normalisedValue)
{
    if (index == xIndex)
    {
        xValue = normalisedValue;
        repaint();
    }
    if (index == yIndex)
    {
        yValue = normalisedValue;
        repaint();
    }
}

bool TavlaXYPad::updateFromDelegate (bool notify)
{
    if (delegate == nullptr)
        return false;

    bool changed = false;
    const auto follow = [&] (int index, const float& shown)
    {
        const float v = delegate->getValue (index);
        if (v == shown)   // a NaN never equals
            return;
        setValueForParameter (index, v);
        if (notify)
            delegate->valueChanged (this, index, v);
        changed = true;
    };
    follow (xIndex, xValue);
    follow (yIndex, yValue);
    return changed;
}

void TavlaXYPad::drawExtra (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    plate.drawImage (g, bounds, origin);

    // The captions at the pad's corner in the background (origin), so they
    // stay on the panel inside a page that is offset from the root.
    g.setFont (labelStyle.font);
    g.setColour (juce::Colour (labelStyle.colour));

    const float width = bounds.getWidth(), height = bounds.getHeight();
    if (xLabel.isNotEmpty())
        g.drawText (xLabel,
                    juce::Rectangle<float> (origin.x, origin.y + 16.0f, juce::jmax (0.0f, width),
                                            juce::jmax (0.0f, height - 32.0f)),
                    juce::Justification::centredBottom, true);

    if (yLabel.isEmpty())
        return;
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (labelStyle.font, yLabel, 0.0f, 0.0f);
    juce::Path outlines;
    glyphs.createPath (outlines);
    const auto box = glyphs.getBoundingBox (0, -1, true);
    const auto centre = box.getCentre();
    const float halfWidth = box.getWidth() / 2;
    // A quarter turn back: the caption reads from bottom to top.
    g.fillPath (outlines, juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, centre.x, centre.y)
                              .translated (origin.x + 27.0f - halfWidth, origin.y + height / 2));
}
