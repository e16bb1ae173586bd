// tovimbra-host ui: the editor in a real window on the test display, driven by
// a script of X input events. Its errors, and what it reports.

#include "GuiTestRig.h"
#include "HostRun.h"
#include "TempAppDataRoot.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

using namespace hosttest;

namespace
{
// One command line the host must reject. name becomes the test name through testName. Each
// argument passes through substitute before the run.
struct UiErrorCase
{
    const char* name;
    std::vector<std::string> args;
    const char* script;   // written to <script> when not null
};

// Placeholders that substitute swaps for real paths in each test. As strings they can be joined at
// static initialisation, as in work + "/shot.jpg".
const std::string vst3 = "<vst3>", vst2 = "<vst2>", script = "<script>", work = "<work>";

// Each case breaks one rule of the command line or of a single script line. In ErrorOnLaterLine
// the comment, the wait and the blank line must all be accepted so that the fourth line is what
// fails.
const UiErrorCase errorCases[] = {
    { "WidthWithoutHeight", { "ui", vst3, "--width", "800" }, nullptr },
    { "WidthZero", { "ui", vst3, "--width", "0", "--height", "300" }, nullptr },
    { "WidthNotANumber", { "ui", vst3, "--width", "wide", "--height", "300" }, nullptr },
    { "HeightTooLarge", { "ui", vst3, "--width", "800", "--height", "100000" }, nullptr },
    { "ShotNotPng", { "ui", vst3, "--shot", work + "/shot.jpg" }, nullptr },
    { "ShotInMissingFolder", { "ui", vst3, "--shot", work + "/no/shot.png" }, nullptr },
    { "MissingScript", { "ui", vst3, "--script", work + "/absent.txt" }, nullptr },
    { "RenderOptionForUi", { "ui", vst3, "--midi", work + "/a.mid" }, nullptr },
    { "OptionTwice", { "ui", vst3, "--script", script, "--script", script }, "wait 1\n" },
    { "UnknownAction", { "ui", vst2, "--script", script }, "jump 1 2\n" },
    { "ClickWithoutY", { "ui", vst3, "--script", script }, "click 10\n" },
    { "DragWithTooManyWords", { "ui", vst3, "--script", script }, "drag 1 2 3 4 5 6\n" },
    { "DragZeroSteps", { "ui", vst3, "--script", script }, "drag 1 2 3 4 0\n" },
    { "CoordinateNotANumber", { "ui", vst3, "--script", script }, "move 1x 2\n" },
    { "WheelWithoutSteps", { "ui", vst3, "--script", script }, "wheel 1 2\n" },
    { "HoldShift", { "ui", vst3, "--script", script }, "hold shift\n" },
    { "WaitTooLong", { "ui", vst3, "--script", script }, "wait 60001\n" },
    { "ParamAboveOne", { "ui", vst3, "--script", script }, "param 0 1.5\n" },
    { "ParamIndexBeyondPlugin", { "ui", vst2, "--script", script }, "param 31 0.5\n" },
    { "ResizeZero", { "ui", vst3, "--script", script }, "resize 0 300\n" },
    { "ReopenWithArgument", { "ui", vst3, "--script", script }, "reopen now\n" },
    { "ShotWithoutFile", { "ui", vst3, "--script", script }, "shot\n" },
    { "UnknownKey", { "ui", vst3, "--script", script }, "key NoSuchKeyName\n" },
    { "ErrorOnLaterLine", { "ui", vst2, "--script", script }, "# fine\nwait 1\n\nclick 1 2 3\n" },
};

// GoogleTest takes this as the instance name, so case names use letters only.
std::string testName (const testing::TestParamInfo<UiErrorCase>& p) { return p.param.name; }

class UiHostErrors : public testing::TestWithParam<UiErrorCase>
{
protected:
    TempAppDataRoot root;

