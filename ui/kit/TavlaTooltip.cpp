/*
 * Draws the value tooltip from archive pictures. The constructor loads the nine-slice box, the
 * arrow and the font; showFor forces the box's height and widens it; drawBackground paints the box
 * and the arrow; and drawText paints the text.
 */
#include "TavlaTooltip.h"

#include "MKAssetLoaders.h"

TavlaTooltip::TavlaTooltip (MKAssetArchive& archive)
{
    pieces.slice (loadImage (archive, "scale9_tooltip_box.png"));
    arrowImage = loadImage (archive, "scale9_tooltip_arrow.png");
    textFont = loadFont (archive, "fonts/overpass-regular.ttf").withHeight (14.0f);
    font = textFont;
}

TavlaTooltip::~TavlaTooltip() = default;

void TavlaTooltip::showFor (juce::Component* target, int width, int, int placement, float gap,
                            juce::Point<float> offset, int newJustification)
{
    drawArrow = true;
    MKTooltip::showFor (target, width + extraWidth, boxHeight, placement, gap, offset, newJustification);
}

void TavlaTooltip::drawBackground (juce::Graphics& g)
{
    // Without its box picture the tooltip keeps a box to stand out from the
    // controls beneath it: the plain one.
    if (! pieces.topLeft.isValid())
    {
        MKTooltip::drawBackground (g);
        return;
    }

    const float w = (float) getWidth(), h = (float) getHeight();
    pieces.paint (g, { 0.0f, 0.0f, w, h }, pieces.cornerWidth);

    if (drawArrow && arrowImage.isValid() && ! g.getClipBounds().isEmpty())
    {
        const float aw = (float) arrowImage.getWidth(), ah = (float) arrowImage.getHeight();
        // The arrow is drawn at half its pixel size and centred: a 20 by 12 picture becomes 10 by
        // 6 at x = w/2 - 5, with its top at h - 5, so it reaches 1 pixel past the box's bottom
        // edge.
        g.drawImage (arrowImage, { w / 2 - aw / 4, h - ah / 4 - 2, aw / 2, ah / 2 },
                     juce::RectanglePlacement::stretchToFit);
    }
}

void TavlaTooltip::drawText (juce::Graphics& g)
{
    g.setColour (juce::Colour (inkColour));
    g.setFont (textFont);
    // The last argument lets JUCE end text that is too wide for the box with an ellipsis.
    g.drawText (text, getLocalBounds(), juce::Justification (justification), true);
}
