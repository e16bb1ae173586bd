// What a person sees of the product editor in the states its shots show:
// the note picker open beside its button in both layouts, and the editor
// without its archive, its ground and its controls in their plain drawings.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"

using namespace producttest;

namespace
{
// The picker's button sits at (821, 58) wide and (76, 113) compact, 20 x 20;
// the panel opens at (x + 23, y - 8), its six lengths in a group at (15, 13):
// two rows of three, 100 x 110, wide; one row of six, 175 x 65, compact.
TEST_F (ProductEditor, NotePickerOpensBesideItsButtonInBothLayouts)
{
    EditorInWindow w (*processor);
    auto& editor = w.editor;
    auto& picker = editor.delayLengthPicker;
    struct Case { int width, height; juce::Rectangle<int> panel; juce::Point<int> choices[6]; };
    const Case cases[] = {
        { 1024, 335, { 844, 50, 100, 110 }, { { 0, 0 }, { 25, 0 }, { 50, 0 }, { 0, 45 }, { 25, 45 }, { 50, 45 } } },
        { 570, 177, { 99, 105, 175, 65 }, { { 0, 0 }, { 25, 0 }, { 50, 0 }, { 75, 0 }, { 100, 0 }, { 125, 0 } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        editor.setSize (c.width, c.height);
        editor.getTabBar().select (2);   // the effects page, in the compact layout
        ASSERT_EQ (editor.getContent().getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        w.mouse.click (gui::centreOf (picker.button), &picker.button);
        ASSERT_EQ (picker.getParentComponent(), &editor.getContent());
        EXPECT_EQ (picker.getBounds(), c.panel);
        EXPECT_EQ (picker.choices.getPosition(), juce::Point<int> (15, 13));
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ (picker.choices.slots[k].button.getBounds(), juce::Rectangle<int> (c.choices[k].x, c.choices[k].y, 20, 20))
                << "length " << k;

        // On top of everything: over its lengths the editor shows the panel's own
        // pixels (a step of blending where the panel's edge is not quite opaque).
        const auto group = picker.choices.getBounds();
        const auto inEditor = gui::snapshot (editor, group + c.panel.getPosition());
        const auto ofPanel = gui::snapshot (picker, group);
        int differing = 0;
        for (int y = 0; y < group.getHeight(); ++y)
            for (int x = 0; x < group.getWidth(); ++x)
            {
                const auto a = inEditor.getPixelAt (x, y), b = ofPanel.getPixelAt (x, y);
                differing += std::abs (a.getRed() - b.getRed()) > 3 || std::abs (a.getGreen() - b.getGreen()) > 3
                             || std::abs (a.getBlue() - b.getBlue()) > 3;
            }
        EXPECT_EQ (differing, 0);
        picker.close();
    }
}

// Without the archive: the editor's ground 0xffd3e6f2 where nothing is drawn,
// a knob's plain box 0xa0222222 and a checkbox's plain box over it, in both
// layouts.
TEST_F (ProductEditor, WithoutTheArchiveTheGroundAndThePlainControlsShow)
{
    appData.productFolder().getChildFile ("appdata/Assets.tva").deleteFile();
    TovimbraAudioProcessorEditor editor (*processor);
    ASSERT_FALSE (editor.getArchive().isOpen());
    const juce::Colour ground (0xffd3e6f2), box = ground.overlaidWith (juce::Colour (0xa0222222));
    const auto near = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
            && std::abs (a.getBlue() - b.getBlue()) <= 2 && a.getAlpha() == b.getAlpha();
    };
    struct Case { int width, height; juce::Point<int> bare; };
    for (const auto c : { Case { 1024, 335, { 500, 176 } }, Case { 570, 177, { 320, 70 } } })
    {
        SCOPED_TRACE (c.width);
        editor.setSize (c.width, c.height);
        editor.getTabBar().select (2);
        const auto shot = gui::snapshot (editor);
        auto at = [&shot] (const juce::Component& control, int x, int y) {
            return shot.getPixelAt (control.getX() + x, control.getY() + y);
        };
        EXPECT_EQ (shot.getPixelAt (c.bare.x, c.bare.y), ground);
        EXPECT_TRUE (near (at (editor.outputKnob, 1, 1), box)) << at (editor.outputKnob, 1, 1).toString();
        EXPECT_TRUE (near (at (editor.volumeVelocitySwitch, 16, 3), box)) << at (editor.volumeVelocitySwitch, 16, 3).toString();
    }
}
}
