#include "TavlaPopupList.h"

#include "MKAssetLoaders.h"

namespace
{
struct NoteLength
{
    const char* caption;
    const char* pictureName;   // radio_notepicker_<name>_off.png, _on.png, _mousedown.png
};

// In button order: choice k is the value k / 5 and the k-th length of the delay.
constexpr NoteLength noteLengths[TavlaPopupList::numChoices] = {
    { "1/2", "1-2" }, { "1/4.", "1-4d" }, { "1/4", "1-4" }, { "1/8.", "1-8d" }, { "1/8", "1-8" }, { "1/16", "1-16" },
};
}

TavlaPopupList::~TavlaPopupList()
{
    close();
}

void TavlaPopupList::setup (juce::Component& hostComponent, MKParameterDelegate* parameterDelegate, MKAssetArchive& archive)
{
    arrowImage = loadImage (archive, "scale9_notepopup_arrow.png");
    for (int k = 0; k < numChoices; ++k)
    {
        const juce::String base = juce::String ("radio_notepicker_") + noteLengths[k].pictureName;
        offImages[k] = loadImage (archive, base + "_off.png");
        onImages[k] = loadImage (archive, base + "_on.png");
        mouseDownImages[k] = loadImage (archive, base + "_mousedown.png");
        captions[k] = noteLengths[k].caption;
    }

    // The backdrop is fully transparent: the editor stays visible around the panel.
    MKPopupView::setup (hostComponent, loadImage (archive, "scale9_notepopup_box.png"), juce::Colour (0x00000000),
                        juce::Colour (0xff202020));

    button.setParameterIndex (delayLengthIndex);
    button.setDelegate (parameterDelegate);
    button.buttonDelegate = this;
    // The real pictures come with the first refresh.
    button.button.setImages ({}, 10.0f, 10.0f, this, {});

    choices.horizontalGap = 5.0f;
    choices.verticalGap = 25.0f;
    choices.gridCount = 3;
    choices.vertical = true;
    choices.setParameterIndex (delayLengthIndex);
    choices.setDelegate (parameterDelegate);
    choices.mode = 2;
    for (int k = 0; k < numChoices; ++k)
        choices.addButton (archive, onImages[k], offImages[k], mouseDownImages[k], captions[k]);

    addAndMakeVisible (choices);
    choices.refreshSelection();
}

void TavlaPopupList::setChoiceRule (std::function<int (float)> rule)
{
    button.choiceRule = rule;
    choices.choiceRule = std::move (rule);
    choices.refreshSelection();
    if (button.getValue() >= 0.0f)   // refreshed before: show it by the new rule
        button.setValue (button.getValue());
}

void TavlaPopupList::parameterButtonValueChanged (ParameterButton*, int choice)
{
    const int k = juce::jlimit (0, numChoices - 1, choice);
    auto& face = button.button;
    face.normalImage = offImages[k];
    face.displayWidth = (float) offImages[k].getWidth() * 0.5f;
    face.displayHeight = (float) offImages[k].getHeight() * 0.5f;
    face.pressedImage = mouseDownImages[k];
    // Without its mouse-down picture the pressed button dims the current one.
    face.hasPressedImage = mouseDownImages[k].isValid();
    face.repaint();
}

void TavlaPopupList::buttonClicked (MKButton*)
{
    if (isEnabled())
        open();
}

void TavlaPopupList::paint (juce::Graphics& g)
{
    MKPopupView::paint (g);
    if (arrowImage.isValid())
        g.drawImage (arrowImage, { 0.0f, 7.0f, (float) arrowImage.getWidth() * 0.5f, (float) arrowImage.getHeight() * 0.5f },
                     juce::RectanglePlacement::stretchToFit);
}

void TavlaPopupList::layout()
{
    // The button's corner in the host's coordinates (its page fills the host
    // in the editor, so this is its position on its page).
    auto corner = button.getPosition();
    if (auto* page = button.getParentComponent())
        if (host != nullptr && host->isParentOf (page))
            corner = host->getLocalPoint (page, corner);

    const auto grid = choices.gridShape();
    const bool any = choices.numButtons > 0;
    const float w0 = any ? choices.slots[0].width : 0.0f;
    const float h0 = any ? choices.slots[0].height : 0.0f;
    const float gridWidth = juce::jmax (0.0f, (choices.horizontalGap + w0) * (float) grid.columns - choices.horizontalGap);
    const float gridHeight = (h0 + choices.verticalGap) * (float) grid.rows;   // the gap after the last row holds its captions

    const auto groupSizeBefore = choices.getLocalBounds();
    choices.setBounds (15, 13, (int) gridWidth, (int) gridHeight);
    if (choices.getLocalBounds() == groupSizeBefore)
        choices.resized();   // orientation or gaps may have changed at the same size

    placePanel ({ (int) ((float) corner.x + 23.0f), (int) ((float) corner.y - 8.0f),
                  (int) (gridWidth + 30.0f), (int) (gridHeight + 20.0f) });
}
