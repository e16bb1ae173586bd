// The compiled-in pictures as the widgets get them: decoded once through the
// image cache and shared; the browser's frame and list headers drawn from them.
#include "BrowserRig.h"
#include "BrowserTestSupport.h"
#include "ui/browser/PMImages.h"

#include <gtest/gtest.h>

using namespace browsertest;

namespace
{
TEST (PMImages, DecodeThroughTheImageCacheAtTheirPixelSizeAndAreShared)
{
    for (int i = 0; i < PMImages::numImages; ++i)
    {
        const auto id = (PMImages::Id) i;
        SCOPED_TRACE (PMImages::name (id));
        const auto* entry = PMImages::data (id);
        ASSERT_NE (entry, nullptr);
        const auto first = PMImages::get (id);
        ASSERT_TRUE (first.isValid());
        EXPECT_EQ ((int) juce::ByteOrder::bigEndianInt (entry->data + 16), first.getWidth());
        EXPECT_EQ ((int) juce::ByteOrder::bigEndianInt (entry->data + 20), first.getHeight());

        // The same decoded pixels, not a second decoding.
        const auto second = PMImages::get (id);
        EXPECT_EQ (first.getPixelData(), second.getPixelData());
        EXPECT_EQ (juce::ImageCache::getFromMemory (entry->data, (int) entry->size).getPixelData(), first.getPixelData());
    }
}

TEST (PMImages, FramePiecesJoinIntoOneBrowserFrame)
{
    // The frame as the browser paints it at its wide size (322 x 325).
    const int w = 322, h = 325;
    juce::Image frame (juce::Image::ARGB, w + 40, h + 40, true);
    {
        juce::Graphics g (frame);
        g.fillAll (juce::Colour (0xffd3e6f2));   // the editor's ground
        g.fillAll (juce::Colour (0x99000000));   // under the browser's veil
        g.setOrigin (20, 20);
        const auto fw = (float) w, fh = (float) h;
        const struct { PMImages::Id id; juce::Rectangle<float> r; } pieces[] = {
            { PMImages::frameTopLeft, { 0, 0, 16, 16 } },
            { PMImages::frameTop, { 16, 0, fw - 32, 16 } },
            { PMImages::frameTopRight, { fw - 16, 0, 16, 16 } },
            { PMImages::frameRight, { fw - 16, 16, 16, fh - 32 } },
            { PMImages::frameBottomRight, { fw - 16, fh - 16, 16, 16 } },
            { PMImages::frameBottom, { 16, fh - 16, fw - 32, 16 } },
            { PMImages::frameBottomLeft, { 0, fh - 16, 16, 16 } },
            { PMImages::frameLeft, { 0, 16, 16, fh - 32 } },
            { PMImages::frameCentre, { 16, 16, fw - 32, fh - 32 } },
        };
        for (const auto& piece : pieces)
            g.drawImage (PMImages::get (piece.id), piece.r);
        g.setColour (juce::Colour (0xff141414));
        g.fillRect (12, 12, w - 24, 40);
        g.drawImage (PMImages::get (PMImages::bankHeader), { 19, 60, 41, 7 });
        g.drawImage (PMImages::get (PMImages::presetHeader), { 152, 60, 30, 7 });
        g.setColour (juce::Colour (0xff2b2b2b));
        g.fillRoundedRectangle ({ 19, 70, 126, 234 }, 2.0f);
        g.fillRoundedRectangle ({ 152, 70, 150, 234 }, 2.0f);
    }
    testassets::writeShot (frame, "pm_frame_assembled.png");

    // The body is one flat colour from the frame's edge pieces into the centre.
    const auto centre = frame.getPixelAt (20 + 14, 20 + h / 2);
    EXPECT_EQ (centre.getARGB(), frame.getPixelAt (20 + w / 2, 20 + h - 14).getARGB());
    EXPECT_EQ (centre.getARGB(), frame.getPixelAt (20 + w - 14, 20 + h / 2).getARGB());
    EXPECT_EQ (centre.getARGB(), frame.getPixelAt (20 + 16, 20 + 60).getARGB());
}

// The list headers stand between the header bar and the lists: "CATEGORY"
// drawn into (19, 60, 41, 7), "PRESET" into (L, 60, 30, 7) with
// L = (w - 32) 0.4 + 36, 152 in the wide browser; nothing else is drawn on
// the frame there.
TEST (PresetBrowser, ListHeadersStandAboveTheirLists)
{
    browserrig::BrowserRig rig;
    rig.clickBarName();
    const auto image = gui::snapshot (rig.view());
    const auto frame = image.getPixelAt (100, 56);
    juce::Image expected (juce::Image::ARGB, image.getWidth(), image.getHeight(), false);
    expected.clear (expected.getBounds(), frame);
    {
        juce::Graphics g (expected);
        g.drawImage (PMImages::get (PMImages::bankHeader), { 19, 60, 41, 7 });
        g.drawImage (PMImages::get (PMImages::presetHeader), { 152, 60, 30, 7 });
    }
    const auto near = [] (juce::Colour a, juce::Colour b) {   // a step or two of blending either way
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
            && std::abs (a.getBlue() - b.getBlue()) <= 2 && a.getAlpha() == b.getAlpha();
    };
    int inked = 0;
    for (int y = 53; y < 70; ++y)   // below the header bar (12 to 51), above the lists (from 70)
        for (int x = 17; x < 305; ++x)
        {
            ASSERT_TRUE (near (image.getPixelAt (x, y), expected.getPixelAt (x, y))) << x << "," << y;
            inked += image.getPixelAt (x, y) != frame;
        }
    EXPECT_GT (inked, 40);
}
} // namespace
