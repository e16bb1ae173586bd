/*
 * Tests of MKBackground, which renders the static layer of a component tree into one image at
 * twice the size it is given. It walks visible children and has each MKBackgroundElement draw, at
 * its doubled rectangle, its image centred at pixel size, then its extra, then its label in a box
 * placed by the style's kind. Hidden subtrees and the children of an MKBackgroundLayer are left
 * out. The file also checks MKDynamicImage's clamped plotting, premultiplied colour and saturating
 * fade, and drawRotatedImage's sizing.
 */
#include "GuiTestRig.h"
#include "ui/kit/MKBackground.h"

#include <gtest/gtest.h>

namespace
{
// An element that remembers where it was asked to draw.
struct Element : juce::Component, MKBackgroundElement
{
    // Each field holds only the arguments of the latest drawExtra call.
    juce::Rectangle<float> drawnBounds;
    juce::Point<float> drawnOrigin;
    int draws = 0;
    void drawExtra (juce::Graphics&, juce::Rectangle<float> bounds, juce::Point<float> origin) override
    {
        // Counting calls lets tests check that an element is drawn exactly once per render.
        ++draws;
        drawnBounds = bounds;
        drawnOrigin = origin;
    }
};

// The walk skips a layer's children; LayerElement shows that a layer which is also an element is
// still drawn itself.
struct Layer : juce::Component, MKBackgroundLayer {};
struct LayerElement : Element, MKBackgroundLayer {};

juce::Image solid (int w, int h, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, w, h, false);
    image.clear (image.getBounds(), colour);
    return image;
}

TEST (BackgroundLayer, TargetSizeTruncatesTwiceTheRootSize)
{
    juce::Component root;
    MKBackground background;
    EXPECT_FALSE (background.getImage().isValid());   // before the first render

    // Twice 511.7 is 1023.4 and twice 100.3 is 200.6; both are truncated, so the image is 1023 x
    // 200, not rounded up to 201 rows.
    background.render (root, 511.7f, 100.3f);
    EXPECT_EQ (background.getImage().getWidth(), 1023);
    EXPECT_EQ (background.getImage().getHeight(), 200);
    // With no fillColour set, the image starts opaque mid-grey.
    EXPECT_EQ (background.getImage().getPixelAt (5, 5).getARGB(), 0xff7f7f7fu);
}

TEST (BackgroundLayer, WalkOffsetsElementsAndSkipsHiddenSubtreesAndLayers)
{
    juce::Component root, container, hidden;
    Layer layer;
    Element nested, insideHidden, insideLayer, invisibleElement, childOfInvisible;
    LayerElement layerThatIsAnElement;
    // Added hidden and then made visible, so the container counts as visible, and its offset adds
    // to its child's.
    root.addChildComponent (container);
    container.setVisible (true);
    container.setBounds (100, 50, 200, 200);
    container.addAndMakeVisible (nested);
    nested.setBounds (10, 20, 30, 40);

    // A hidden component hides its whole subtree, even children that are themselves visible.
    root.addChildComponent (hidden);   // not visible
    hidden.addAndMakeVisible (insideHidden);
    root.addAndMakeVisible (layer);
    layer.addAndMakeVisible (insideLayer);
    root.addAndMakeVisible (layerThatIsAnElement);
    // An invisible element is skipped together with its visible child.
    root.addChildComponent (invisibleElement);
    invisibleElement.addAndMakeVisible (childOfInvisible);

    MKBackground background;
    background.render (root, 400, 300);

    EXPECT_EQ (nested.draws, 1);
    // Nested sits at (110, 70) in root, which doubles to (220, 140); drawnBounds is its own (10,
    // 20, 30, 40) within its parent, doubled.
    EXPECT_EQ (nested.drawnOrigin, juce::Point<float> (220, 140));
    EXPECT_EQ (nested.drawnBounds, juce::Rectangle<float> (20, 40, 60, 80));
    EXPECT_EQ (insideHidden.draws, 0);
    EXPECT_EQ (insideLayer.draws, 0);
    EXPECT_EQ (layerThatIsAnElement.draws, 1);
    EXPECT_EQ (invisibleElement.draws, 0);
    EXPECT_EQ (childOfInvisible.draws, 0);
}

