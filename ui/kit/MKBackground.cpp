/*
 * Renders a component tree's static look into one image at twice the on-screen size: a fill, the
 * stretched base image, the delegate's painting, then each visible background element found by the
 * walk. Every render starts from a new image.
 */
#include "MKBackground.h"

MKBackground::~MKBackground() = default;

const juce::Image& MKBackground::getImage() const
{
    return renderedImage != nullptr ? *renderedImage : emptyImage;
}

void MKBackground::render (juce::Component& root, float width, float height)
{
    // Cleared before the old target is destroyed, so getImage never refers into a freed image.
    renderedImage = nullptr;
    target.reset();
    target = std::make_unique<MKDynamicImage> ((int) (2 * width), (int) (2 * height), new DefaultPixelFilter());

    {
        juce::Graphics g (target->getImage());
        g.fillAll (juce::Colour (fillColour));

        if (baseImage.isValid() && ! g.getClipBounds().isEmpty())
            g.drawImage (baseImage, { 0.0f, 0.0f, 2 * width, 2 * height }, juce::RectanglePlacement::stretchToFit);

        if (delegate != nullptr)
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            delegate->paintBackground (g, width, height);
        }
    }

    walk (root, *target, 0.0f, 0.0f);

    target->reopenPixelAccess();
    renderedImage = &target->getImage();
}

void MKBackground::walk (juce::Component& parent, MKDynamicImage& into, float ax, float ay)
{
    // A snapshot: an element's drawing must not disturb the walk.
    const auto children = parent.getChildren();
    for (auto* child : children)
    {
        const float x = (float) child->getX(), y = (float) child->getY();
        // Positions add up in on-screen units and are doubled only here: a child at (10, 5) in a
        // parent at (20, 30) draws at (60, 70). A layer that is also an element is still drawn;
        // only its children are skipped.
        if (auto* element = dynamic_cast<MKBackgroundElement*> (child); element != nullptr && child->isVisible())
            element->renderInto (*child, 2 * (x + ax), 2 * (y + ay), into);

        if (dynamic_cast<MKBackgroundLayer*> (child) == nullptr && child->isVisible())
            walk (*child, into, ax + x, ay + y);
    }
}
