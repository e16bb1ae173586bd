#pragma once

#include "MKDynamicImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// A label's look and where it sits around its element (kinds 0..8: above,
// right, below, left, above-left, above-right, below-left, below-right, on it).
struct MKTextStyle
{
    // An element's own style until it is given one: near-black, the default
    // typeface at 18 pixels, below the element.
    MKTextStyle();
    // font is copied at fontHeight.
    MKTextStyle (std::uint32_t argb, float fontHeight, const juce::Font& font, int kind);

    int kind;
    std::uint32_t colour;                  // ARGB
    juce::Point<float> offset;             // background pixels, added to the computed box
    juce::Font font;
    float fontHeight;                      // background pixels; the label box is fontHeight + 5 high
};

// The static part of a component: an image centred on it and a label beside
// it, drawn into a background at twice the on-screen size. Holds no reference
// to any background, so any background that walks it can draw it.
class MKBackgroundElement
{
public:
    MKBackgroundElement();
    virtual ~MKBackgroundElement();

    // bounds: the component's rectangle at twice its size, from its position in
    // its parent; origin: its top-left corner in the background.
    virtual void drawImage (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin);
    virtual void drawLabel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin);
    virtual void drawExtra (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin);
    virtual void renderInto (juce::Component& component, float x, float y, MKDynamicImage& target);
    virtual juce::Rectangle<float> getLabelBounds (juce::Rectangle<float> bounds, juce::Point<float> origin);
    virtual void setImageAndLabel (juce::Image newImage, juce::String newLabel, MKTextStyle style);
    virtual void setImage (juce::Image newImage);

    MKTextStyle textStyle;
    juce::Image image;
    juce::String label;
    juce::Point<float> imageOffset;        // background pixels
    juce::Point<float> imageSize;          // pixel width and height of image when set

    // The justification a label of that kind is drawn with.
    static juce::Justification justificationForKind (int kind);
};

// Marks a component that owns and renders its own background: a walk of
// another background does not descend into it.
class MKBackgroundLayer
{
public:
    virtual ~MKBackgroundLayer() = default;
};

// Marks the component value tooltips attach to.
class MKTooltipParent
{
public:
    virtual ~MKTooltipParent() = default;
};

// Paints an image rotated about its centre, scaled to the destination's
// width (its aspect ratio kept); the opacity stays set on the context.
void drawRotatedImage (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> destination,
                       float opacity, float angleRadians);