TEST (BackgroundLayer, ImageIsCentredOnItsElementAtItsPixelSize)
{
    juce::Component root, container;
    Element element;
    root.addAndMakeVisible (container);
    container.setBounds (100, 50, 200, 200);
    container.addAndMakeVisible (element);
    element.setBounds (10, 20, 30, 40);   // background rectangle (220, 140, 60, 80)
    element.setImage (solid (20, 10, juce::Colours::red));
    // The offset is applied in image pixels and is not doubled.
    element.imageOffset = { 4, -6 };

    MKBackground background;
    // A black fill makes every pixel outside the picture read 0xff000000.
    background.fillColour = 0xff000000;
    background.render (root, 400, 300);
    const auto& image = background.getImage();

    // Centre (250, 180), image 20 x 10 moved by (4, -6): x 244..263, y 169..178.
    EXPECT_EQ (image.getPixelAt (244, 169).getARGB(), 0xffff0000u);
    EXPECT_EQ (image.getPixelAt (263, 178).getARGB(), 0xffff0000u);
    // Each of these four checks lies one pixel past one edge of the picture.
    EXPECT_EQ (image.getPixelAt (243, 169).getARGB(), 0xff000000u);
    EXPECT_EQ (image.getPixelAt (264, 178).getARGB(), 0xff000000u);
    EXPECT_EQ (image.getPixelAt (244, 179).getARGB(), 0xff000000u);
    EXPECT_EQ (image.getPixelAt (244, 168).getARGB(), 0xff000000u);
}

TEST (BackgroundLayer, BaseImageAndDelegatePaintAtTwiceTheSize)
{
    struct Painter : MKBackground::Delegate
    {
        // The two float arguments go unused; the rectangle is given in on-screen units.
        void paintBackground (juce::Graphics& g, float, float) override
        {
            g.setColour (juce::Colours::blue);
            g.fillRect (10, 10, 5, 5);   // on-screen units
        }
    } painter;

    juce::Component root;
    MKBackground background;
    background.baseImage = solid (4, 4, juce::Colours::green);
    background.delegate = &painter;
    background.render (root, 50, 40);
    const auto& image = background.getImage();
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), juce::Colours::green.getARGB());
    // The 4 x 4 base image is stretched over the whole 100 x 80 image, down to its far corner.
    EXPECT_EQ (image.getPixelAt (97, 77).getARGB(), juce::Colours::green.getARGB());
    EXPECT_EQ (image.getPixelAt (20, 20).getARGB(), juce::Colours::blue.getARGB());
    EXPECT_EQ (image.getPixelAt (29, 29).getARGB(), juce::Colours::blue.getARGB());
    // The delegate's 5-unit square covers pixels 20 to 29 only, and paints over the base image.
    EXPECT_EQ (image.getPixelAt (30, 30).getARGB(), juce::Colours::green.getARGB());
}

TEST (BackgroundLayer, LabelBoxesByKind)
{
    Element element;
    element.label = "Label";
    // The arguments are colour, font height, font and kind; the box height (lh) follows the
    // 18-pixel size.
    element.textStyle = MKTextStyle (0xff020202, 18.0f, juce::Font(), 3);
    const float tw = element.textStyle.font.getStringWidthFloat ("Label");
    const juce::Rectangle<float> bounds (0, 0, 60, 40);
    const juce::Point<float> origin (200, 100);

    struct KindCase { int kind; float x, y; };
    const float lh = 23.0f;   // an 18-pixel font's box is 23 high
    // The element spans x 200 to 260 and y 100 to 140 around a centre of (230, 120). Kinds 0 to 3
    // sit above, right, below and left, centred on that side; 4 to 7 are the corners of the rows
    // above and below; 8 is centred on the element. Kinds 9 and -1 put the box at (0, 0).
    const KindCase cases[] = {
        { 0, 230 - tw / 2, 100 - lh },  { 1, 260, 120 - lh / 2 },      { 2, 230 - tw / 2, 140 },
        { 3, 200 - tw, 120 - lh / 2 },  { 4, 200, 100 - lh },           { 5, 260 - tw, 100 - lh },
        { 6, 200, 140 },                { 7, 260 - tw, 140 },           { 8, 230 - tw / 2, 120 - lh / 2 },
        { 9, 0, 0 },                    { -1, 0, 0 },
    };
    for (const auto& c : cases)
    {
        element.textStyle.kind = c.kind;
        // The offset (3, -2) is added for every kind, unknown kinds included.
        element.textStyle.offset = { 3, -2 };
        const auto box = element.getLabelBounds (bounds, origin);
        EXPECT_FLOAT_EQ (box.getX(), c.x + 3) << "kind " << c.kind;
        EXPECT_FLOAT_EQ (box.getY(), c.y - 2) << "kind " << c.kind;
        EXPECT_FLOAT_EQ (box.getWidth(), tw);
        EXPECT_FLOAT_EQ (box.getHeight(), lh);
    }

    element.label = {};
    // An empty label gives an empty box.
    EXPECT_TRUE (element.getLabelBounds (bounds, origin).isEmpty());
}

