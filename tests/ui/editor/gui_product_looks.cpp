// What a person sees of the product editor in the states its shots show:
// the note picker open beside its button in both layouts, and the editor
// without its archive, its ground and its controls in their plain drawings.

#include "GuiTestRig.h"
#include "ProductEditorFixture.h"

using namespace producttest;

namespace
{
// The note panel opens where the layout put it (beside its button), in both
// layouts, and shows on top of everything.
TEST_F (ProductEditor, NotePickerOpensBesideItsButtonInBothLayouts)
{
    EditorInWindow w (*processor);
    auto& editor = w.editor;
    auto& picker = editor.delayLengthPicker;
    struct Case { int width, height; };
    for (const auto& c : { Case { 1024, 335 }, Case { 570, 177 } })
    {
        SCOPED_TRACE (c.width);
        editor.setSize (c.width, c.height);
        editor.getTabBar().select (2);   // the effects page, in the compact layout
        ASSERT_EQ (editor.getContent().getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        const auto laidOut = picker.getBounds();
        w.mouse.click (gui::centreOf (picker.button), &picker.button);
        ASSERT_EQ (picker.getParentComponent(), &editor.getContent());
        EXPECT_EQ (picker.getBounds(), laidOut);

        // On top of everything: over its lengths the editor shows the panel's own
        // pixels (a step of blending where the panel's edge is not quite opaque).
        const auto group = picker.choices.getBounds();
        const auto inEditor = gui::snapshot (editor, group + laidOut.getPosition());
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
