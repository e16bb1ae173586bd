// Bad requests end tovimbra-host with exit status 2 and one line on standard
// error, never with a crash.

#include "HostRun.h"
#include "HostTestFiles.h"
#include "TempAppDataRoot.h"

#include <gtest/gtest.h>

using namespace hosttest;

namespace
{
// Placeholders in the argument tables, replaced by real paths.
const std::string vst3 = "<vst3>", vst2 = "<vst2>", midi = "<midi>", wav = "<wav>", work = "<work>";

// args still hold the placeholder strings; substitute turns them into real paths before the run.
struct ErrorCase
{
    const char* name;
    std::vector<std::string> args;
};

// OptionTwice fails rather than letting the last value win. The Rate, Block and Seconds pairs
// probe just past each accepted range. The VST3 list holds more parameters than the table (the
// wrapper's bypass and its controller parameters), so its out-of-range index lies far above the
// VST 2 one.
const ErrorCase cases[] = {
    { "NoArguments", {} },
    { "UnknownCommand", { "play", vst3 } },
    { "InfoWithoutPlugin", { "info" } },
    { "InfoWithExtraArgument", { "info", vst3, "more" } },
    { "MissingPlugin", { "info", work + "/absent.vst3" } },
    { "TextFileNamedSo", { "info", work + "/text.so" } },
    { "LibraryThatIsNoPlugin", { "info", work + "/library.so" } },
    { "EmptyBundle", { "info", work + "/Empty.vst3" } },
    { "FolderThatIsNoBundle", { "info", work } },
    { "MidiFileAsPlugin", { "info", midi } },
    { "RenderWithoutMidi", { "render", vst2, "--out", wav } },
    { "RenderWithoutOut", { "render", vst2, "--midi", midi } },
    { "OptionWithoutValue", { "render", vst2, "--midi", midi, "--out", wav, "--rate" } },
    { "UnknownOption", { "render", vst2, "--midi", midi, "--out", wav, "--gain", "2" } },
    { "OptionTwice", { "render", vst2, "--midi", midi, "--out", wav, "--rate", "48000", "--rate", "44100" } },
    { "RateNotANumber", { "render", vst2, "--midi", midi, "--out", wav, "--rate", "fast" } },
    { "RateTooLow", { "render", vst2, "--midi", midi, "--out", wav, "--rate", "7999" } },
    { "RateTooHigh", { "render", vst2, "--midi", midi, "--out", wav, "--rate", "384001" } },
    { "RateNotWhole", { "render", vst2, "--midi", midi, "--out", wav, "--rate", "44100.5" } },
    { "BlockZero", { "render", vst2, "--midi", midi, "--out", wav, "--block", "0" } },
    { "BlockTooLarge", { "render", vst2, "--midi", midi, "--out", wav, "--block", "8193" } },
    { "SecondsNegative", { "render", vst2, "--midi", midi, "--out", wav, "--seconds", "-1" } },
    { "SecondsTooLong", { "render", vst2, "--midi", midi, "--out", wav, "--seconds", "601" } },
    { "SecondsNotFinite", { "render", vst2, "--midi", midi, "--out", wav, "--seconds", "nan" } },
    { "BpmZero", { "render", vst2, "--midi", midi, "--out", wav, "--bpm", "0" } },
    { "ParamWithoutEquals", { "render", vst2, "--midi", midi, "--out", wav, "--param", "3" } },
    { "ParamValueAboveOne", { "render", vst2, "--midi", midi, "--out", wav, "--param", "0=1.5" } },
    { "ParamNegativeIndex", { "render", vst2, "--midi", midi, "--out", wav, "--param", "-1=0.5" } },
    { "ParamIndexBeyondVst2", { "render", vst2, "--midi", midi, "--out", wav, "--param", "31=0.5" } },
    { "ParamIndexBeyondVst3", { "render", vst3, "--midi", midi, "--out", wav, "--param", "2112=0.5" } },
    { "MissingMidi", { "render", vst2, "--midi", work + "/absent.mid", "--out", wav } },
    { "MidiThatIsText", { "render", vst2, "--midi", work + "/text.so", "--out", wav } },
    { "OutInMissingFolder", { "render", vst2, "--midi", midi, "--out", work + "/no/such/folder/out.wav" } },
    { "OutIsAFolder", { "render", vst2, "--midi", midi, "--out", work } },
    { "MissingStateIn", { "render", vst3, "--midi", midi, "--out", wav, "--state-in", work + "/absent.bin" } },
    { "EmptyStateIn", { "render", vst3, "--midi", midi, "--out", wav, "--state-in", work + "/empty.bin" } },
    { "StateInEndingInWrapperMarker", { "render", vst3, "--midi", midi, "--out", wav, "--state-in", work + "/marker.bin" } },
    { "StateOutInMissingFolder", { "render", vst3, "--midi", midi, "--out", wav, "--state-out", work + "/no/state.bin" } },
};

// Prints only the case name in gtest messages.
void PrintTo (const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

// The case name becomes the test name directly, so names in cases must be unique and
// identifier-safe.
std::string testName (const testing::TestParamInfo<ErrorCase>& p)
{
    return p.param.name;
}
} // namespace

class HostErrors : public testing::TestWithParam<ErrorCase>
{
protected:
    TempAppDataRoot root;