TEST (BackgroundLayer, LabelIsDrawnInItsBox)
{
    juce::Component root;
    Element element;
    root.addAndMakeVisible (element);
    // In the image this is the rectangle (200, 80, 60, 40), so kind 2 puts the box's top at 80 +
    // 40 = 120.
    element.setBounds (100, 40, 30, 20);
    element.setImageAndLabel ({}, "MMMM", MKTextStyle (0xffff0000, 18.0f, juce::Font(), 2));

    MKBackground background;
    background.fillColour = 0xffffffff;
    background.render (root, 300, 120);
    const auto box = element.getLabelBounds ({ 200, 80, 60, 40 }, { 200, 80 }).toNearestInt();
    EXPECT_EQ (box.getY(), 120);

    const auto& image = background.getImage();
    int redInBox = 0, redOutside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getRed() > 200 && image.getPixelAt (x, y).getGreen() < 80)
                (box.expanded (1).contains (x, y) ? redInBox : redOutside)++;
    EXPECT_GT (redInBox, 20);
    EXPECT_EQ (redOutside, 0);
}

// An element whose extra covers the right half of its rectangle.
struct ElementWithExtra : juce::Component, MKBackgroundElement
{
    void drawExtra (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Point<float> origin) override
    {
        g.setColour (juce::Colours::lime);
        g.fillRect (origin.x + bounds.getWidth() / 2, origin.y, bounds.getWidth() / 2, bounds.getHeight());
    }
};

// The thresholds let partly blended ink still count as red while blue, lime and white never match.
bool isRedInk (juce::Colour c) { return c.getRed() > 200 && c.getGreen() < 100 && c.getBlue() < 100; }

// The rectangle around the pixels of the label's red ink (empty without any).
juce::Rectangle<int> redInk (const juce::Image& image)
{
    juce::Rectangle<int> ink;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (isRedInk (image.getPixelAt (x, y)))
                ink = ink.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : ink.getUnion ({ x, y, 1, 1 });
    return ink;
}

// Each element draws its image, then its extra, then its label: a label
// whose box lies on the image and the extra shows over both (in the product,
// the panel titles overlap their panel's top edge).
TEST (BackgroundLayer, LabelsLieOverTheImageAndTheExtra)
{
    juce::Component root;
    ElementWithExtra element;
    root.addAndMakeVisible (element);
    element.setBounds (50, 20, 100, 30);   // background rectangle (100, 40, 200, 60)
    // A 200 x 60 picture exactly covers the element's doubled rectangle, so the extra covers its
    // right half from x = 200.
    element.setImageAndLabel (solid (200, 60, juce::Colours::blue), "MMMMMMMM",
                              MKTextStyle (0xffff0000, 18.0f, juce::Font(), 8));

    MKBackground background;
    background.fillColour = 0xffffffff;
    background.render (root, 200, 100);
    const auto& image = background.getImage();

    const auto box = element.getLabelBounds ({ 100, 40, 200, 60 }, { 100, 40 }).toNearestInt();
    // These asserts make sure that the label straddles x = 200; otherwise one of the counts below
    // would be zero whatever the draw order.
    ASSERT_LT (box.getX(), 190);   // the text spans both halves
    ASSERT_GT (box.getRight(), 210);

    // Beside the text: the image on the left, the extra over it on the right.
    EXPECT_EQ (image.getPixelAt (105, 45).getARGB(), juce::Colours::blue.getARGB());
    EXPECT_EQ (image.getPixelAt (295, 95).getARGB(), juce::Colours::lime.getARGB());

    int onImage = 0, onExtra = 0;
    for (int y = box.getY(); y < box.getBottom(); ++y)
        for (int x = box.getX(); x < box.getRight(); ++x)
            if (isRedInk (image.getPixelAt (x, y)))
                ++(x < 200 ? onImage : onExtra);
    EXPECT_GT (onImage, 30);
    EXPECT_GT (onExtra, 30);
}

