// Plates for a person to look at.
#include "Shots.h"
#include "TestAssets.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/MKBackground.h"
#include "ui/kit/TavlaPlate.h"

namespace
{
// Plates as the editor paints them, with the generated panel and without any archive.
TOVIMBRA_SHOT (Plates)
{
    // A default-constructed archive that is never opened; the loop paints the same plates once
    // with the generated archive and once with this one.
    MKAssetArchive closed;
    for (auto* archive : { &testassets::generatedArchive(), &closed })
    {
        juce::Component root;
        root.setSize (320, 160);
        TavlaPlate titled, untitled, captionOnly;
        for (auto* plate : { &titled, &untitled, &captionOnly })
        {
            // Each plate joins root before its setup, and root is what the background renders
            // below.
            root.addAndMakeVisible (*plate);
            plate->setup (*archive);
        }
        const auto font = loadFont (*archive, "fonts/overpass-semibold.ttf");
        titled.setBounds (10, 30, 150, 110);
        titled.setImageAndLabel ({}, "CARRIER", MKTextStyle (0xff4a4a4a, 24.0f, font, 4));
        titled.textStyle.offset = { 27, 10 };
        untitled.setBounds (180, 30, 60, 110);
        captionOnly.setBounds (250, 30, 60, 110);
        // With the panel switched off this plate paints only its caption.
        captionOnly.showPanel = false;
        captionOnly.setImageAndLabel ({}, "(relative)", MKTextStyle (0xff4a4a4a, 20.0f, font, 5));

        MKBackground background;
        background.fillColour = 0xffd3e6f2;
        // The background paints root's three plates over the fill colour into one 320 by 160
        // image.
        background.render (root, 320, 160);
        // The archive's address tells the two passes apart.
        const bool generated = archive != &closed;
        testassets::writeShot (background.getImage(), generated ? "plates.png" : "plates-no-archive.png");
    }
}
}
