// The instrument's own editor in a real host window, for the VST3 bundle and
// the VST 2 library alike: scripts of X input through tovimbra-host ui, and
// what the host saw of them.

#include "GuiTestRig.h"
#include "HostRun.h"
#include "TempAppDataRoot.h"
#include "tests/presets/FactoryBanks.h"

#include <gtest/gtest.h>
#include <map>
#include <juce_graphics/juce_graphics.h>

using namespace hosttest;

namespace
{
struct HostEvent
{
    std::string kind;
    int index;
    float value;
};

struct UiReport
{
    int width = 0, height = 0;
    std::vector<float> parameters;   // by index
    std::vector<HostEvent> events;

    // The events of one parameter, as "begin", "value", "end".
    std::vector<std::string> kindsOf (int index) const
    {
        std::vector<std::string> kinds;
        for (const auto& e : events)
            if (e.index == index)
                kinds.push_back (e.kind);
        return kinds;
    }

    // Every begin has its end, in order, for every parameter.
    bool gesturesBalanced() const
    {
        std::map<int, int> open;
        for (const auto& e : events)
        {
            if (e.kind == "begin" && ++open[e.index] > 1)
                return false;
            if (e.kind == "end" && --open[e.index] < 0)
                return false;
        }
        for (const auto& [index, n] : open)
            if (n != 0)
                return false;
        return true;
    }
};

class HostEditor : public testing::TestWithParam<Format>
{
protected:
    TempAppDataRoot root;

    void SetUp() override
    {
        // The artwork and the factory banks where the plug-in looks for them.
        const auto product = root.productFolder();
        product.getChildFile ("appdata").createDirectory();
        juce::File (TOVIMBRA_ASSET_ARCHIVE_PATH).copyFileTo (product.getChildFile ("appdata/Assets.tva"));
        ASSERT_TRUE (presetfixtures::copyFactoryBanksTo (product));
    }

    UiReport run (const std::string& script, std::vector<std::string> extra = {})
    {
        const auto file = root.getRoot().getChildFile ("script.txt");
        file.replaceWithText (script);
        std::vector<std::string> args { "ui", pathOf (pluginFile (GetParam())), "--script", pathOf (file) };
        args.insert (args.end(), extra.begin(), extra.end());
        const auto result = runHost (args, 600);
        EXPECT_EQ (result.exitStatus, 0) << result.describe();

        UiReport report;
        const auto json = juce::JSON::parse (juce::String (result.out));
        report.width = (int) json["width"];
        report.height = (int) json["height"];
        if (auto* parameters = json["parameters"].getArray())
            for (const auto& p : *parameters)
            {
                const int index = (int) p["index"];
                if (index >= (int) report.parameters.size())
                    report.parameters.resize ((size_t) index + 1, -1.0f);
                report.parameters[(size_t) index] = (float) p["value"];
            }
        if (auto* events = json["events"].getArray())
            for (const auto& e : *events)
                report.events.push_back ({ e["event"].toString().toStdString(), (int) e["index"], (float) e["value"] });
        return report;
    }

