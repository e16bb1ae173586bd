// MIDI controllers set parameters through the host: a MIDI file with
// controllers is rendered and the state written afterwards is read back.

#include "HostRun.h"
#include "HostTestFiles.h"
#include "TempAppDataRoot.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

using namespace hosttest;

namespace
{
// One control change message as the test writes it to the MIDI file; channel uses the 1-based
// numbering that juce::MidiMessage::controllerEvent takes.
struct Controller
{
    int channel;   // 1..16
    int number;
    int value;
};

// Indices not listed in expected must read back their table default, so an empty expected list
// asserts that no parameter moved at all.
struct ControllerCase
{
    const char* name;
    std::vector<Controller> controllers;   // sent in this order
    std::vector<std::pair<int, float>> expected;   // parameters that move; the rest keep their defaults
};

// Controller 7 comes first at full value; then parameter i (from 1) is driven by controller 18 + i
// with value (i * 37) % 128, which spreads the values over the range, e.g. i = 4 sends controller
// 22 with 148 % 128 = 20.
std::vector<Controller> everyMappedController()
{
    std::vector<Controller> list { { 1, 7, 127 } };
    for (int i = 1; i < tovimbra::parameterCount; ++i)
        list.push_back ({ 1, 18 + i, (i * 37) % 128 });
    return list;
}

// Must stay in step with everyMappedController: parameter 0 expects 127 / 127 = 1.0, and parameter
// i expects its sent value over 127, e.g. i = 4 expects 20 / 127.
std::vector<std::pair<int, float>> everyMappedParameter()
{
    std::vector<std::pair<int, float>> list { { 0, 1.0f } };
    for (int i = 1; i < tovimbra::parameterCount; ++i)
        list.push_back ({ i, (float) ((i * 37) % 128) / 127.0f });
    return list;
}

// AnyChannel sends on channels 16 and 9 and still moves parameters 1 and 30, so the channel does
// not select the parameter; LastValueWins relies on the tick order the test gives the messages.
const ControllerCase cases[] = {
    { "EveryMappedController", everyMappedController(), everyMappedParameter() },
    { "SustainAndModWheelSetNone", { { 1, 64, 127 }, { 1, 1, 100 }, { 1, 64, 0 }, { 1, 1, 3 } }, {} },
    { "UnmappedControllersSetNone", { { 1, 0, 90 }, { 1, 6, 90 }, { 1, 8, 90 }, { 1, 18, 90 }, { 1, 49, 90 }, { 1, 127, 90 } }, {} },
    { "AnyChannel", { { 16, 19, 64 }, { 9, 48, 127 } }, { { 1, 64.0f / 127.0f }, { 30, 1.0f } } },
    { "LastValueWins", { { 1, 7, 10 }, { 1, 7, 90 } }, { { 0, 90.0f / 127.0f } } },
    { "ZeroReachesZero", { { 1, 19, 0 }, { 1, 21, 0 } }, { { 1, 0.0f }, { 3, 0.0f } } },
};

// One test instance: a plug-in format paired with a controller case.
struct ControllerParam
{
    Format format;
    ControllerCase controllerCase;
};

// gtest calls this to print the parameter in failure messages instead of dumping its bytes.
void PrintTo (const ControllerParam& p, std::ostream* os)
{
    *os << formatName (p.format) << " " << p.controllerCase.name;
}

// Joins format and case name with an underscore; gtest needs these names unique and made of
// letters, digits and underscores, so case names keep to those.
std::string testName (const testing::TestParamInfo<ControllerParam>& p)
{
    return std::string (formatName (p.param.format)) + "_" + p.param.controllerCase.name;
}

std::vector<ControllerParam> allParams()
{
    std::vector<ControllerParam> all;
    // Every case runs in both formats, the VST3 ones first.
    for (auto format : { Format::vst3, Format::vst2 })
        for (const auto& c : cases)
            all.push_back ({ format, c });
    return all;
}
} // namespace

class HostControllers : public testing::TestWithParam<ControllerParam>
{
protected:
    TempAppDataRoot root;
};

TEST_P (HostControllers, SetTheirParametersAndNoOthers)
{
    const auto& param = GetParam();
    const auto midi = root.getRoot().getChildFile ("controllers.mid");
    const auto wav = root.getRoot().getChildFile ("out.wav");
    const auto state = root.getRoot().getChildFile ("state.bin");

    std::vector<MidiEvent> events;
    // Ticks start at 4 and step by 4, so the events keep the case's order in the file, which
    // LastValueWins depends on.
    int tick = 4;
    for (const auto& c : param.controllerCase.controllers)
    {
        events.push_back ({ tick, juce::MidiMessage::controllerEvent (c.channel, c.number, c.value) });
        tick += 4;
    }
    writeMidiFile (midi, events);

    // Only the state written after the render is checked, so a 0.05 second render is enough.
    const auto result = runHost ({ "render", pathOf (pluginFile (param.format)),
                                   "--midi", pathOf (midi),
                                   "--out", pathOf (wav),
                                   "--seconds", "0.05",
                                   "--state-out", pathOf (state) });
    ASSERT_EQ (result.exitStatus, 0) << result.describe();

    juce::MemoryBlock block;
    ASSERT_TRUE (state.loadFileAsData (block));
    // The state must be at least 124 bytes before stateParameters reads it.
    ASSERT_GE (block.getSize(), 124u);
    const auto values = stateParameters (block);
    ASSERT_EQ (values.size(), (size_t) tovimbra::parameterCount);

    std::vector<float> expected;
    // Expectations start from every default and only the case's entries replace them, so a stray
    // parameter change fails at its own index.
    for (const auto& row : tovimbra::parameterTable)
        expected.push_back (row.defaultValue);
    for (const auto& [index, value] : param.controllerCase.expected)
        expected[(size_t) index] = value;

    for (int i = 0; i < tovimbra::parameterCount; ++i)
        EXPECT_EQ (values[(size_t) i], expected[(size_t) i]) << "parameter " << i;
}

INSTANTIATE_TEST_SUITE_P (Cases, HostControllers, testing::ValuesIn (allParams()), testName);
