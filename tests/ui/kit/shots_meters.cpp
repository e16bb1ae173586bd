// The stereo level meters for a person to look at.
#include "Shots.h"
#include "TestAssets.h"
#include "ui/kit/TavlaMeters.h"

#include <memory>
#include <vector>

namespace
{
// The stereo pair at a few levels, with the generated LEDs and with the
// coloured squares the meters draw without an archive.
TOVIMBRA_SHOT (Meters)
{
    MKAssetArchive closed;
    for (auto* archive : { &testassets::generatedArchive(), &closed })
    {
        juce::Component row;
        const float levels[][2] = { { -100, -100 }, { -97.9f, -60 }, { -20, -12 }, { -3, -0.2f }, { 6, 2 } };
        row.setSize (5 * 24, 135);
        std::vector<std::unique_ptr<TavlaMeters>> pairs;
        for (int i = 0; i < 5; ++i)
        {
            pairs.push_back (std::make_unique<TavlaMeters>());
            auto& pair = *pairs.back();
            pair.setup (*archive);
            row.addAndMakeVisible (pair);
            pair.setBounds (i * 24 + 5, 0, 13, 135);
            pair.setLevels (levels[i][0], levels[i][1]);
        }
        juce::Image picture (juce::Image::ARGB, row.getWidth() * 2, row.getHeight() * 2, true);
        {
            juce::Graphics g (picture);
            g.fillAll (juce::Colour (0xffd3e6f2));
            g.addTransform (juce::AffineTransform::scale (2.0f));
            row.paintEntireComponent (g, true);
        }
        testassets::writeShot (picture, archive == &closed ? "meters-no-archive.png" : "meters.png");
    }
}
}
