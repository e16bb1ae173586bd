/*
 * Draws a text box and places it beside a target by reparenting itself into an ancestor, then
 * drives its alpha from a timer. showFor computes the corner with placeFor and starts the timer.
 * Each tick moves level up or down depending on fadingIn, which hide clears. While fading in, the
 * timer keeps ticking at fullLevel. Only a fade-out that reaches 0 stops it.
 */
#include "MKTooltip.h"

#include "MKBackgroundElement.h"

MKTooltip::MKTooltip()
{
    // Neither the box nor its children take clicks, so the controls under it keep getting the
    // mouse.
    setInterceptsMouseClicks (false, false);
    // Nothing shows until a showFor starts the timer raising the level.
    setAlpha (0.0f);
}

MKTooltip::~MKTooltip() = default;

void MKTooltip::paint (juce::Graphics& g)
{
    drawBackground (g);
    drawText (g);
}

void MKTooltip::drawBackground (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // The outline is a filled rounded box and the background a second one inset by the thickness
    // on top, leaving a ring. Example: cornerSize 2 and thickness 0.5 give an outer radius of 2.25
    // and an inner box 0.5 in from each edge.
    if (cornerSize > 0.0f)
    {
        const float t = outlineThickness;
        g.setColour (juce::Colour (outlineColour));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, cornerSize + 0.5f * t);
        g.setColour (juce::Colour (backgroundColour));
        // jmax keeps the inner size at zero for a box thinner than twice the outline.
        g.fillRoundedRectangle (t, t, juce::jmax (0.0f, w - 2 * t), juce::jmax (0.0f, h - 2 * t), cornerSize);
    }
    else
    {
        // With cornerSize 0 or less, a square box with a 1-pixel outline is drawn, whatever
        // outlineThickness is.
        g.fillAll (juce::Colour (backgroundColour));
        g.setColour (juce::Colour (outlineColour));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
    }
}

void MKTooltip::drawText (juce::Graphics& g)
{
    g.setColour (juce::Colour (textColour));
    g.setFont (font);
    // The final true lets drawText shorten text too wide for the box with an ellipsis.
    g.drawText (text, getLocalBounds(), juce::Justification (justification), true);
}

juce::Point<int> MKTooltip::placeFor (juce::Rectangle<float> target, int width, int height, int placement,
                                      float gap, juce::Point<float> offset)
{
    const float tw = target.getWidth(), th = target.getHeight();
    // Example: target (100, 50, 40, 20), gap 4, size 60 x 30 and no offset give a centre of (120,
    // 60). "above" then puts the corner at (120 - 30, 60 - 4 - 10 - 30) = (90, 16).
    const float cx = target.getX() + tw / 2 + offset.x;
    const float cy = target.getY() + th / 2 + offset.y;
    const float w = (float) width, h = (float) height;

    const float leftOf = cx - gap - tw / 2 - w, rightOf = cx + gap + tw / 2;
    const float aboveOf = cy - gap - th / 2 - h, belowOf = cy + gap + th / 2;
    float x = cx - w / 2, y = cy - h / 2;
    switch (placement)
    {
        case above:      y = aboveOf; break;
        case right:      x = rightOf; break;
        case below:      y = belowOf; break;
        case left:       x = leftOf; break;
        case aboveLeft:  x = leftOf;  y = aboveOf; break;
        case aboveRight: x = rightOf; y = aboveOf; break;
        case belowLeft:  x = leftOf;  y = belowOf; break;
        case belowRight: x = rightOf; y = belowOf; break;
        default: break;
    }
    return { (int) x, (int) y };
}

void MKTooltip::showFor (juce::Component* target, int width, int height, int placement, float gap,
                         juce::Point<float> offset, int newJustification)
{
    justification = newJustification;
    fadingIn = true;
    text = {};

    if (target != nullptr)
    {
        // Detached first so it can join the new ancestor; added with z-order -1, it ends up on top
        // of its siblings.
        if (auto* parent = getParentComponent())
            parent->removeChildComponent (this);

        // Walk up to the nearest tooltip parent, adding up the target's
        // position in it. Without one the tooltip joins the top-level
        // component, still at the target's place.
        juce::Component* joined = target;
        juce::Point<int> position;
        while (auto* parent = joined->getParentComponent())
        {
            // Summing each offset in its parent leaves position as the target's top-left in
            // joined's coordinates.
            position += joined->getPosition();
            joined = parent;
            // The test follows the step up, so the target itself never becomes the parent unless
            // it has no parent, in which case the tooltip joins it at (0, 0).
            if (dynamic_cast<MKTooltipParent*> (parent) != nullptr)
                break;
        }

        // addChildComponent leaves visibility as it is, so it is set here; the alpha still hides
        // the box until the ticks raise it.
        setVisible (true);
        joined->addChildComponent (this, -1);
        const auto corner = placeFor ({ (float) position.x, (float) position.y,
                                        (float) target->getWidth(), (float) target->getHeight() },
                                      width, height, placement, gap, offset);
        setBounds (corner.x, corner.y, width, height);
    }

    // Also reached with a null target; fadingIn is already set, so the fade-in resumes from the
    // current level.
    startTimer (tickMilliseconds);
}

void MKTooltip::timerCallback()
{
    if (fadingIn)
    {
        level += fadeStep;
        if (level > fullLevel)
            level = fullLevel;
    }
    else
    {
        // A tick that finds the level at 0 stops without touching the alpha.
        if (level == 0.0f)
        {
            stopTimer();
            return;
        }
        level -= fadeStep;
        if (level < 0.0f)
            level = 0.0f;
    }

    // Levels above 1 clamp to alpha 1: after hide, from 1.5 with step 0.1, about five ticks
    // (roughly 80 ms) pass fully opaque before the alpha drops.
    setAlpha (juce::jmin (level, 1.0f));

    // The clamp to 0 above lets this exact comparison come true.
    if (level == 0.0f)
        stopTimer();
}

void MKTooltip::setText (const juce::String& newText)
{
    // Only repaints: the text shows at whatever alpha the fade has reached.
    text = newText;
    repaint();
}

void MKTooltip::hide()
{
    // The already running timer carries the level down; before any showFor the timer is not
    // running, so nothing changes.
    fadingIn = false;
}
