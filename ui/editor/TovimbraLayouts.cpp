// The two layouts of the product editor: one table, one row per control,
// the wide and the compact place side by side, in the order the layouts
// place them (the order matters only for the checkbox captions).

#include "TovimbraAudioProcessorEditor.h"

namespace
{
using P = LayoutPlace;
using Offset = juce::Point<float>;

// Colour of the vertical rule that `paintBackground` draws in the wide layout.
constexpr juce::uint32 ruleColour = 0xff4a4a4a;
}

// Builds a new vector on each `layOut` call. Each row holds a reference to a member control, so
// the rows are valid only while the editor lives. The meters row places the base editor's level
// meters with the same mechanism as this editor's own controls.
std::vector<TovimbraAudioProcessorEditor::LayoutRow> TovimbraAudioProcessorEditor::layoutRows()
{
    // clang-format off
    return {
        //  control                  wide                                                         compact
        // Carrier page.
        { carrierPad,             P::box (9, 25, 264, 142).labelOffsetOnly ({ 27, 10 }),        P::box (9, 29, 262, 149).labelOffsetOnly ({ 27, 48 }) },
        { ampEnvelope,            P::box (9, 185, 334, 142),                                    P::box (335, 49, 214, 129) },
        { attackVelocitySwitch,   P::placeAt (83, 174).label (1, { 10, 0 }),                    P::placeAt (526, 38).label (3, { -10, 0 }) },
        { feedbackFader,          P::box (286, 25, 32, 121),                                    P::box (280, 45, 32, 94) },
        { feedbackVelocitySwitch, P::placeAt (294, 143),                                        P::placeAt (288, 140) },
        // Modulator page.
        { modulatorPad,           P::box (353, 25, 230, 142).labelOffsetOnly ({ 27, 10 }),      P::box (9, 29, 206, 149).labelOffsetOnly ({ 27, 48 }) },
        { frequencyMultiplier,    P::box (584, 34, 24, 126).grid (true, 0, 4, 1),               P::box (216, 45, 24, 124).grid (true, 0, 3.5f, 1) },
        { modEnvelopePlate,       P::box (353, 185, 254, 142),                                  P::box (249, 49, 214, 129) },
        { relativeCaption,        P::box (353, 185, 254, 142),                                  P::box (249, 49, 214, 129) },
        { modAttackFader,         P::box (379, 193, 32, 113),                                   P::box (271, 57, 32, 100) },
        { modDecayFader,          P::box (436, 193, 32, 113),                                   P::box (317, 57, 32, 100) },
        { modSustainFader,        P::box (492, 193, 32, 113),                                   P::box (363, 57, 32, 100) },
        { modReleaseFader,        P::box (549, 193, 32, 113),                                   P::box (409, 57, 32, 100) },
        { wobblePlate,            P::box (640, 15, 80, 153),                                    P::box (470, 39, 72, 94) },
        { wobbleSpeedFader,       P::box (640, 25, 30, 150),                                    P::box (470, 49, 32, 108) },
        { wobbleDepthFader,       P::box (690, 25, 30, 150),                                    P::box (510, 49, 32, 108) },
        // Effects and master page.
        { highCutPlate,           P::box (624, 209, 112, 94).showPanel (false).label (0, { 0, 36 }),
                                                                                                P::box (329, 29, 118, 149).showPanel (true).label (4, { 27, 48 }) },
        { highCutFrequencyKnob,   P::placeAt (624, 227),                                        P::placeAt (344, 62) },
        { highCutResonanceKnob,   P::placeAt (688, 227).size (TavlaKnob::s),                    P::placeAt (400, 118).size (TavlaKnob::xs) },
        { highCutVelocitySwitch,  P::placeAt (672, 287).labelOffsetOnly ({ 0, 10 }),            P::placeAt (360, 132).labelOffsetOnly ({ 0, 14 }) },
        { delayPlate,             P::box (762, 49, 254, 137).showPanel (false).labelOffsetOnly ({ 27, 10 }),
                                                                                                P::box (9, 29, 222, 149).showPanel (true).labelOffsetOnly ({ 27, 48 }) },
        { delayTempoKnob,         P::placeAt (769, 58),                                         P::placeAt (24, 101) },
        { delayLengthPicker.button, P::noteButtonAt (821, 58).grid (true, 5, 25, 3),            P::noteButtonAt (76, 113).grid (false, 5, 25, 1) },
        { delaySyncSwitch,        P::placeAt (825, 88),                                         P::placeAt (40, 61) },
        { delayFeedbackKnob,      P::placeAt (873, 58),                                         P::placeAt (112, 101) },
        { delayHighpassKnob,      P::placeAt (863, 130),                                        P::placeAt (100, 45) },
        { delayLowpassKnob,       P::placeAt (899, 130),                                        P::placeAt (140, 45) },
        { delayMixKnob,           P::placeAt (961, 58),                                         P::placeAt (168, 101) },
        { chorusKnob,             P::placeAt (776, 216),                                        P::placeAt (256, 103) },
        { outputKnob,             P::placeAt (922, 208),                                        P::placeAt (472, 83) },
        { volumeVelocitySwitch,   P::placeAt (898, 232).labelAfterPlacing (3, { -10, 0 }),      P::placeAt (496, 59).label (0, { 0, -10 }) },
        // The base's level meters.
        { meters,                 P::box (996, 138, 13, 135),                                   P::box (552, 36, 13, 135) },
    };
    // clang-format on
}

