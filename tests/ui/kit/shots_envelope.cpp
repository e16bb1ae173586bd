// The envelope editor for a person to look at: at rest, with each part
// dragged, at a few values and at the compact size, with the archive and
// without it.
#include "GuiTestRig.h"
#include "MultiParameterTestSupport.h"
#include "Shots.h"
#include "TestAssets.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaADSR.h"

#include <memory>

namespace
{
// The envelope editor on a parameter model, in a host that paints its layer.
struct Scene
{
    kittest::ParameterModel model;
    kittest::LayerHost host { 360, 180 };
    TavlaADSR envelope;
};

TOVIMBRA_SHOT (Envelope)
{
    MKAssetArchive closed;
    for (auto* archive : { &testassets::generatedArchive(), &closed })
    {
        const bool generated = archive != &closed;
        struct Shown { const char* title; float a, d, s, r; float pressX; bool compact; };
        const Shown shown[] = {
            { "ADSR", 0.5f, 0.5f, 0.5f, 0.5f, -1, false },      { "ATTACK DRAGGED", 0.3f, 0.6f, 0.4f, 0.7f, 0, false },
            { "DECAY + SUSTAIN", 0.5f, 0.5f, 0.5f, 0.5f, 120, false }, { "RELEASE DRAGGED", 0.5f, 0.5f, 0.5f, 0.5f, 272, false },
            { "SUSTAIN LEVEL", 0.5f, 0.5f, 0.5f, 0.5f, 200, false }, { "DEFAULTS", 0.01f, 0.1f, 0.7f, 0.3f, -1, false },
            { "ALL 0", 0.0f, 0.0f, 0.0f, 0.0f, -1, false },       { "ALL 1 (COMPACT)", 1.0f, 1.0f, 1.0f, 1.0f, -1, true },
        };
        juce::Image sheet (juce::Image::ARGB, 2 * 720, 2 * 4 * 180, true);
        juce::Graphics g (sheet);
        for (int i = 0; i < 8; ++i)
        {
            const auto& s = shown[i];
            Scene scene;
            scene.model.values = { { 5, s.a }, { 6, s.d }, { 7, s.s }, { 8, s.r } };
            scene.envelope.setup (&scene.model, *archive);
            scene.host.addAndMakeVisible (scene.envelope);
            scene.envelope.setBounds (10, 30, s.compact ? 214 : 334, s.compact ? 129 : 142);
            MKTextStyle title (0xff4a4a4a, 30.0f, loadFont (*archive, "fonts/overpass-semibold.ttf"), 4);
            title.offset = { 27, 10 };
            scene.envelope.setImageAndLabel ({}, s.title, title);
            if (s.pressX == 0)   // the attack handle of these values sits at x 17 + 0.3 * 90 = 44
                scene.envelope.dragHandle = TavlaADSR::attackHandle;
            std::unique_ptr<gui::TestWindow> window;
            std::unique_ptr<gui::MouseDriver> mouse;
            if (s.pressX > 0)
            {
                window = std::make_unique<gui::TestWindow> (scene.host);
                mouse = std::make_unique<gui::MouseDriver> (*window);
                mouse->press ({ s.pressX, 60 }, &scene.envelope);
            }
            g.drawImageAt (scene.host.shot(), 2 * 360 * (i % 2), 2 * 180 * (i / 2));
        }
        testassets::writeShot (sheet, generated ? "envelope.png" : "envelope-no-archive.png");
    }
}
}
