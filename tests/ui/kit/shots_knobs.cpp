// Knobs for a person to look at: the framework knob at every size class and
// marks kind, the resizeable knob at its four sizes, plain kit knobs and a
// disabled knob, with the archive and without it.
#include "Shots.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKImageKnob.h"
#include "ui/kit/ResizeableTavlaKnob.h"
#include "ui/kit/TavlaKnob.h"

#include <memory>
#include <vector>

namespace
{
// Pictures of every knob state, with the archive and without it.
void shootKnobs (MKAssetArchive& archive, const juce::String& fileName)
{
    WidgetSheet sheet;
    std::vector<std::unique_ptr<juce::Component>> knobs;
    sheet.setSize (1000, 480);
    const float values[] = { 0.0f, 0.2f, 0.5f, 0.8f, 1.0f, 0.65f };
    // Rows: TavlaKnob XS, S, M by marks kind 0..5; then the resizeable knob
    // at XS, S, M, L by marks kind; then plain kit knobs without a front.
    for (int size = 0; size < 3; ++size)
        for (int marks = 0; marks < 6; ++marks)
        {
            auto knob = std::make_unique<TavlaKnob>();
            knob->setup (marks, nullptr, archive, size, marks, "S" + juce::String (size) + " M" + juce::String (marks));
            knob->setValue (values[marks]);
            sheet.addAndMakeVisible (*knob);
            knob->placeAt (20.0f + (float) marks * 70.0f, 20.0f + (float) size * 80.0f);
            knobs.push_back (std::move (knob));
        }
    // Resizeable: XS, S and M with the grid and the shadow, L with every marks kind.
    int slot = 0;
    for (int size = 0; size < 4; ++size)
        for (int marks = 0; marks < 6; marks += size == 3 ? 1 : 5, ++slot)
        {
            auto knob = std::make_unique<ResizeableTavlaKnob>();
            knob->setup (22, nullptr, archive, "R" + juce::String (size) + " M" + juce::String (marks));
            knob->selectSize (size, marks);
            knob->setValue (values[(size + marks) % 6]);
            sheet.addAndMakeVisible (*knob);
            if (size < 3)
                knob->placeAt (480.0f + (float) slot * 75.0f, 20.0f);
            else
                knob->placeAt (480.0f + (float) (marks % 3) * 120.0f, 130.0f + (float) (marks / 3) * 120.0f);
            knobs.push_back (std::move (knob));
        }
    for (int i = 0; i < 5; ++i)
    {
        auto knob = std::make_unique<MKImageKnob>();
        knob->setValue (values[i]);
        sheet.addAndMakeVisible (*knob);
        knob->setBounds (20 + i * 70, 300, 28 + i * 9, 28 + i * 9);
        knobs.push_back (std::move (knob));
    }
    auto disabled = std::make_unique<TavlaKnob>();
    disabled->setup (24, nullptr, archive, 1, 3, "DISABLED");
    disabled->setValue (0.333f);
    sheet.addAndMakeVisible (*disabled);
    disabled->placeAt (20, 400);
    disabled->setEnabled (false);
    disabled->setAlpha (0.6f);   // as the editor shows its disabled tempo knob
    knobs.push_back (std::move (disabled));

    sheet.renderBackground();
    sheet.shoot (fileName);
}

TOVIMBRA_SHOT (Knobs)
{
    shootWithAndWithoutTheArchive (shootKnobs, "knobs.png", "knobs-without-archive.png");
}
}
