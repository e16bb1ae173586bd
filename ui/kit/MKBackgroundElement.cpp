/*
 * Draws a component's static look into a shared background image at twice its size. renderInto
 * builds the doubled bounds and an origin, then draws the centred image, any subclass extras, and
 * the label last so it lands on top. getLabelBounds places the label's box around the element by
 * the style's kind, and justificationForKind aligns the text inside that box. setImage keeps
 * imageSize in step with the image.
 */
#include "MKBackgroundElement.h"

MKTextStyle::MKTextStyle (std::uint32_t argb, float height, const juce::Font& baseFont, int labelKind)
    : kind (labelKind), colour (argb), font (baseFont.withHeight (height)), fontHeight (height)
{
}

MKTextStyle::MKTextStyle() : MKTextStyle (0xff020202, 18.0f, juce::Font(), 2) {}

MKBackgroundElement::MKBackgroundElement() = default;

MKBackgroundElement::~MKBackgroundElement() = default;

// Kind 8 and any unknown kind fall to centred text.
juce::Justification MKBackgroundElement::justificationForKind (int kind)
{
    switch (kind)
    {
        case 0: return juce::Justification::centredBottom;
        case 1: return juce::Justification::centredLeft;
        case 2: return juce::Justification::centredTop;
        case 3: return juce::Justification::centredRight;
        case 4: return juce::Justification::bottomLeft;
        case 5: return juce::Justification::bottomRight;
        case 6: return juce::Justification::topLeft;
        case 7: return juce::Justification::topRight;
        default: return juce::Justification::centred;
    }
}

void MKBackgroundElement::drawImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    if (! image.isValid() || g.getClipBounds().isEmpty())
        return;
    // Only the bounds' size is used; the origin gives the position. With bounds 100 by 40,
    // imageSize 20 by 20 and origin (60, 70), the image fills (100, 80) to (120, 100), then moves
    // by imageOffset. It is stretched to imageSize, not to its own pixel size.
    const juce::Rectangle<float> destination (bounds.getWidth() / 2 - imageSize.x / 2 + origin.x + imageOffset.x,
                                              bounds.getHeight() / 2 - imageSize.y / 2 + origin.y + imageOffset.y,
                                              imageSize.x, imageSize.y);
    g.drawImage (image, destination, juce::RectanglePlacement::stretchToFit);
}

void MKBackgroundElement::drawLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    if (label.isEmpty())
        return;
    g.setFont (textStyle.font);
    g.setColour (juce::Colour (textStyle.colour));
    // The box from getLabelBounds is exactly as wide as the measured text, so the justification
    // mostly sets the vertical placement.
    g.drawText (label, getLabelBounds (bounds, origin), justificationForKind (textStyle.kind), true);
}

void MKBackgroundElement::drawExtra (juce::Graphics&, juce::Rectangle<float>, juce::Point<float>) {}

void MKBackgroundElement::renderInto (juce::Component& component, float x, float y, MKDynamicImage& target)
{
    juce::Graphics g (target.getImage());
    // The component's own position is dropped here; the walk passes its absolute doubled position
    // as x and y.
    const auto bounds = (component.getBounds() * 2).toFloat();
    const juce::Point<float> origin (x, y);
    drawImage (g, bounds, origin);
    drawExtra (g, bounds, origin);
    drawLabel (g, bounds, origin);
}

juce::Rectangle<float> MKBackgroundElement::getLabelBounds (juce::Rectangle<float> bounds, juce::Point<float> origin)
{
    if (label.isEmpty())
        return {};

    const float ox = origin.x, oy = origin.y;
    const float bw = bounds.getWidth(), bh = bounds.getHeight();
    const float tw = textStyle.font.getStringWidthFloat (label);
    // For kind 0 (above) with bounds width 100, text width 40, fontHeight 18 and origin (60, 70):
    // lh is 23, so the box starts at (90, 47), 40 by 23. Any kind outside 0..8 leaves the box at
    // (0, 0) plus the offset.
    const float lh = textStyle.fontHeight + 5.0f;

    float x = 0.0f, y = 0.0f;
    switch (textStyle.kind)
    {
        case 0: x = ox + bw / 2 - tw / 2; y = oy - lh; break;
        case 1: x = ox + bw;              y = oy + bh / 2 - lh / 2; break;
        case 2: x = ox + bw / 2 - tw / 2; y = oy + bh; break;
        case 3: x = ox - tw;              y = oy + bh / 2 - lh / 2; break;
        case 4: x = ox;                   y = oy - lh; break;
        case 5: x = ox + bw - tw;         y = oy - lh; break;
        case 6: x = ox;                   y = oy + bh; break;
        case 7: x = ox + bw - tw;         y = oy + bh; break;
        case 8: x = ox + bw / 2 - tw / 2; y = oy + bh / 2 - lh / 2; break;
        default: break;
    }
    return { x + textStyle.offset.x, y + textStyle.offset.y, tw, lh };
}

void MKBackgroundElement::setImageAndLabel (juce::Image newImage, juce::String newLabel, MKTextStyle style)
{
    setImage (newImage);
    label = newLabel;
    textStyle = style;
}

void MKBackgroundElement::setImage (juce::Image newImage)
{
    // Overwrites any imageSize set earlier with the new image's pixel size; an invalid image gives
    // (0, 0), so nothing is drawn.
    image = newImage;
    imageSize = image.isValid() ? juce::Point<float> ((float) image.getWidth(), (float) image.getHeight())
                                : juce::Point<float>();
}

void drawRotatedImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> destination,
                       float opacity, float angleRadians)
{
    // Set before the early return, so the opacity stays on the context even when nothing is drawn.
    g.setOpacity (opacity);
    if (! image.isValid() || g.getClipBounds().isEmpty())
        return;
    // The scale comes from the width alone: a 64-pixel image into a 32-wide destination gives 0.5.
    // The image is rotated about its own centre first, then scaled, then its unrotated top-left
    // corner moved to the destination's corner.
    const float s = destination.getWidth() / (float) image.getWidth();
    const float cx = (float) image.getWidth() / 2, cy = (float) image.getHeight() / 2;
    g.drawImageTransformed (image, juce::AffineTransform::rotation (angleRadians, cx, cy)
                                       .scaled (s)
                                       .translated (destination.getX(), destination.getY()));
}