    juce::File shotFile (const char* name) const { return root.getRoot().getChildFile (name); }
};

TEST_P (HostEditor, OpensAtItsOwnSize)
{
    const auto report = run ("wait 100\n");
    EXPECT_EQ (report.width, 1024);
    EXPECT_EQ (report.height, 335);
    ASSERT_GE (report.parameters.size(), 31u);
    EXPECT_TRUE (report.events.empty());
}

TEST_P (HostEditor, DraggingTheOutputKnobUpIsOneGesture)
{
    // The output knob (64 pixels) sits at (922, 208); the volume starts at half.
    const auto report = run ("param 0 0.5\nwait 100\ndrag 954 240 954 180 12\nwait 100\n");
    EXPECT_GT (report.parameters[0], 0.55f);
    const auto kinds = report.kindsOf (0);
    ASSERT_GE (kinds.size(), 3u);
    EXPECT_EQ (kinds.front(), "begin");
    EXPECT_EQ (kinds.back(), "end");
    EXPECT_EQ (std::count (kinds.begin(), kinds.end(), "begin"), 1);
    EXPECT_EQ (std::count (kinds.begin(), kinds.end(), "end"), 1);
    EXPECT_TRUE (report.gesturesBalanced());
}

TEST_P (HostEditor, ACheckboxClickTogglesItsParameter)
{
    // The attack velocity switch: a 32-pixel box at (75, 166).
    const auto before = run ("wait 50\n").parameters[1];
    const auto report = run ("click 91 182\n");
    EXPECT_EQ (report.parameters[1], before >= 0.5f ? 0.0f : 1.0f);
    EXPECT_EQ (report.kindsOf (1), (std::vector<std::string> { "begin", "value", "end" }));
}

TEST_P (HostEditor, AQuickClickBesideTheOutputVelocitySwitchLeavesTheOutputKnob)
{
    // The volume velocity switch's 32-pixel square ends at x = 921, and the
    // output knob begins at 922: a click at 920, in the square's margin right
    // of its 14-pixel box (x 899 to 912), then one on the knob 4 pixels right
    // as quickly as a hand does (a click line takes about 120 ms), which X
    // delivers as a double-click.
    const auto report = run ("param 0 0.911\nparam 3 0\nwait 100\nclick 920 240\nclick 924 240\nwait 100\n");
    EXPECT_NEAR (report.parameters[0], 0.911f, 1e-6f);
    EXPECT_EQ (report.kindsOf (0), (std::vector<std::string> { "begin", "end" }));
    EXPECT_EQ (report.parameters[3], 1.0f);
    EXPECT_EQ (report.kindsOf (3), (std::vector<std::string> { "begin", "value", "end" }));
}

TEST_P (HostEditor, TheMultiplierAndTheNotePickerWriteTheirValues)
{
    // The multiplier's "2" (its third button, at (596, 96)) writes 0.5. The note
    // picker's button at (831, 67) opens its panel; "1/4" (choice 2) writes
    // 2/5; a press outside the panel closes it and reaches nothing beneath.
    const auto report = run ("click 596 96\nclick 831 67\nwait 100\nclick 917 72\nwait 100\nclick 440 120\nwait 100\n");
    EXPECT_FLOAT_EQ (report.parameters[18], 0.5f);
    EXPECT_EQ (report.kindsOf (18), (std::vector<std::string> { "begin", "value", "end" }));
    EXPECT_FLOAT_EQ (report.parameters[29], 0.4f);
    EXPECT_EQ (report.kindsOf (29), (std::vector<std::string> { "begin", "value", "end" }));
    for (const auto& e : report.events)
        EXPECT_TRUE (e.index == 18 || e.index == 29) << "the closing press reached parameter " << e.index;
}

TEST_P (HostEditor, TheNotePanelClosesWhenTheHostMakesTheEditorCompact)
{
    // The note picker's button at (831, 67) opens its panel; the host then
    // makes the editor 800 x 300, where the compact content lies at (115, 62)
    // and the panel's "1/16" would lie at (364, 190), over the carrier page.
    const auto report = run ("param 29 0.0\nclick 831 67\nwait 100\nresize 800 300\nclick 364 190\nwait 100\n");
    EXPECT_EQ (report.width, 800);
    EXPECT_FLOAT_EQ (report.parameters[29], 0.0f);
    EXPECT_TRUE (report.kindsOf (29).empty()) << "the press wrote the delay length";
    EXPECT_TRUE (report.gesturesBalanced());
}

TEST_P (HostEditor, PresetArrowsStepThroughTheFactoryPresets)
{
    const auto initial = run ("wait 50\n").parameters;
    const auto next = run ("click 1005 319\nwait 200\nshot " + pathOf (shotFile ("next.png")) + "\n");
    const auto back = run ("click 1005 319\nwait 200\nclick 755 319\nwait 200\nshot " + pathOf (shotFile ("back.png")) + "\n");
    EXPECT_NE (next.parameters, initial);        // "Square Lead" is another sound than "INIT"
    EXPECT_EQ (back.parameters, initial);
    for (const auto& e : next.events)            // a preset load is no gesture
        EXPECT_EQ (e.kind, "value") << e.index;

    // The bar's name changed with it.
    const auto a = juce::ImageFileFormat::loadFrom (shotFile ("next.png"));
    const auto b = juce::ImageFileFormat::loadFrom (shotFile ("back.png"));
    ASSERT_TRUE (a.isValid() && b.isValid());
    int differing = 0;
    for (int y = 308; y < 330; ++y)
        for (int x = 780; x < 990; ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 30);
}

TEST_P (HostEditor, TheBrowserLoadsAClickedPresetAndTheVeilClosesIt)
{
    const auto initial = run ("wait 50\n").parameters;
    // Open from the bar's name, click "Square Lead" (the second row of LEADS),
    // close with a press on the veil; the closed browser lets the knob be dragged.
    const auto report = run ("click 880 319\nwait 200\nclick 900 111\nwait 200\nclick 100 300\nwait 200\n"
                             "shot " + pathOf (shotFile ("closed.png")) + "\n");
    EXPECT_NE (report.parameters, initial);
    const auto closed = juce::ImageFileFormat::loadFrom (shotFile ("closed.png"));
    ASSERT_TRUE (closed.isValid());
    // Where the open browser's dark lists lay, the light editor shows again.
    EXPECT_GT (closed.getPixelAt (900, 200).getBrightness(), 0.6f);
}

TEST_P (HostEditor, HostAutomationMovesItsControl)
{
    run ("param 0 0.0\nwait 200\nshot " + pathOf (shotFile ("low.png")) + "\n");
    run ("param 0 1.0\nwait 200\nshot " + pathOf (shotFile ("high.png")) + "\n");
    const auto low = juce::ImageFileFormat::loadFrom (shotFile ("low.png"));
    const auto high = juce::ImageFileFormat::loadFrom (shotFile ("high.png"));
    ASSERT_TRUE (low.isValid() && high.isValid());
    int differing = 0;
    for (int y = 208; y < 272; ++y)
        for (int x = 922; x < 986; ++x)
            differing += low.getPixelAt (x, y) != high.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 40);   // the output knob's pointer turned
}