    // Every placeholder is replaced wherever it occurs in the argument, so "<work>/no/shot.png"
    // becomes a path under the temporary root.
    std::string substitute (const std::string& arg) const
    {
        return juce::String (arg)
            .replace (vst3, vst3Bundle().getFullPathName())
            .replace (vst2, vst2Library().getFullPathName())
            .replace (script, root.getRoot().getChildFile ("script.txt").getFullPathName())
            .replace (work, root.getRoot().getFullPathName())
            .toStdString();
    }
};

// Each rejection must be a normal exit with status 2, not a crash. It must write exactly one
// standard-error line beginning with the program's prefix and nothing at all on standard output.
TEST_P (UiHostErrors, ExitWithStatusTwoAndOneLine)
{
    const auto& c = GetParam();
    // The script is written before runHost, because the host is handed its path in the arguments.
    if (c.script != nullptr)
        root.getRoot().getChildFile ("script.txt").replaceWithText (c.script);
    std::vector<std::string> args;
    for (const auto& a : c.args)
        args.push_back (substitute (a));

    // A run that times out leaves exitStatus at -1, so it fails the status check below.
    const auto result = runHost (args, 120);
    EXPECT_FALSE (result.signalled) << result.describe();
    EXPECT_EQ (result.exitStatus, 2) << result.describe();
    EXPECT_EQ (result.errorLines(), 1) << result.err;
    // rfind with position 0 can only match at the very start, so this is a starts-with test.
    EXPECT_EQ (result.err.rfind ("tovimbra-host: ", 0), 0u) << result.err;
    EXPECT_EQ (result.out, "");
}

INSTANTIATE_TEST_SUITE_P (Cases, UiHostErrors, testing::ValuesIn (errorCases), testName);

TEST (UiHostErrorsNames, ScriptErrorsNameTheirLine)
{
    TempAppDataRoot root;
    const auto file = root.getRoot().getChildFile ("script.txt");
    file.replaceWithText ("# fine\nwait 1\n\nclick 1 2 3\n");
    const auto result = runHost ({ "ui", pathOf (vst2Library()), "--script", pathOf (file) }, 120);
    EXPECT_NE (result.err.find ("script line 4"), std::string::npos) << result.err;
}

// What a host run reports, for both formats.
class UiHost : public testing::TestWithParam<Format>
{
protected:
    TempAppDataRoot root;

    // Extra options go after --script. A nonzero exit is recorded as a failure, but the result is
    // still returned so the caller can inspect it.
    HostResult runScript (const std::string& scriptText, std::vector<std::string> extra = {})
    {
        const auto file = root.getRoot().getChildFile ("script.txt");
        file.replaceWithText (scriptText);
        std::vector<std::string> args { "ui", pathOf (pluginFile (GetParam())), "--script", pathOf (file) };
        args.insert (args.end(), extra.begin(), extra.end());
        const auto result = runHost (args, 300);
        EXPECT_EQ (result.exitStatus, 0) << result.describe();
        return result;
    }

    juce::var run (const std::string& scriptText, std::vector<std::string> extra = {})
    {
        // Output that is not JSON parses to a void var, which the callers' isObject and array
        // checks then reject.
        return juce::JSON::parse (juce::String (runScript (scriptText, std::move (extra)).out));
    }

