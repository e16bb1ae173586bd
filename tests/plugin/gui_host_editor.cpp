// The instrument's own editor in a real host window, for the VST3 bundle and
// the VST 2 library alike: scripts of X input through tovimbra-host ui, and
// what the host saw of them.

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

INSTANTIATE_TEST_SUITE_P (Formats, HostEditor, testing::Values (Format::vst3, Format::vst2),
                          [] (const testing::TestParamInfo<Format>& p) { return std::string (formatName (p.param)); });
} // namespace
