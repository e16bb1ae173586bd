/*
 * Tests the framework's editor base through TestEditor, a small two-page editor, on a fresh
 * processor whose app-data folder holds the generated archive. The tests cover several areas: how
 * the window size picks the wide or compact layout and centres the content, where the preset bar
 * and browser sit, what the background image holds, how timer ticks turn processor peaks into
 * meter decibels and refresh controls, and how mouse gestures on a control reach a host. A
 * HostRecorder added as a processor listener records begin, value and end events as strings for
 * the tests to compare, and each test removes it before the processor goes.
 */
#include "GuiTestRig.h"
#include "TestAssets.h"
#include "TestEditor.h"
#include "tests/presets/FactoryBanks.h"

#include <gtest/gtest.h>

using namespace editortest;

namespace
{
// SetUp installs the archive before building the processor, so the processor and every editor on
// it find appdata/Assets.tva from the start; each test gets its own app-data root.
class EditorBase : public ::testing::Test
{
protected:
    TempAppDataRoot appData;
    std::unique_ptr<TovimbraAudioProcessor> processor;

    void SetUp() override
    {
        installGeneratedArchive (appData);
        processor = std::make_unique<TovimbraAudioProcessor>();
    }

    // Indexes the processor's parameter list unchecked; the tests use 0, 1 and 2, the indices
    // TestEditor gives the probe and the two checkboxes.
    juce::AudioProcessorParameter& parameter (int index) { return *processor->getParameters()[index]; }
};

TEST_F (EditorBase, OpensWideAtItsSetUpSize)
{
    // The constructor finishes with setUp at the wide size, so the editor comes out at 1024 x 335
    // without a setSize call.
    TestEditor editor (*processor);
    EXPECT_EQ (editor.getWidth(), 1024);
    EXPECT_EQ (editor.getHeight(), 335);
    EXPECT_EQ (editor.getContent().getBounds(), juce::Rectangle<int> (0, 0, 1024, 335));
    EXPECT_GE (editor.largeLayouts, 1);
    EXPECT_EQ (editor.smallLayouts, 0);
    // The background is kept at twice the content size: 2048 x 670 for 1024 x 335.
    EXPECT_EQ (editor.getBackground().getImage().getWidth(), 2048);
    EXPECT_EQ (editor.getBackground().getImage().getHeight(), 670);
    EXPECT_TRUE (editor.isResizable());
}

TEST_F (EditorBase, WidthChoosesTheLayoutAndCentresTheContent)
{
    TestEditor editor (*processor);
    struct SizeCase { int w, h; bool wide; juce::Rectangle<int> content; };
    // A width above 1000 picks the wide layout. Otherwise the 570 x 177 content is centred: at
    // 1000 x 335 that is ((1000 - 570) / 2, (335 - 177) / 2) = (215, 79). The expected edges round
    // each half to the even neighbour, so a side can gain or lose a pixel.
    const SizeCase cases[] = {
        { 1000, 335, false, { 215, 79, 570, 177 } },
        { 1001, 335, true, { -12, 0, 1024, 335 } },     // -11.5 rounds to -12, 1012.5 to 1012
        { 1024, 335, true, { 0, 0, 1024, 335 } },
        { 1101, 400, true, { 38, 32, 1024, 336 } },     // edges rounded apart: 32.5 -> 32, 367.5 -> 368
        { 570, 177, false, { 0, 0, 570, 177 } },
        { 800, 300, false, { 115, 62, 570, 176 } },     // 61.5 -> 62, 238.5 -> 238
    };
    for (const auto& c : cases)
    {
        editor.setSize (c.w, c.h);
        EXPECT_EQ (editor.isWide(), c.wide) << c.w;
        EXPECT_EQ (editor.getContent().getBounds(), c.content) << c.w << " x " << c.h;
        // The compact background is 1140 = 2 x 570 pixels wide.
        EXPECT_EQ (editor.getBackground().getImage().getWidth(), c.wide ? 2048 : 1140);
        // Wide: every page and no tab bar; compact: the bar and the selected page.
        EXPECT_EQ (editor.getTabBar().isVisible(), ! c.wide);
        EXPECT_TRUE (editor.firstPage.isVisible());
        EXPECT_EQ (editor.secondPage.isVisible(), c.wide);
    }
}

TEST_F (EditorBase, PresetBarAndBrowserFollowTheLayout)
{
    TestEditor editor (*processor);
    auto& view = editor.getPresetController()->getView();
    // Wide: the bar ends at 739 + 282 = 1021, 3 pixels short of the right edge, and sits flush on
    // the bottom at 303 + 32 = 335; the browser view ends at 702 + 322 = 1024.
    EXPECT_EQ (view.presetBar.getBounds(), juce::Rectangle<int> (739, 303, 282, 32));
    EXPECT_EQ (view.presetBar.getParentComponent(), &editor.getContent());
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (702, 5, 322, 325));