// A box much taller than its text shows where each kind's justification puts
// the text: at the top of the box below the element, at the bottom above it,
// in the middle beside it, on it and for an unknown kind. The box is exactly
// the text's width, so the text fills it from edge to edge whatever the
// horizontal part of the justification.
TEST (BackgroundLayer, EachLabelKindJustifiesItsTextInItsBox)
{
    // The enum's values 0 to 2 pick the first, second or third part of the box's height.
    enum Vertical { top, middle, bottom };
    struct KindCase { int kind; Vertical vertical; };
    const KindCase cases[] = {
        { 0, bottom }, { 1, middle }, { 2, top }, { 3, middle }, { 4, bottom },
        { 5, bottom }, { 6, top },    { 7, top }, { 8, middle }, { 9, middle },
    };
    for (const auto& c : cases)
    {
        juce::Component root;
        Element element;
        root.addAndMakeVisible (element);
        element.setBounds (100, 100, 60, 40);   // background rectangle (200, 200, 120, 80)
        MKTextStyle style (0xffff0000, 40.0f, juce::Font(), c.kind);
        // fontHeight 40 still sizes the box, which stays 45 high, while the glyphs shrink to 12 so
        // the text can sit clearly in one third.
        style.font = style.font.withHeight (12.0f);   // a 12-pixel text in a 45-pixel box
        element.setImageAndLabel ({}, "MMMM", style);

        MKBackground background;
        background.fillColour = 0xffffffff;
        background.render (root, 300, 200);

        const auto box = element.getLabelBounds ({ 200, 200, 120, 80 }, { 200, 200 });
        const auto ink = redInk (background.getImage()).toFloat();
        ASSERT_FALSE (ink.isEmpty()) << "kind " << c.kind;

        // Vertically, the ink lies in the box's third its justification names.
        const float third = box.getHeight() / 3;
        // For middle, 15 is the height of one third, so the ink must lie between box.getY() + 15
        // and box.getY() + 30.
        const float from = box.getY() + third * (float) c.vertical;
        EXPECT_GE (ink.getY(), from) << "kind " << c.kind;
        EXPECT_LE (ink.getBottom(), from + third) << "kind " << c.kind;

        // Horizontally, from the box's left edge to its right edge.
        EXPECT_NEAR (ink.getX(), box.getX(), 3.0f) << "kind " << c.kind;
        EXPECT_NEAR (ink.getRight(), box.getRight(), 3.0f) << "kind " << c.kind;
    }
}

// The style an element starts with: the default typeface at the 18 pixels
// its box is sized for, near-black, below the element.
TEST (BackgroundLayer, TheDefaultStyleSizesItsFontAsItsBox)
{
    // Both a default style and a new element's style are checked.
    for (const auto& style : { MKTextStyle(), MKBackgroundElement().textStyle })
    {
        EXPECT_FLOAT_EQ (style.fontHeight, 18.0f);
        EXPECT_FLOAT_EQ (style.font.getHeight(), 18.0f);
        EXPECT_EQ (style.font.getTypefaceName(), juce::Font().getTypefaceName());
        EXPECT_EQ (style.colour, 0xff020202u);
        EXPECT_EQ (style.kind, 2);
        EXPECT_EQ (style.offset, juce::Point<float>());
    }
}

