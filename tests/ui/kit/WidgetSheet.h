#pragma once

// A small stand-in for the editor's content area in widget tests: it renders
// the static layer of its children (images, captions) once when asked, as the
// editor does per layout pass, and paints it behind them at half its size.

#include "ui/kit/MKBackground.h"

#include "TestAssets.h"

struct WidgetSheet : juce::Component
{
    MKBackground background;

    explicit WidgetSheet (std::uint32_t fill = 0xffd3e6f2) { background.fillColour = fill; }

    void renderBackground() { background.render (*this, (float) getWidth(), (float) getHeight()); }

    void paint (juce::Graphics& g) override
    {
        if (background.getImage().isValid())
            g.drawImage (background.getImage(), getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    // A picture of the sheet at twice the size, as it shows on a 2x screen.
    juce::File shoot (const juce::String& fileName)
    {
        return testassets::writeShot (createComponentSnapshot (getLocalBounds(), true, 2.0f), fileName);
    }
};

// A picture drawn twice, for the shot programs: with the generated archive,
// and with none (every picture null, every font the default).
template <typename Shoot>
void shootWithAndWithoutTheArchive (Shoot&& shoot, const juce::String& withName, const juce::String& withoutName)
{
    shoot (testassets::generatedArchive(), withName);
    MKAssetArchive missing;
    shoot (missing, withoutName);
}

// A picture filled with one colour, for tests that read which face is drawn.
inline juce::Image solidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

// Colours read back from a snapshot are premultiplied and unpremultiplied on
// the way: each channel may be off by a step or two.
inline bool nearColour (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    return near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue());
}