    editor.setSize (800, 300);   // compact: content at (115, 62), bar along the top
    EXPECT_TRUE (editor.presetBarAtTop);
    // The bar is placed in content coordinates (285 + 282 = 567 of 570) and the view in editor
    // coordinates: 363 + 322 = 685 = 115 + 570, so the view's right edge meets the content's.
    EXPECT_EQ (view.presetBar.getBounds(), juce::Rectangle<int> (285, 0, 282, 32));
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (363, 66, 322, 167));
}

TEST_F (EditorBase, ResizeBeforeSetUpLaysOutWithoutPresetBar)
{
    // With finishSetUp false, setUp never runs: there is no preset controller, yet a resize still
    // calls layoutLarge once.
    TestEditor editor (*processor, false);
    editor.setSize (1024, 335);
    EXPECT_EQ (editor.largeLayouts, 1);
    EXPECT_EQ (editor.getPresetController(), nullptr);
    EXPECT_EQ (editor.getContent().getBounds(), juce::Rectangle<int> (0, 0, 1024, 335));
}

TEST_F (EditorBase, TitleOnlyWideBackdropAndVersionInBoth)
{
    TestEditor editor (*processor);
    juce::Image title (juce::Image::ARGB, 480, 64, false);
    title.clear (title.getBounds(), juce::Colours::red);
    editor.titleImage = title;
    editor.titlePlacement = 5;
    juce::Image backdrop (juce::Image::ARGB, 576, 64, false);
    backdrop.clear (backdrop.getBounds(), juce::Colours::blue);
    editor.presetBarBackdrop = backdrop;

    // Setting the size the editor already has triggers no resize, so resized() is called to
    // rebuild the background with the new images.
    editor.setSize (1024, 335);
    editor.resized();
    const auto& wide = editor.getBackground().getImage();
    // Title 240 x 32 at the top-right corner, backdrop 288 x 32 at the bottom-right.
    EXPECT_EQ (wide.getPixelAt (2048 - 10, 10).getARGB(), juce::Colours::red.getARGB());
    EXPECT_EQ (wide.getPixelAt (2048 - 10, 670 - 10).getARGB(), juce::Colours::blue.getARGB());
    // Pixel 1548 is logical x 774, left of a title that spans 784 to 1024, so no red shows there.
    EXPECT_NE (wide.getPixelAt (2048 - 500, 10).getARGB(), juce::Colours::red.getARGB());

    editor.setSize (800, 300);   // compact: bar at the top, no title
    editor.presetBarBackdrop = backdrop;
    editor.resized();
    const auto& compact = editor.getBackground().getImage();
    EXPECT_EQ (compact.getPixelAt (1140 - 10, 10).getARGB(), juce::Colours::blue.getARGB());
    // Pixels 670 to 839 are logical x 335 to 419 on the top row, where a title would sit; the
    // absence of red shows that compact draws none.
    for (int x = 1140 - 470; x < 1140 - 300; x += 7)
        EXPECT_NE (compact.getPixelAt (x, 10).getARGB(), juce::Colours::red.getARGB()) << x;

    // The version text: dark ink at the bottom-left of both.
    const auto inkBelow = [] (const juce::Image& image, int height) {
        // Counts pixels darker than half brightness in the bottom 14 logical rows, doubled to
        // pixels, across pixels 32 to 119, which are logical x 16 to 59.
        int ink = 0;
        for (int y = 2 * (height - 14); y < 2 * height; ++y)
            for (int x = 32; x < 120; ++x)
                ink += image.getPixelAt (x, y).getBrightness() < 0.5f ? 1 : 0;
        return ink;
    };
    EXPECT_GT (inkBelow (compact, 177), 20);
    editor.setSize (1024, 335);
    EXPECT_GT (inkBelow (editor.getBackground().getImage(), 335), 20);
}