    // Searches by each entry's "index" field rather than by its position in the list. A missing
    // index adds a failure and returns -1, outside the 0 to 1 range of parameter values.
    static float parameterValue (const juce::var& report, int index)
    {
        for (const auto& p : *report["parameters"].getArray())
            if ((int) p["index"] == index)
                return (float) p["value"];
        ADD_FAILURE() << "no parameter " << index << " in the report";
        return -1.0f;
    }
};

TEST_P (UiHost, HostAutomationReachesThePluginWithoutGestures)
{
    // "param" lines act as host automation. The events that come back must all be "value", with no
    // begin or end from the editor.
    const auto report = run ("param 3 0.25\nparam 17 0.875\nwait 50\n");
    ASSERT_TRUE (report.isObject());
    EXPECT_EQ (report["format"].toString(), GetParam() == Format::vst3 ? "VST3" : "VST");
    EXPECT_GT ((int) report["width"], 0);
    EXPECT_GT ((int) report["height"], 0);
    // At least 31, because the VST3 also reports a bypass parameter.
    EXPECT_GE (report["parameters"].size(), 31);
    EXPECT_FLOAT_EQ (parameterValue (report, 3), 0.25f);
    EXPECT_FLOAT_EQ (parameterValue (report, 17), 0.875f);
    for (const auto& e : *report["events"].getArray())
        EXPECT_EQ (e["event"].toString(), "value") << "the host's own change came back as a gesture";
}

TEST_P (UiHost, ShotHoldsTheEditorWindowsPixels)
{
    const auto shot = root.getRoot().getChildFile ("editor.png");
    const auto report = run ("wait 50\n", { "--shot", pathOf (shot) });
    const auto image = juce::ImageFileFormat::loadFrom (shot);
    ASSERT_TRUE (image.isValid());
    // The shot must be exactly the size of the editor window that the report gives.
    EXPECT_EQ (image.getWidth(), (int) report["width"]);
    EXPECT_EQ (image.getHeight(), (int) report["height"]);
    // An editor draws something: not every pixel the same.
    const auto first = image.getPixelAt (0, 0);
    bool varied = false;
    // Samples every 7th pixel in each direction and stops at the first one that differs from the
    // corner.
    for (int y = 0; y < image.getHeight() && ! varied; y += 7)
        for (int x = 0; x < image.getWidth() && ! varied; x += 7)
            varied = image.getPixelAt (x, y) != first;
    EXPECT_TRUE (varied);
}

// A click on the editor while the file chooser of the browser's "Load..."
// button blocks it makes the plug-in beep, as JUCE does for a window that a
// modal one blocks, and on Linux its beep is a "\a" written to standard
// output: the JSON must stay alone there all the same. Escape closes the
// chooser before the editor goes.
TEST_P (UiHost, AClickOnAWindowBlockedByTheChooserLeavesTheJsonAloneOnStandardOutput)
{
    GUI_SKIP_WHERE_THE_DESKTOP_HAS_A_FILE_CHOOSER();
    // Opens the browser from the bar's name, presses Load..., clicks the blocked editor, then
    // presses Escape to close the chooser.
    const auto result = runScript ("click 880 319\nwait 200\nclick 896 37\nwait 500\n"
                                   "click 100 100\nwait 100\nkey Escape\nwait 200\n");
    // The click did land on a blocked window: the beep went to standard error.
    EXPECT_NE (result.err.find ('\a'), std::string::npos) << result.describe();

    // The JSON must be both the first and the last thing written: a leading '{' and a trailing
    // "}\n" leave no room for a stray '\a' on either side.
    ASSERT_FALSE (result.out.empty());
    EXPECT_EQ (result.out.front(), '{') << result.describe();
    EXPECT_EQ (result.out.substr (result.out.size() - 2), "}\n") << result.describe();
    juce::var report;
    EXPECT_TRUE (juce::JSON::parse (juce::String (result.out), report).wasOk());
    EXPECT_TRUE (report.isObject());
    EXPECT_EQ (report["format"].toString().toStdString(), formatName (GetParam()));
}

// Instances are named by formatName, so each test name carries its format.
INSTANTIATE_TEST_SUITE_P (Formats, UiHost, testing::Values (Format::vst3, Format::vst2),
                          [] (const testing::TestParamInfo<Format>& p) { return std::string (formatName (p.param)); });
// Both formats report the parameters a host automates by one rule, each
// parameter's own word: the instrument's 31 in table order, with their host
// names, and in the VST3 also the wrapper's bypass, but none of its hidden
// MIDI controller parameters.
TEST (UiHostParameters, BothFormatsReportTheSame31AutomatableParameters)
{
    // Entry i is the host name expected for parameter index i, for 0 to 30.
    const char* const hostNames[] = {
        "Volume", "ADSR Attack Vel Mod", "LPF Vel Mod", "Volume Vel Mod", "Feedback Vel Mod", "ADSR Attack",
        "ADSR Decay", "ADSR Sustain", "ADSR Release", "Carrier Morph", "Carrier PWM", "Modulator Morph",
        "Modulator PWM", "Mod Attack", "Mod Decay", "Mod Sustain", "Mod Release", "Mod Feedback", "Mod Freq Mult",
        "Wobble Speed", "Wobble Depth", "LPF Freq", "LPF Reso", "Chorus", "Delay BPM", "Delay Feedback",
        "Delay LPF", "Delay HPF", "Delay Mix", "Delay Length", "Delay Sync",
    };
    std::vector<std::string> expected;
    // Each entry joins index and name, as in "0 Volume", so one comparison checks both the
    // position and the name.
    for (int i = 0; i < 31; ++i)
        expected.push_back (std::to_string (i) + " " + hostNames[i]);

    TempAppDataRoot root;
    const auto scriptFile = root.getRoot().getChildFile ("script.txt");
    scriptFile.replaceWithText ("wait 1\n");
    // Both formats run in one test, so the same expected list is applied to each; SCOPED_TRACE
    // marks which format a failure came from.
    for (const auto format : { Format::vst2, Format::vst3 })
    {
        SCOPED_TRACE (formatName (format));
        const auto result = runHost ({ "ui", pathOf (pluginFile (format)), "--script", pathOf (scriptFile) }, 300);
        ASSERT_EQ (result.exitStatus, 0) << result.describe();
        const auto report = juce::JSON::parse (juce::String (result.out));
        // This assertion guards the dereference of the parameters array in the loop below.
        ASSERT_NE (report["parameters"].getArray(), nullptr);

        std::vector<std::string> reported;
        for (const auto& p : *report["parameters"].getArray())
            reported.push_back (std::to_string ((int) p["index"]) + " " + p["name"].toString().toStdString());
        auto wanted = expected;
        // The VST3 list must end with the bypass at index 31 and nothing after it; the VST 2 list
        // must hold exactly 31 entries.
        if (format == Format::vst3)
            wanted.push_back ("31 Bypass");
        // Vector equality checks the count, the order and every name at once.
        EXPECT_EQ (reported, wanted);
    }
}
} // namespace