TEST_P (HostEditor, MadeSmallItShowsTheCompactLayoutAndItsTabsSwitchPages)
{
    // The plug-in paints in its own time after a resize: give it that (the
    // sanitizer build is slow).
    const auto report = run ("wait 500\nshot " + pathOf (shotFile ("carrier.png")) + "\nclick 256 78\nwait 300\nshot "
                                 + pathOf (shotFile ("modulator.png")) + "\n",
                             { "--width", "800", "--height", "300" });
    EXPECT_EQ (report.width, 800);
    EXPECT_EQ (report.height, 300);
    const auto carrier = juce::ImageFileFormat::loadFrom (shotFile ("carrier.png"));
    const auto modulator = juce::ImageFileFormat::loadFrom (shotFile ("modulator.png"));
    ASSERT_TRUE (carrier.isValid() && modulator.isValid());
    // The content (570 x 177) sits centred at (115, 62); outside it the editor's dark fill.
    EXPECT_LT (carrier.getPixelAt (50, 150).getBrightness(), 0.2f);
    EXPECT_GT (carrier.getPixelAt (400, 150).getBrightness(), 0.5f);
    // Another page shows after the tab click: the page area differs.
    int differing = 0;
    for (int y = 100; y < 230; y += 2)
        for (int x = 130; x < 560; x += 2)
            differing += carrier.getPixelAt (x, y) != modulator.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 500);
}

TEST_P (HostEditor, ClosingAndReopeningTwentyTimesLosesNothing)
{
    std::string script = "param 17 0.3\nclick 91 182\n";
    for (int i = 0; i < 20; ++i)
        script += "reopen\n";
    script += "drag 954 240 954 200 8\n";
    const auto report = run (script);
    EXPECT_FLOAT_EQ (report.parameters[17], 0.3f);
    EXPECT_EQ (report.width, 1024);
    EXPECT_TRUE (report.gesturesBalanced());
    EXPECT_EQ (std::count_if (report.events.begin(), report.events.end(),
                              [] (const HostEvent& e) { return e.kind == "begin" && e.index == 0; }), 1);
}