TEST_F (EditorBase, PeaksReachTheMetersInDecibelsAndAreReset)
{
    TestEditor editor (*processor);
    struct PeakCase { float peak; float db; };
    // The cases follow 20·log10(peak) with a floor of -100 dB: 0.1 gives -20 and 1 gives 0, while
    // 0 lands on the floor rather than minus infinity.
    const PeakCase cases[] = { { 0.00001f, -100.0f }, { 0.0f, -100.0f }, { 1.0f, 0.0f }, { 0.1f, -20.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (TavlaEditor::peakToDecibels (c.peak), c.db) << c.peak;

    processor->peakLeft = 1.0f;
    processor->peakRight = 0.00001f;
    // One tick moves the peaks into the meters and zeroes them in the processor, so each peak is
    // shown once.
    editor.timerCallback();
    EXPECT_FLOAT_EQ (editor.getMeters().left.level, 0.0f);
    EXPECT_FLOAT_EQ (editor.getMeters().right.level, -100.0f);
    EXPECT_EQ (processor->peakLeft.load(), 0.0f);
    EXPECT_EQ (processor->peakRight.load(), 0.0f);
    editor.timerCallback();   // silence: the meter falls by 1 dB a tick
    EXPECT_FLOAT_EQ (editor.getMeters().left.level, -1.0f);
}

TEST_F (EditorBase, RefreshesControlsFromTheTimerAndChangeBroadcasts)
{
    TestEditor editor (*processor);
    // The checkboxes take their values from the parameters when the editor is built.
    const float first = parameter (1).getValue(), second = parameter (2).getValue();
    EXPECT_EQ (editor.firstSwitch.getValue(), first);   // set up from the parameters
    parameter (1).setValue (1.0f - first);
    // A parameter change alone does not reach the control; it waits for the next timer tick.
    EXPECT_EQ (editor.firstSwitch.getValue(), first);
    editor.timerCallback();
    EXPECT_EQ (editor.firstSwitch.getValue(), 1.0f - first);

    parameter (2).setValue (1.0f - second);   // on the hidden page of the compact layout too
    // Compact hides secondPage, but the change broadcast still refreshes its control.
    editor.setSize (800, 300);
    processor->sendSynchronousChangeMessage();
    EXPECT_EQ (editor.secondSwitch.getValue(), 1.0f - second);

    // The timer runs by itself once the message loop does.
    parameter (1).setValue (first);
    // Runs the message loop until the checkbox shows the value or the 1000 limit passes.
    EXPECT_TRUE (gui::pumpUntil ([&] { return editor.firstSwitch.getValue() == first; }, 1000));
}

TEST_F (EditorBase, ChangeBroadcastRefreshesThePresetController)
{
    // Without the factory banks the bank indices below would mean nothing, so the test stops here.
    ASSERT_TRUE (presetfixtures::copyFactoryBanksTo (appData.productFolder()));
    processor = std::make_unique<TovimbraAudioProcessor>();   // scans the banks now there
    TestEditor editor (*processor);
    auto* library = processor->getPresetLibrary();
    auto& view = editor.getPresetController()->getView();
    ASSERT_GT (library->banks().size(), 2);
    EXPECT_EQ (view.getCurrentBank(), library->currentPreset().bankIndex);
    // Preset 0 of bank 2 becomes the library's current preset; the view follows only after the
    // broadcast.
    ASSERT_TRUE (library->selectPreset (2, 0));
    processor->sendSynchronousChangeMessage();
    EXPECT_EQ (view.getCurrentBank(), 2);
}

TEST_F (EditorBase, ClicksBecomeHostGesturesWithTheValueTooltip)
{
    TestEditor editor (*processor);
    HostRecorder host;
    processor->addListener (&host);
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);

    // Pressing the probe opens a gesture on parameter 0, and the editor shows a value tooltip on
    // its content.
    mouse.press ({ 10, 10 }, &editor.probe);
    auto* tooltip = editor.getTooltip();
    ASSERT_NE (tooltip, nullptr);
    EXPECT_EQ (tooltip->getParentComponent(), &editor.getContent());
    EXPECT_TRUE (tooltip->fadingIn);
    mouse.drag ({ 75, 10 }, &editor.probe);
    // The drag to x 75 on the 100-wide probe gives 75 / 100 = 0.75.
    EXPECT_FLOAT_EQ (parameter (0).getValue(), 0.75f);
    EXPECT_EQ (tooltip->text, "75%");
    mouse.release ({ 75, 10 }, &editor.probe);
    EXPECT_FALSE (tooltip->fadingIn);

    // The press, the single drag and the release give exactly one event each.
    const std::vector<std::string> expected = { "begin 0", "value 0", "end 0" };
    EXPECT_EQ (host.events, expected);
    processor->removeListener (&host);
}

TEST_F (EditorBase, ClosingTheEditorMidDragEndsItsGesturesOnce)
{
    HostRecorder host;
    processor->addListener (&host);
    {
        TestEditor editor (*processor);
        // The editor is destroyed at the end of this block with its gesture still open, so the
        // base must close it.
        editor.probe.endOnRelease = false;   // the release never comes
        gui::TestWindow window (editor);
        gui::MouseDriver mouse (window);
        mouse.press ({ 10, 10 }, &editor.probe);
        mouse.drag ({ 30, 10 }, &editor.probe);
        EXPECT_EQ (editor.getOpenGestures (0), 1);
    }
    // Exactly one end, sent by the closing editor, matches the single begin.
    EXPECT_EQ (host.count ("begin 0"), 1);
    EXPECT_EQ (host.count ("end 0"), 1);
    processor->removeListener (&host);
}

TEST_F (EditorBase, AnEndWithoutItsBeginReachesNoHost)
{
    TestEditor editor (*processor);
    HostRecorder host;
    processor->addListener (&host);
    // An end with no begin, a begin for index 99 past the parameter list and a value for index -1
    // are all dropped.
    editor.gestureEnded (&editor.probe, 0);
    editor.gestureStarted (&editor.probe, 99);   // no such parameter
    editor.valueChanged (&editor.probe, -1, 0.5f);
    EXPECT_TRUE (host.events.empty());
    processor->removeListener (&host);
}

TEST_F (EditorBase, EnabledWithAlpha)
{
    juce::Component c;
    setEnabledWithAlpha (c, false);
    EXPECT_FALSE (c.isEnabled());
    // Disabling also dims the component to about 0.6 alpha.
    EXPECT_NEAR (c.getAlpha(), 0.6f, 0.01f);   // alpha is kept in a byte
    c.setAlpha (0.25f);
    setEnabledWithAlpha (c, false);   // already disabled: nothing changes
    EXPECT_NEAR (c.getAlpha(), 0.25f, 0.01f);
    // Enabling restores full opacity, whatever alpha it had.
    setEnabledWithAlpha (c, true);
    EXPECT_TRUE (c.isEnabled());
    EXPECT_FLOAT_EQ (c.getAlpha(), 1.0f);
}

TEST_F (EditorBase, WithoutTheArchiveItStillOpens)
{
    // The archive is removed before the editor looks for it.
    appData.productFolder().getChildFile ("appdata/Assets.tva").deleteFile();
    TestEditor editor (*processor);
    EXPECT_FALSE (editor.getArchive().isOpen());
    // The background keeps its wide size even without any artwork.
    EXPECT_EQ (editor.getBackground().getImage().getWidth(), 2048);
    gui::TestWindow window (editor);
    gui::MouseDriver mouse (window);
    const float before = parameter (1).getValue();
    mouse.click (gui::centreOf (editor.firstSwitch), &editor.firstSwitch);
    // A click toggles the checkbox, flipping parameter 1 from before to 1 - before.
    EXPECT_EQ (parameter (1).getValue(), 1.0f - before);
}

// The sanitizer build's leak and use-after-free checks watch this one: a
// closed editor must leave nothing behind that the processor still calls.
TEST_F (EditorBase, OpeningAndClosingAHundredTimes)
{
    for (int i = 0; i < 100; ++i)
    {
        TestEditor editor (*processor);
        gui::TestWindow window (editor);
        // Alternating 800 and 1024 builds and tears down the compact and wide layouts in turn.
        editor.setSize (i % 2 == 0 ? 800 : 1024, 335);
        gui::pumpMessages (1);
    }
    processor->sendSynchronousChangeMessage();
    processor->peakLeft = 0.5f;
    // Forty rounds of messages give any surviving timer a chance to fire and zero the peak.
    gui::pumpMessages (40);
    EXPECT_EQ (processor->peakLeft.load(), 0.5f);   // no editor's timer left to read it
}
}