void TovimbraAudioProcessorEditor::layoutLarge() { layOut (true); }
void TovimbraAudioProcessorEditor::layoutSmall() { layOut (false); }

void TovimbraAudioProcessorEditor::layOut (bool wide)
{
    // The preset bar moves to the top only in the compact layout, matching the constructor's
    // starting state for the wide one.
    setPresetBarAtTop (! wide);
    // Rows are placed in table order, so a later row can rely on an earlier one already being
    // placed.
    for (const auto& row : layoutRows())
        place (row.control, wide ? row.wide : row.compact);
}

// Works in a fixed order: panel visibility, knob size, radio grid, caption (before or after
// positioning, as the place asks), then position by `where.how`. Each setting is applied only when
// the place names it, and is otherwise left as it was.
void TovimbraAudioProcessorEditor::place (juce::Component& control, const LayoutPlace& where)
{
    // Null for controls that are not background elements, such as the level meters; `setLabel`
    // then does nothing.
    auto* element = dynamic_cast<MKBackgroundElement*> (&control);
    const auto setLabel = [&] {
        if (element == nullptr)
            return;
        // A negative kind means "keep the current one"; the same holds for the panel and the knob
        // size below.
        if (where.labelKind >= 0)
            element->textStyle.kind = where.labelKind;
        if (where.hasOffset)
            element->textStyle.offset = where.labelOffset;
    };

    // The panel is shown only for the value 1. For example, the high-cut plate has no panel in the
    // wide layout and a panel in the compact one.
    if (auto* plate = dynamic_cast<TavlaPlate*> (&control); plate != nullptr && where.panel >= 0)
        plate->showPanel = where.panel == 1;
    // Keeps the knob's current marks kind, so only the size changes between layouts, for example
    // from s to xs.
    if (auto* knob = dynamic_cast<ResizeableTavlaKnob*> (&control); knob != nullptr && where.knobSize >= 0)
        knob->selectSize (where.knobSize, knob->getMarksKind());

    // A note-button place positions the picker's button, but the grid belongs to the picker's
    // choices group, so the group is taken from the picker and not from the control being placed.
    TavlaRadioButtons* group = where.how == LayoutPlace::noteButton ? &delayLengthPicker.choices
                                                                     : dynamic_cast<TavlaRadioButtons*> (&control);
    if (group != nullptr && where.hasGrid)
    {
        group->vertical = where.vertical;
        group->horizontalGap = where.horizontalGap;
        group->verticalGap = where.verticalGap;
        group->gridCount = where.gridCount;
    }

    // Captions that a later `placeAt` would overwrite are set in the final step instead.
    if (! where.afterPlacing)
        setLabel();

    switch (where.how)
    {
        case LayoutPlace::bounds:
            control.setBounds (where.x, where.y, where.w, where.h);
            if (group != nullptr)
                group->resized();   // a new grid at the same size
            break;

        // Only knobs and checkboxes can be placed at a point; any other control given this kind of
        // place keeps its position.
        case LayoutPlace::at:
            if (auto* knob = dynamic_cast<TavlaKnob*> (&control))
                knob->placeAt ((float) where.x, (float) where.y);
            else if (auto* box = dynamic_cast<TavlaCheckbox*> (&control))
            {
                box->placeAt (where.x, where.y);
                // Placing puts back the caption offset of the first placing
                // (which is always a wide one); an offset this layout names
                // goes the same 16 pixels towards its box instead, so the
                // compact captions sit by their boxes as the wide ones do.
                if (where.hasOffset && ! where.afterPlacing)
                    box->textStyle.offset = TavlaCheckbox::placedLabelOffset (where.labelOffset);
            }
            break;

        // For example, a 60×40 first-length picture gives a 30×20 button. Without that picture the
        // button is 20×20.
        case LayoutPlace::noteButton:
        {
            // Half the first length's picture; without the archive the size
            // of the pictures it would have, so the picker stays usable.
            const auto& picture = delayLengthPicker.offImages[0];
            const int w = picture.isValid() ? (int) ((float) picture.getWidth() * 0.5f) : 20;
            const int h = picture.isValid() ? (int) ((float) picture.getHeight() * 0.5f) : 20;
            control.setBounds (where.x, where.y, w, h);
            // Runs after the button has its new bounds, so the choices are arranged from the
            // button's current place.
            delayLengthPicker.layout();
            break;
        }
    }

    // Used, for example, by the wide volume switch, whose caption kind and offset would otherwise
    // be reset by `placeAt`.
    if (where.afterPlacing)
        setLabel();
}

void TovimbraAudioProcessorEditor::paintBackground (juce::Graphics& g, float width, float height)
{
    // The base artwork is painted first in both layouts; the compact layout adds nothing to it.
    TavlaEditor::paintBackground (g, width, height);
    if (! isWide())
        return;

    g.setColour (juce::Colour (ruleColour));
    // A 1 px rule at x = 753, just left of the delay plate's wide box at x = 762.
    g.drawLine (753.0f, 16.5f, 753.0f, 286.0f, 1.0f);

    if (feedbackArrows.isValid())
        g.drawImage (feedbackArrows, { 857.0f, 58.0f, 80.0f, 104.0f }, juce::RectanglePlacement::stretchToFit);
}
