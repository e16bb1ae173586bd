// Value tooltips for a person to look at.
#include "Shots.h"
#include "TestAssets.h"
#include "ui/kit/MKBackgroundElement.h"
#include "ui/kit/TavlaTooltip.h"

#include <cmath>

namespace
{
// The editor's content area, which tooltips join.
struct Content : juce::Component, MKTooltipParent
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xffd3e6f2)); }
};

// Tooltips over a knob-sized control, at full opacity and mid-fade, with the
// generated archive and without one; drawn at twice the size to look at.
TOVIMBRA_SHOT (Tooltips)
{
    MKAssetArchive closed;
    for (auto* archive : { &testassets::generatedArchive(), &closed })
    {
        const bool generated = archive == &testassets::generatedArchive();
        Content content;
        content.setSize (420, 110);
        juce::Component knobs[4];
        TavlaTooltip tavla[3] = { TavlaTooltip (*archive), TavlaTooltip (*archive), TavlaTooltip (*archive) };
        MKTooltip plain;
        const char* texts[] = { "440 Hz", "-12.0 dB", "a text far too long for its box", "50 %" };
        for (int i = 0; i < 4; ++i)
        {
            content.addAndMakeVisible (knobs[i]);
            knobs[i].setBounds (30 + i * 100, 60, 40, 40);
            MKTooltip& tooltip = i < 3 ? static_cast<MKTooltip&> (tavla[i]) : plain;
            const float width = tooltip.font.getStringWidthFloat (i == 2 ? "a text far too long" : texts[i]);
            tooltip.showFor (&knobs[i], (int) std::ceil (width) + 6, 15, 0, 2.0f, {}, juce::Justification::centred);
            tooltip.setText (texts[i]);
            for (int ticks = i == 1 ? 5 : 15; ticks > 0; --ticks)   // the second is mid-fade
                tooltip.timerCallback();
        }
        juce::Image image (juce::Image::ARGB, 840, 220, true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            content.paintEntireComponent (g, false);
            g.setColour (juce::Colour (0xff8090a0));
            for (auto& knob : knobs)
                g.drawEllipse (knob.getBounds().toFloat(), 2.0f);
        }
        testassets::writeShot (image, generated ? "tooltips.png" : "tooltips-no-archive.png");
    }
}
}