    // Builds the files that the <work> placeholder reaches, so each case fails for the reason its
    // name gives and not for a missing input.
    void SetUp() override
    {
        const auto folder = root.getRoot();
        folder.getChildFile ("text.so").replaceWithText ("this is not a plug-in\n");
        folder.getChildFile ("empty.bin").create();
        // A state file that ends with the text JUCEPrivateData and has nothing after it, used by
        // StateInEndingInWrapperMarker.
        folder.getChildFile ("marker.bin").replaceWithText (juce::String::repeatedString ("\x7f", 20) + "JUCEPrivateData");
        // A folder with a .vst3 name but no content, for EmptyBundle.
        folder.getChildFile ("Empty.vst3").createDirectory();
        // A valid one-note MIDI file, so the render cases fail on their options and not on the
        // MIDI input.
        writeMidiFile (folder.getChildFile ("ok.mid"), { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) } });

        // A real shared library that exports no VST 2 entry point.
        const juce::File zlib ("/lib/x86_64-linux-gnu/libz.so.1");
        // Copied only when that system file exists; otherwise the test below skips
        // LibraryThatIsNoPlugin instead of failing it.
        if (zlib.existsAsFile())
            zlib.copyFileTo (folder.getChildFile ("library.so"));
    }

    // Replaces placeholders anywhere inside an argument, so work + "/absent.vst3" becomes a path
    // in the temporary folder.
    std::string substitute (const std::string& arg) const
    {
        const auto folder = pathOf (root.getRoot());
        auto replaced = juce::String (arg)
                            .replace (vst3, vst3Bundle().getFullPathName())
                            .replace (vst2, vst2Library().getFullPathName())
                            .replace (midi, folder + "/ok.mid")
                            .replace (wav, folder + "/out.wav")
                            .replace (work, folder);
        return replaced.toStdString();
    }
};

TEST_P (HostErrors, ExitWithStatusTwoAndOneLine)
{
    const auto& errorCase = GetParam();
    // Without the copied library that case would instead test a missing file, which MissingPlugin
    // already covers.
    if (juce::String (errorCase.name) == "LibraryThatIsNoPlugin" && ! root.getRoot().getChildFile ("library.so").existsAsFile())
        GTEST_SKIP() << "no system library to stand in for a non-plug-in";

    std::vector<std::string> args;
    for (const auto& a : errorCase.args)
        args.push_back (substitute (a));

    // The second argument to runHost bounds the run; the result reports a hang through timedOut
    // rather than exitStatus.
    const auto result = runHost (args, 120);

    // signalled catches a crash, which would otherwise show up only as a wrong exit status.
    EXPECT_FALSE (result.signalled) << result.describe();
    EXPECT_FALSE (result.timedOut);
    EXPECT_EQ (result.exitStatus, 2) << result.describe();
    EXPECT_EQ (result.errorLines(), 1) << result.err;
    // rfind from position 0 returns 0 only when the error line starts with the prefix.
    EXPECT_EQ (result.err.rfind ("tovimbra-host: ", 0), 0u) << result.err;
    EXPECT_EQ (result.out, "");
}

INSTANTIATE_TEST_SUITE_P (Cases, HostErrors, testing::ValuesIn (cases), testName);

// --help is the one request without a plug-in that must succeed, print to standard output and
// leave standard error empty.
TEST (HostHelp, PrintsUsageAndSucceeds)
{
    const auto result = runHost ({ "--help" });
    EXPECT_EQ (result.exitStatus, 0);
    EXPECT_NE (result.out.find ("tovimbra-host render PLUGIN"), std::string::npos);
    EXPECT_EQ (result.err, "");
}

// Index 99 is only rejected once the plug-in is loaded, and even that late failure must not create
// the state file.
TEST (HostErrorsAfterLoading, FailedRenderLeavesNoStateFile)
{
    TempAppDataRoot root;
    const auto folder = root.getRoot();
    writeMidiFile (folder.getChildFile ("ok.mid"), {});
    const auto state = folder.getChildFile ("state.bin");

    const auto result = runHost ({ "render", pathOf (vst2Library()),
                                   "--midi", pathOf (folder.getChildFile ("ok.mid")),
                                   "--out", pathOf (folder.getChildFile ("out.wav")),
                                   "--param", "99=0.5",
                                   "--state-out", pathOf (state) });
    EXPECT_EQ (result.exitStatus, 2);
    EXPECT_FALSE (state.exists());
}
