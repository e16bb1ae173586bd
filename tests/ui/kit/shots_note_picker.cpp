// The note picker for a person to look at: its closed button and its open
// panel in both layouts, with the archive and without it.
#include "RecordingParameterModel.h"
#include "Shots.h"
#include "TestAssets.h"
#include "WidgetSheet.h"
#include "ui/kit/TavlaPopupList.h"

namespace
{
// The note picker closed (at rest and pressed) and open (wide: three per row,
// with a marked, a pressed and a hovered length; compact: one row of six),
// over a page in the editor's content area, the delay length at 0.7.
void shootPicker (MKAssetArchive& archive, const juce::String& name)
{
    RecordingParameterModel model;
    model.values[TavlaPopupList::delayLengthIndex] = 0.7f;
    WidgetSheet content;
    content.setSize (300, 180);
    juce::Component page;
    content.addAndMakeVisible (page);
    page.setInterceptsMouseClicks (false, true);
    page.setBounds (content.getLocalBounds());
    TavlaPopupList picker;
    picker.setup (content, &model, archive);
    page.addAndMakeVisible (picker.button);
    picker.button.setBounds (30, 40, 20, 20);
    picker.choices.vertical = true;
    picker.choices.horizontalGap = 5;
    picker.choices.verticalGap = 25;
    picker.choices.gridCount = 3;
    picker.layout();
    MKParameterComponent::refreshAll (content);   // the editor's first refresh: the closed face
    content.renderBackground();

    content.shoot (name + "-closed.png");
    picker.button.button.pressed = true;
    content.shoot (name + "-closed-pressed.png");
    picker.button.button.pressed = false;

    picker.open();
    MKParameterComponent::refreshAll (content);
    picker.choices.slots[0].button.pressed = true;
    picker.choices.slots[5].button.hover = true;
    content.shoot (name + "-open-wide.png");

    picker.choices.vertical = false;
    picker.choices.gridCount = 1;
    picker.layout();
    content.shoot (name + "-open-compact.png");
}

TOVIMBRA_SHOT (NotePicker)
{
    shootWithAndWithoutTheArchive (shootPicker, "note-picker", "note-picker-fallback");
}
}
