// Sliders for a person to look at: the framework faders with their captions,
// kit sliders without a handle picture and one with a track picture, with the
// archive and without it.
#include "Shots.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/MKSlider.h"
#include "ui/kit/TavlaSlider.h"

#include <memory>
#include <vector>

namespace
{
// Pictures of the sliders, with the archive and without it.
void shootSliders (MKAssetArchive& archive, const juce::String& fileName)
{
    WidgetSheet sheet;
    std::vector<std::unique_ptr<MKSlider>> sliders;
    sheet.setSize (640, 240);
    const float values[] = { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
    const char* const captions[] = { "ATTACK", "DECAY", "SUSTAIN", "RELEASE", "SPEED" };
    for (int i = 0; i < 5; ++i)
    {
        auto fader = std::make_unique<TavlaSlider>();
        fader->setup (13 + i, nullptr, archive, 2, captions[i]);
        fader->setValue (values[i]);
        sheet.addAndMakeVisible (*fader);
        fader->setBounds (20 + i * 56, 30, 32, 113);
        sliders.push_back (std::move (fader));
    }
    auto feedback = std::make_unique<TavlaSlider>();   // the carrier page's fader, caption above
    feedback->setup (17, nullptr, archive, 0, "FEEDBACK");
    feedback->textStyle.offset += { 0, 6 };
    feedback->setValue (0.6f);
    sheet.addAndMakeVisible (*feedback);
    feedback->setBounds (310, 40, 32, 121);
    sliders.push_back (std::move (feedback));
    for (int i = 0; i < 3; ++i)   // kit sliders without a handle picture: the fallback
    {
        auto plain = std::make_unique<MKSlider>();
        plain->setup (-1, nullptr, {}, 38, 18, {}, 0.0f);
        plain->horizontal = i == 2;
        plain->setValue (values[i * 2]);
        sheet.addAndMakeVisible (*plain);
        if (plain->horizontal)
            plain->setBounds (380, 190, 240, 32);
        else
            plain->setBounds (380 + i * 70, 30, 50, 140);
        sliders.push_back (std::move (plain));
    }
    auto withTrack = std::make_unique<MKSlider>();
    withTrack->setup (-1, nullptr, loadImage (archive, "fader_handle_horizontal.png"), 38, 18,
                      solidImage (4, 4, juce::Colour (0xff868a8d)), 6.0f);
    withTrack->horizontal = true;
    withTrack->setValue (0.3f);
    sheet.addAndMakeVisible (*withTrack);
    withTrack->setBounds (20, 190, 300, 32);
    sliders.push_back (std::move (withTrack));

    sheet.renderBackground();
    sheet.shoot (fileName);
}

TOVIMBRA_SHOT (Sliders)
{
    shootWithAndWithoutTheArchive (shootSliders, "sliders.png", "sliders-without-archive.png");
}
}