TEST_P (HostEditor, TheEditorIsWholeAgainOnceTheRealFileChooserCloses)
{
    GUI_SKIP_WHERE_THE_DESKTOP_HAS_A_FILE_CHOOSER();
    // With no desktop chooser installed, the plug-in's own chooser window
    // opens inside the click, 600 x 500 centred on the 1600 x 1200 test
    // screen: over the editor's lowest five rows from x 480 (the host window
    // sits at (20, 20)). In window coordinates its file-name box is at
    // (786, 766) and Cancel at (931, 805). A path typed into the box and
    // Return go to the folder; Return again confirms.
    const auto folder = root.getRoot().getChildFile ("mine");
    ASSERT_TRUE (folder.createDirectory());
    const auto typed = folder.getChildFile ("Host Pad").getFullPathName().toStdString();
    const auto shot = [this] (const char* name) { return "shot " + pathOf (shotFile (name)) + "\n"; };
    const auto choose = [] (const std::string& path) { return "click 786 766\ntype " + path + "\nkey Return\nkey Return\nwait 200\n"; };
    const std::string openBrowser = "click 880 319\nwait 200\n", exportButton = "click 968 37\nwait 200\n",
                      loadButton = "click 896 37\nwait 200\n";

    const auto report = run ("param 3 0.25\n" + openBrowser + shot ("before.png")
                             + exportButton + shot ("chooser.png") + choose (typed) + shot ("exported.png")
                             + "param 3 0.75\n" + loadButton + choose (typed + ".tovimbrapreset") + shot ("imported.png")
                             + loadButton + "click 931 805\nwait 200\n" + shot ("cancelled.png"));

    // The export wrote "Host Pad.tovimbrapreset" and the import read it back.
    const auto exported = folder.getChildFile ("Host Pad.tovimbrapreset");
    EXPECT_EQ (exported.getSize(), 140);
    EXPECT_FLOAT_EQ (report.parameters[3], 0.25f);

    // Where the chooser lay the editor shows again, as before the chooser
    // opened: the veil over the editor's foot (the preset bar's arrows, which
    // the import may disable, are left out).
    const auto before = juce::ImageFileFormat::loadFrom (shotFile ("before.png"));
    ASSERT_TRUE (before.isValid());
    const auto sameAsBefore = [&] (const char* name)
    {
        const auto image = juce::ImageFileFormat::loadFrom (shotFile (name));
        int same = 0;
        for (const int y : { 330, 332, 334 })
            for (const int x : { 500, 560, 620, 680, 800, 880, 960 })
            {
                const auto a = before.getPixelAt (x, y), b = image.getPixelAt (x, y);
                same += std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
                        && std::abs (a.getBlue() - b.getBlue()) <= 2 ? 1 : 0;
            }
        return same;
    };
    EXPECT_EQ (sameAsBefore ("chooser.png"), 0);   // the chooser was there
    for (const char* name : { "exported.png", "imported.png", "cancelled.png" })
        EXPECT_EQ (sameAsBefore (name), 21) << name;
}

TEST_P (HostEditor, ClosingTheEditorWithTheChooserOpenLeavesTheHostWhole)
{
    GUI_SKIP_WHERE_THE_DESKTOP_HAS_A_FILE_CHOOSER();
    // The host closes the editor (reopen) while the import chooser is open,
    // then while the export chooser asks whether to replace a file, and ends
    // the session with the import chooser open. The chooser window's file-name
    // box is at (786, 766) in window coordinates (see the test above); the
    // attack velocity switch at (91, 182) shows that the editor works again.
    const auto folder = root.getRoot().getChildFile ("mine");
    ASSERT_TRUE (folder.createDirectory());
    const auto old = folder.getChildFile ("Old.tovimbrapreset");
    ASSERT_TRUE (old.replaceWithText ("not a preset"));
    const std::string openBrowser = "click 880 319\nwait 200\n", loadButton = "click 896 37\nwait 300\n",
                      exportButton = "click 968 37\nwait 300\n", toggle = "click 91 182\nwait 100\n";

    const auto report = run (openBrowser + loadButton + "reopen\n" + toggle
                             + openBrowser + exportButton + "click 786 766\ntype " + pathOf (old)
                             + "\nkey Return\nkey Return\nwait 200\nreopen\n" + toggle
                             + openBrowser + loadButton);

    EXPECT_EQ (report.width, 1024);   // the whole JSON came, and the exit status was 0 (run)
    EXPECT_EQ (report.kindsOf (1), (std::vector<std::string> { "begin", "value", "end", "begin", "value", "end" }));
    std::vector<float> written;
    for (const auto& e : report.events)
    {
        EXPECT_EQ (e.index, 1) << "parameter " << e.index << " changed";   // nothing imported
        if (e.kind == "value")
            written.push_back (e.value);
    }
    ASSERT_EQ (written.size(), 2u);
    EXPECT_EQ (written[0], 1.0f - written[1]);   // the switch went and came back
    EXPECT_EQ (report.parameters[1], written[1]);
    EXPECT_EQ (old.loadFileAsString(), "not a preset");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostEditor, testing::Values (Format::vst3, Format::vst2),
                          [] (const testing::TestParamInfo<Format>& p) { return std::string (formatName (p.param)); });
} // namespace
