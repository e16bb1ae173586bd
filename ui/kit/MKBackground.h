#pragma once

#include "MKBackgroundElement.h"
#include "MKDynamicImage.h"

#include <cstdint>
#include <memory>

// The static artwork of a component tree, rendered once per layout pass into
// one image at twice the on-screen size; its owner paints that image behind
// its children at half its pixel size.
class MKBackground
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Paints in on-screen units; the drawing lands at twice the size.
        virtual void paintBackground (juce::Graphics& g, float width, float height) = 0;
    };

    MKBackground() = default;
    ~MKBackground();

    // Redraws from scratch for a root of that size (on-screen units).
    void render (juce::Component& root, float width, float height);
    // The rendered image, or a null image before the first render. Replaced by
    // every render: hold no reference across one.
    const juce::Image& getImage() const;

    Delegate* delegate = nullptr;          // borrowed
    std::uint32_t fillColour = 0xff7f7f7f; // ARGB
    juce::Image baseImage;

private:
    void walk (juce::Component& parent, MKDynamicImage& into, float ax, float ay);

    juce::Image emptyImage;
    std::unique_ptr<MKDynamicImage> target;
    const juce::Image* renderedImage = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MKBackground)
};
