// XY pads for a person to look at.
#include "MultiParameterTestSupport.h"
#include "Shots.h"
#include "TestAssets.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaXYPad.h"

#include <memory>
#include <vector>

namespace
{
using kittest::LayerHost;
using kittest::ParameterModel;

TOVIMBRA_SHOT (XYPad)
{
    MKAssetArchive closed;
    for (auto* archive : { &testassets::generatedArchive(), &closed })
    {
        const bool generated = archive != &closed;
        ParameterModel model;
        LayerHost host (580, 360);
        // An immediately called lambda builds the style once per archive, so its offset can be set
        // after construction and the finished style handed to each pad.
        const auto titleStyle = [&] {
            MKTextStyle style (0xff4a4a4a, 30.0f, loadFont (*archive, "fonts/overpass-semibold.ttf"), 4);
            style.offset = { 27, 10 };
            return style;
        }();

        struct Shown { float x, y; bool dragging; const char* title; };
        const Shown shown[] = { { 0.3f, 0.7f, false, "AT REST" }, { 0.62f, 0.35f, true, "DRAGGED" },
                                { 0.0f, 0.0f, false, "X 0 Y 0" }, { 1.0f, 1.0f, false, "X 1 Y 1" } };
        // The pads stay alive in this vector until the shot after the loop is taken.
        std::vector<std::unique_ptr<TavlaXYPad>> pads;
        for (int i = 0; i < 4; ++i)
        {
            auto pad = std::make_unique<TavlaXYPad>();
            // Pad i reads parameters 2i and 2i+1, and the model is given only this pad's pair
            // before its setup; for example, pad 3 gets 6 and 7, both at 1.0.
            model.values = { { 2 * i, shown[i].x }, { 2 * i + 1, shown[i].y } };
            pad->setup (2 * i, 2 * i + 1, &model, *archive, "PWM", "MORPH");
            pad->setImageAndLabel ({}, shown[i].title, titleStyle);
            // The drag look comes from setting the flag directly, without a mouse.
            pad->dragging = shown[i].dragging;
            host.addAndMakeVisible (*pad);
            // The pads form a two by two grid: pad 3 starts at 300, 195 and ends at 564, 337,
            // inside the 580 by 360 host.
            pad->setBounds (10 + (i % 2) * 290, 25 + (i / 2) * 170, 264, 142);
            pads.push_back (std::move (pad));
        }
        testassets::writeShot (host.shot(), generated ? "xy-pad.png" : "xy-pad-no-archive.png");
    }
}
}