TEST (DynamicImage, PlotClampsIntoThePixelMemory)
{
    // The image has 8 x 4 = 32 cells, stored row by row, so a cell is y * 8 + x.
    MKDynamicImage image (8, 4, new DefaultPixelFilter());
    auto* cells = image.getCells();
    struct PlotCase { int x, y, cell; };
    // Each coordinate is clamped into range on its own: (8, 4) becomes (7, 3), cell 31; (-5, 1)
    // becomes (0, 1), cell 8; (INT_MIN, INT_MAX) becomes (0, 3), cell 24.
    const PlotCase cases[] = {
        { 8, 4, 31 }, { 15, 0, 7 }, { 3, 2, 19 }, { -5, 1, 8 }, { 2, -9, 2 }, { -100, -100, 0 },
        { 1000000, 1000000, 31 }, { std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 24 },
    };
    for (const auto& c : cases)
    {
        // Clearing zeroes every cell, so exactly one cell is set per case.
        image.clear();
        image.plot (c.x, c.y, 0x80402010u);
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ (cells[i], i == c.cell ? 0x80402010u : 0u) << "plot " << c.x << "," << c.y << " cell " << i;
    }
}

TEST (DynamicImage, ColourIsPremultipliedAndFadeStaysInRange)
{
    MKDynamicImage image (2, 1, new DefaultPixelFilter());
    image.setColour (0x80ff4000u);
    EXPECT_EQ (image.getColour(), 0x80ff4000u);
    // Alpha 0x80 scales 0xff to 0x80 and 0x40 to 0x20, while getColour keeps the unpremultiplied
    // value.
    EXPECT_EQ (image.getPremultipliedColour(), 0x80802000u);
    // Without a colour argument, plot writes the premultiplied colour 0x80802000.
    image.plot (0, 0);
    image.plot (1, 0, 0x05ff0a03u);

    image.fade (0, 10);   // alpha unchanged, colours floored at 0
    // The first step acts on alpha and the second on each colour: 0x80 - 10 = 0x76 and 0x20 - 10 =
    // 0x16, and 0x00 stays 0.
    EXPECT_EQ (image.getCells()[0], 0x80761600u);
    EXPECT_EQ (image.getCells()[1], 0x05f50000u);

    image.fade (-300, -300);   // negative steps brighten but stay within a byte
    // Adding 300 to every channel saturates it at 0xff.
    EXPECT_EQ (image.getCells()[0], 0xffffffffu);
    image.fade (255, 255);
    EXPECT_EQ (image.getCells()[0], 0u);
    EXPECT_EQ (image.getCells()[1], 0u);
}

TEST (BackgroundLayer, RotatedImageKeepsItsAspectAndCentre)
{
    juce::Image target (juce::Image::ARGB, 200, 200, true);
    const auto source = solid (200, 100, juce::Colours::white);
    for (float angle : { 0.0f, 1.5707964f, 3.1415927f })
    {
        // Each angle starts from a fully transparent target.
        target.clear (target.getBounds());
        juce::Graphics g (target);
        // The rectangle's width, 50, sets the size, keeping the 2:1 aspect; the height of 999 does
        // not, and the picture's top sits at y = 60.
        drawRotatedImage (g, source, { 40, 60, 50, 999 }, 1.0f, angle);
        // 50 x 25 centred at (65, 72.5): rotated by 90 degrees it stands 25 x 50.
        const bool upright = std::abs (std::sin (angle)) > 0.5f;
        // Half of 25 is truncated to 12, and each probe stays 2 pixels inside or outside an edge
        // to avoid the anti-aliased rim.
        const int halfW = upright ? 12 : 25, halfH = upright ? 25 : 12;
        EXPECT_GT (target.getPixelAt (65, 72).getAlpha(), 250) << angle;
        EXPECT_GT (target.getPixelAt (65 + halfW - 2, 72).getAlpha(), 250) << angle;
        EXPECT_EQ (target.getPixelAt (65 + halfW + 2, 72).getAlpha(), 0) << angle;
        EXPECT_GT (target.getPixelAt (65, 72 + halfH - 2).getAlpha(), 250) << angle;
        EXPECT_EQ (target.getPixelAt (65, 72 + halfH + 2).getAlpha(), 0) << angle;
    }
}
}
