// What a host sees of the built plug-ins, read through tovimbra-host info.

#include "HostRun.h"
#include "TempAppDataRoot.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

#include <set>

using namespace hosttest;

namespace
{
juce::var info (Format format)
{
    const auto result = runHost ({ "info", pathOf (pluginFile (format)) });
    EXPECT_EQ (result.exitStatus, 0) << result.describe();
    EXPECT_EQ (result.err, "");
    auto parsed = juce::JSON::parse (juce::String (result.out));
    EXPECT_TRUE (parsed.isObject()) << result.out;
    return parsed;
}

std::string testName (const testing::TestParamInfo<Format>& p)
{
    return formatName (p.param);
}
} // namespace

class HostInfo : public testing::TestWithParam<Format>
{
protected:
    TempAppDataRoot root;
};

TEST_P (HostInfo, ShowsTheInstrumentsIdentity)
{
    const auto json = info (GetParam());

    EXPECT_EQ (json["format"].toString(), formatName (GetParam()));
    EXPECT_EQ (json["name"].toString(), "Tovimbra");
    EXPECT_EQ (json["manufacturer"].toString(), "Merlokind");
    EXPECT_TRUE ((bool) json["isInstrument"]);
    EXPECT_TRUE ((bool) json["acceptsMidi"]);
    EXPECT_FALSE ((bool) json["producesMidi"]);
    EXPECT_EQ ((int) json["numInputChannels"], 0);
    EXPECT_EQ ((int) json["numOutputChannels"], 2);
    EXPECT_EQ ((int) json["latencySamples"], 0);
    EXPECT_EQ ((double) json["tailSeconds"], 0.0);
}

TEST_P (HostInfo, ShowsTheParameterTableInIndexOrder)
{
    const auto json = info (GetParam());
    const auto* parameters = json["parameters"].getArray();
    ASSERT_NE (parameters, nullptr);
    ASSERT_GE (parameters->size(), tovimbra::parameterCount);

    for (int i = 0; i < tovimbra::parameterCount; ++i)
    {
        const auto& row = tovimbra::parameterTable[i];
        const auto& p = parameters->getReference (i);
        SCOPED_TRACE ("parameter " + std::to_string (i));

        EXPECT_EQ ((int) p["index"], i);
        EXPECT_EQ (p["name"].toString(), row.hostName);
        // A fresh instance stands at the defaults in every format.
        EXPECT_EQ ((float) (double) p["value"], row.defaultValue);
        // VST3 tells hosts the defaults; VST 2 has no field for them.
        if (GetParam() == Format::vst3)
            EXPECT_EQ ((float) (double) p["default"], row.defaultValue);
        else
            EXPECT_TRUE (p["default"].isVoid()) << p["default"].toString();
    }
}

// A host sees one stereo output pair, not two mono outputs, and no input.
TEST_P (HostInfo, ShowsOneStereoOutputBusAndNoInput)
{
    const auto json = info (GetParam());

    const auto* inputs = json["inputBuses"].getArray();
    ASSERT_NE (inputs, nullptr);
    EXPECT_TRUE (inputs->isEmpty()) << juce::JSON::toString (json["inputBuses"]);

    const auto* outputs = json["outputBuses"].getArray();
    ASSERT_NE (outputs, nullptr);
    ASSERT_EQ (outputs->size(), 1) << juce::JSON::toString (json["outputBuses"]);
    const auto& main = outputs->getReference (0);
    EXPECT_EQ (main["layout"].toString(), "Stereo");
    EXPECT_EQ ((int) main["channels"], 2);
    EXPECT_TRUE ((bool) main["enabled"]);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostInfo, testing::Values (Format::vst3, Format::vst2), testName);

TEST (HostInfoVst3, ComponentAndControllerClassIdsAndFactory)
{
    TempAppDataRoot root;
    const auto json = info (Format::vst3);

    EXPECT_EQ (json["version"].toString(), "1.2.1");
    // Derived for a plug-in that can replace its VST 2 version: VST / VSE,
    // the VST 2 ID R4ym and "tovimbra".
    EXPECT_EQ (json["vst3ClassId"].toString(), "5653545234796D746F76696D62726100");
    EXPECT_EQ (json["vst3ControllerClassId"].toString(), "5653455234796D746F76696D62726100");

    const auto factory = json["vst3Factory"];
    EXPECT_EQ (factory["vendor"].toString(), "Merlokind");
    EXPECT_EQ ((int) factory["flags"], 16);   // unicode

    const auto* classes = json["vst3Classes"].getArray();
    ASSERT_NE (classes, nullptr);
    ASSERT_EQ (classes->size(), 2);
    for (const auto& c : *classes)
    {
        EXPECT_EQ (c["name"].toString(), "Tovimbra");
        EXPECT_EQ (c["subCategories"].toString(), "Instrument|Synth");
        EXPECT_EQ (c["version"].toString(), "1.2.1");
    }
    EXPECT_EQ (classes->getReference (0)["category"].toString(), "Audio Module Class");
    EXPECT_EQ (classes->getReference (1)["category"].toString(), "Component Controller Class");

    // The one unnamed program sits in the wrapper's program list.
    const auto* lists = json["vst3ProgramLists"].getArray();
    ASSERT_NE (lists, nullptr);
    ASSERT_EQ (lists->size(), 1);
    EXPECT_EQ (lists->getReference (0)["name"].toString(), "Factory Presets");
    EXPECT_EQ ((int) lists->getReference (0)["programCount"], 1);
}

