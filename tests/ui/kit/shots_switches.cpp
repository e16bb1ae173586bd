// Switches, push buttons and checkboxes for a person to look at: every state,
// with the archive and without it.
#include "RecordingParameterModel.h"
#include "Shots.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/MKAssetLoaders.h"
#include "ui/kit/MKButton.h"
#include "ui/kit/MKSwitchButton.h"
#include "ui/kit/TavlaCheckbox.h"

namespace
{
// A sheet of every state, with the generated archive and without it.
void shootSwitchSheet (MKAssetArchive& archive, const juce::String& fileName)
{
    RecordingParameterModel model;
    WidgetSheet sheet;
    sheet.setSize (420, 150);

    // Captions and kinds pair by index: the first three boxes are kind 2, the last one kind 3.
    const char* captions[] = { "OFF", "ON", "PRESSED", "LEFT" };
    const int kinds[] = { 2, 2, 2, 3 };
    TavlaCheckbox boxes[4];
    for (int i = 0; i < 4; ++i)
    {
        // Box i drives parameter i of the recording model.
        boxes[i].setup (i, &model, archive, captions[i], kinds[i]);
        sheet.addAndMakeVisible (boxes[i]);
        boxes[i].placeAt (30 + i * 60, 20);
    }
    boxes[1].setValue (1.0f);
    // The pressed look comes from setting the flag directly; no mouse event is sent.
    boxes[2].switchButton.pressed = true;
    boxes[3].setValue (1.0f);
    // The fourth box moves from x 210, where the loop put it (30 + 3 * 60), to x 300.
    boxes[3].placeAt (300, 20);

    // Neither switch gets a setup; only the on flag differs between them.
    MKSwitchButton fallbackOff, fallbackOn;
    fallbackOn.on = true;
    MKButton pushed, unclickable, plain, plainPressed, plainUnclickable;
    // Only pushed and unclickable get these two pictures; the three plain buttons get no images.
    const auto picture = loadImage (archive, "radio_notepicker_1-4_off.png");
    const auto down = loadImage (archive, "radio_notepicker_1-4_mousedown.png");
    pushed.setImages (picture, 20, 20, nullptr, down);
    pushed.pressed = true;
    unclickable.setImages (picture, 20, 20, nullptr, down);
    unclickable.clickable = false;
    plainPressed.pressed = true;
    plainUnclickable.clickable = false;

    juce::Component* row[] = { &fallbackOff, &fallbackOn, &pushed, &unclickable, &plain, &plainPressed, &plainUnclickable };
    // Seven components share one row at x = 10 + i * 58: the last starts at 358 and ends at 410,
    // inside the 420-wide sheet.
    for (int i = 0; i < 7; ++i)
    {
        sheet.addAndMakeVisible (*row[i]);
        row[i]->setBounds (10 + i * 58, 90, 52, 24);
    }

    sheet.renderBackground();
    sheet.shoot (fileName);
}

TOVIMBRA_SHOT (Switches)
{
    shootWithAndWithoutTheArchive (shootSwitchSheet, "switches.png", "switches-fallback.png");
}
}
