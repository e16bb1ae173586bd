// Radio groups for a person to look at: the product's frequency multiplier and
// the note picker's captioned grid in every state, with the archive and
// without it.
#include "RecordingParameterModel.h"
#include "Shots.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/TavlaLabelStyles.h"
#include "ui/kit/TavlaRadioButtons.h"

namespace
{
constexpr int multiplierIndex = 18;

// The product's frequency multiplier and a captioned grid, every state,
// with the generated archive and without it.
void shootRadioSheet (MKAssetArchive& archive, const juce::String& fileName)
{
    RecordingParameterModel model;
    WidgetSheet sheet;
    sheet.setSize (330, 160);

    TavlaRadioButtons multiplier;   // one column, 4 pixels below each button
    multiplier.vertical = true;
    multiplier.gridCount = 1;
    multiplier.horizontalGap = 0;
    multiplier.verticalGap = 4;
    multiplier.mode = 2;
    multiplier.setParameterIndex (multiplierIndex);
    multiplier.setDelegate (&model);
    for (auto name : { "05", "1", "2", "3", "4" })
        multiplier.addButton (archive, loadImage (archive, juce::String ("radio_value_") + name + "_on.png"),
                              loadImage (archive, juce::String ("radio_value_") + name + "_off.png"),
                              loadImage (archive, juce::String ("radio_value_") + name + "_mousedown.png"), "");
    multiplier.setBounds (20, 15, 24, 126);
    multiplier.label = "x";
    multiplier.textStyle = regularLabelStyle (archive, {}, 0);
    sheet.addAndMakeVisible (multiplier);
    model.values[multiplierIndex] = 0.25f;
    multiplier.refreshSelection();
    multiplier.slots[3].button.pressed = true;   // pressed, not active
    multiplier.slots[4].button.hover = true;

    TavlaRadioButtons notes;   // the note picker's grid: two rows of three
    notes.vertical = true;
    notes.gridCount = 3;
    notes.horizontalGap = 5;
    notes.verticalGap = 25;
    notes.mode = 2;
    const char* names[] = { "1-2", "1-4d", "1-4", "1-8d", "1-8", "1-16" };
    const char* captions[] = { "1/2", "1/4.", "1/4", "1/8.", "1/8", "1/16" };
    for (int k = 0; k < 6; ++k)
        notes.addButton (archive, loadImage (archive, juce::String ("radio_notepicker_") + names[k] + "_on.png"),
                         loadImage (archive, juce::String ("radio_notepicker_") + names[k] + "_off.png"),
                         loadImage (archive, juce::String ("radio_notepicker_") + names[k] + "_mousedown.png"),
                         captions[k]);
    notes.setBounds (80, 20, 70, 90);
    sheet.addAndMakeVisible (notes);
    notes.setValue (0.6f);
    notes.slots[0].button.pressed = true;
    notes.slots[1].button.hover = true;

    sheet.renderBackground();
    sheet.shoot (fileName);
}

TOVIMBRA_SHOT (RadioButtons)
{
    shootWithAndWithoutTheArchive (shootRadioSheet, "radio-buttons.png", "radio-buttons-fallback.png");
}
}