TEST (HostInfoVst3, ParametersAfterTheTableAreTheWrappersOwn)
{
    TempAppDataRoot root;
    const auto json = info (Format::vst3);
    const auto* parameters = json["parameters"].getArray();
    ASSERT_NE (parameters, nullptr);

    // The wrapper's bypass, then one hidden parameter per MIDI channel and
    // controller (0..127, channel pressure, pitch bend) through which VST3
    // hosts deliver controllers.
    std::set<juce::String> expected;
    for (int channel = 0; channel < 16; ++channel)
        for (int controller = 0; controller < 130; ++controller)
            expected.insert ("MIDI CC " + juce::String (channel) + "|" + juce::String (controller));

    ASSERT_EQ (parameters->size(), tovimbra::parameterCount + 1 + (int) expected.size());
    EXPECT_EQ (parameters->getReference (tovimbra::parameterCount)["name"].toString(), "Bypass");

    std::set<juce::String> seen;
    for (int i = tovimbra::parameterCount + 1; i < parameters->size(); ++i)
        seen.insert (parameters->getReference (i)["name"].toString());
    EXPECT_EQ (seen, expected);
}

TEST (HostInfoVst2, UniqueIdVersionAndOneProgram)
{
    TempAppDataRoot root;
    const auto json = info (Format::vst2);

    EXPECT_EQ (json["uid"].toString(), "0x5234796D");          // R4ym
    EXPECT_EQ (json["versionCode"].toString(), "0x00010201");  // 1.2.1
    EXPECT_EQ (json["version"].toString(), "1.2.1.0");         // as JUCE's VST 2 host spells it
    EXPECT_EQ ((int) json["numPrograms"], 1);
    EXPECT_EQ (json["parameters"].getArray()->size(), tovimbra::parameterCount);
}

// The numbers the VST 2 plug-in itself writes for its outputs, read with raw
// effGetOutputProperties and effGetSpeakerArrangement calls. The expected values
// are those of the public VST 2.4 interface, written out here so that headers
// which have them wrong fail this test whatever the host makes of them.
TEST (HostInfoVst2, OutputPinsAndSpeakerArrangementAreAStereoPair)
{
    constexpr int pinIsActive = 1, pinIsStereo = 2, pinUseSpeaker = 4;
    constexpr int arrangementEmpty = -1, arrangementStereo = 1;
    constexpr int speakerL = 1, speakerR = 2;

    TempAppDataRoot root;
    const auto json = info (Format::vst2);

    const auto* pins = json["vst2OutputPins"].getArray();
    ASSERT_NE (pins, nullptr);
    ASSERT_EQ (pins->size(), 2) << juce::JSON::toString (json["vst2OutputPins"]);

    // Both pins are active and placed by the stereo arrangement; "stereo"
    // marks the first pin of a pair only.
    const struct
    {
        const char* label;
        int flags;
    } expected[] = { { "Output L", pinIsActive | pinIsStereo | pinUseSpeaker },
                     { "Output R", pinIsActive | pinUseSpeaker } };

    for (int i = 0; i < 2; ++i)
    {
        const auto& pin = pins->getReference (i);
        SCOPED_TRACE ("output pin " + std::to_string (i));
        EXPECT_EQ ((int) pin["index"], i);
        EXPECT_EQ (pin["label"].toString(), expected[i].label);
        EXPECT_EQ ((int) pin["flags"], expected[i].flags);
        EXPECT_EQ ((int) pin["arrangementType"], arrangementStereo);
    }

    const auto arrangement = json["vst2SpeakerArrangement"];
    ASSERT_TRUE (arrangement.isObject()) << juce::JSON::toString (arrangement);
    EXPECT_EQ ((int) arrangement["output"]["type"], arrangementStereo);
    EXPECT_EQ ((int) arrangement["output"]["channels"], 2);
    EXPECT_EQ (juce::JSON::toString (arrangement["output"]["speakers"], true),
               juce::JSON::toString (juce::Array<juce::var> { speakerL, speakerR }, true));
    EXPECT_EQ ((int) arrangement["input"]["type"], arrangementEmpty);
    EXPECT_EQ ((int) arrangement["input"]["channels"], 0);
}
