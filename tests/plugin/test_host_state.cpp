// The state block through the host: saved after a render with --state-out,
// restored into a new instance with --state-in.

#include "HostRun.h"
#include "HostTestFiles.h"
#include "TempAppDataRoot.h"
#include "processor/ParameterTable.h"

#include <gtest/gtest.h>

using namespace hosttest;

namespace
{
// Table defaults in index order, used as the base for state blocks built by hand.
std::vector<float> defaults()
{
    std::vector<float> values;
    for (const auto& row : tovimbra::parameterTable)
        values.push_back (row.defaultValue);
    return values;
}

// Names each instance after its format.
std::string testName (const testing::TestParamInfo<Format>& p)
{
    return formatName (p.param);
}

class HostStateTest : public testing::Test
{
protected:
    TempAppDataRoot root;

    juce::File file (const char* name) const { return root.getRoot().getChildFile (name); }

    // A MIDI file holding one controller (volume, 64) and one short note.
    juce::File someMidi() const
    {
        // Volume 64 at tick 0 so the saved parameter 0 reads 64 / 127; the note follows it.
        const auto midi = file ("some.mid");
        writeMidiFile (midi, { { 0, juce::MidiMessage::controllerEvent (1, 7, 64) },
                               { 10, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                               { 200, juce::MidiMessage::noteOff (1, 60) } });
        return midi;
    }

    juce::File emptyMidi() const
    {
        // No events, so a render with restored state leaves the parameters as loaded and the
        // written state can be compared byte for byte.
        const auto midi = file ("empty.mid");
        writeMidiFile (midi, {});
        return midi;
    }

    // Renders and returns the state written afterwards.
    juce::MemoryBlock render (Format format, const juce::File& midi, std::vector<std::string> extra = {})
    {
        // A fresh file per render, so a render that writes no state makes loadFileAsData fail
        // instead of reading an earlier one.
        const auto stateOut = root.getRoot().getNonexistentChildFile ("state", ".bin", false);
        std::vector<std::string> args { "render", pathOf (pluginFile (format)), "--midi", pathOf (midi),
                                        "--out", pathOf (file ("out.wav")), "--seconds", "0.05",
                                        "--state-out", pathOf (stateOut) };
        args.insert (args.end(), extra.begin(), extra.end());

        const auto result = runHost (args);
        // EXPECT rather than ASSERT because this helper returns a value; on failure the block
        // comes back empty and later comparisons fail too.
        EXPECT_EQ (result.exitStatus, 0) << result.describe();
        juce::MemoryBlock block;
        EXPECT_TRUE (stateOut.loadFileAsData (block));
        return block;
    }

    juce::File writeState (const char* name, const juce::MemoryBlock& block) const
    {
        const auto f = file (name);
        f.replaceWithData (block.getData(), block.getSize());
        return f;
    }

    // Factory banks on disk: LEADS holding INIT (the preset a fresh instance
    // names) and PADS holding Warm. Bare 124-byte blocks are valid presets.
    void writeFactoryPresets() const
    {
        // Presets go under the product folder inside the temporary root, so the plug-in finds them
        // there during the render.
        const auto factory = root.productFolder().getChildFile ("Factory Presets");
        const auto preset = makeState (defaults());
        for (auto path : { "01_LEADS/01_INIT.tovimbrapreset", "02_PADS/01_Warm.tovimbrapreset" })
        {
            const auto f = factory.getChildFile (path);
            // ASSERT inside a void helper only leaves the helper; the calling test carries on.
            ASSERT_TRUE (f.getParentDirectory().createDirectory());
            ASSERT_TRUE (f.replaceWithData (preset.getData(), preset.getSize()));
        }
    }
};

class HostState : public HostStateTest, public testing::WithParamInterface<Format> {};
} // namespace

TEST_P (HostState, SavedStateRestoresIntoANewInstance)
{
    const auto saved = render (GetParam(), someMidi(), { "--param", "5=0.25", "--param", "17=0.875", "--param", "28=0.125" });
    // 124 bytes means the block ends after the parameters, with no preset hash words.
    ASSERT_EQ (saved.getSize(), 124u);   // no preset on disk, so none is current

    const auto values = stateParameters (saved);
    // Parameter 0 comes from the volume controller in someMidi, not from --param.
    EXPECT_EQ (values[0], 64.0f / 127.0f);
    EXPECT_EQ (values[5], 0.25f);
    EXPECT_EQ (values[17], 0.875f);
    EXPECT_EQ (values[28], 0.125f);

    // A new instance with empty MIDI must write back exactly the bytes it was given.
    const auto restored = render (GetParam(), emptyMidi(), { "--state-in", pathOf (writeState ("saved.bin", saved)) });
    EXPECT_EQ (restored, saved);
}

TEST_P (HostState, ParametersGivenOnTheCommandLineOverrideTheRestoredState)
{
    auto values = defaults();
    values[0] = 0.25f;
    values[1] = 0.5f;
    const auto stateIn = writeState ("in.bin", makeState (values));

    // --param replaces parameter 0 from the state, while parameter 1 keeps its restored 0.5.
    const auto out = stateParameters (render (GetParam(), emptyMidi(), { "--state-in", pathOf (stateIn), "--param", "0=0.75" }));
    EXPECT_EQ (out[0], 0.75f);
    EXPECT_EQ (out[1], 0.5f);
}

TEST_P (HostState, ShortStateReachesThePluginAsIs)
{
    // 120 bytes: parameters 0..29 are set, 30 keeps its value and the delay
    // mix is silenced. The host must hand over exactly these bytes.
    auto values = defaults();
    for (int i = 0; i < 30; ++i)
        values[(size_t) i] = 0.5f;
    // Truncating to 30 values makes makeState produce a block shorter than a full one.
    values.resize (30);
    const auto stateIn = writeState ("short.bin", makeState (values));

    // Parameter 30 has no value in the short block, so --param sets it to 1 and the test can check
    // it separately.
    const auto out = stateParameters (render (GetParam(), emptyMidi(), { "--state-in", pathOf (stateIn), "--param", "30=1" }));
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ (out[(size_t) i], i == tovimbra::delayMix ? 0.0f : 0.5f) << "parameter " << i;
    EXPECT_EQ (out[30], 1.0f);
}

TEST_P (HostState, CurrentPresetHashesSurviveSaveAndRestore)
{
    writeFactoryPresets();
    // Expected hash words are computed with juce::String::hashCode on the bank and preset names.
    const int leads = juce::String ("LEADS").hashCode(), init = juce::String ("INIT").hashCode();
    const int pads = juce::String ("PADS").hashCode(), warm = juce::String ("Warm").hashCode();

    // A fresh instance names LEADS / INIT.
    const auto fresh = render (GetParam(), emptyMidi());
    // 132 bytes: the 124-byte parameter block, then the bank hash at offset 124 and the preset
    // hash at 128.
    ASSERT_EQ (fresh.getSize(), 132u);
    EXPECT_EQ (stateWord (fresh, 124), leads);
    EXPECT_EQ (stateWord (fresh, 128), init);

    // A saved state naming PADS / Warm brings that preset back as current.
    auto values = defaults();
    values[23] = 0.625f;
    // Passing two hashes appends them, so the block names PADS / Warm as the current preset.
    const auto saved = makeState (values, { pads, warm });
    const auto restored = render (GetParam(), emptyMidi(), { "--state-in", pathOf (writeState ("pads.bin", saved)) });
    EXPECT_EQ (restored, saved);

    // Hashes that name no preset leave none current: 124 bytes come back.
    const auto unknown = makeState (values, { pads, juce::String ("Gone").hashCode() });
    const auto dropped = render (GetParam(), emptyMidi(), { "--state-in", pathOf (writeState ("gone.bin", unknown)) });
    // An unknown preset name drops both hash words but keeps every parameter value.
    ASSERT_EQ (dropped.getSize(), 124u);
    EXPECT_EQ (stateParameters (dropped), values);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostState, testing::Values (Format::vst3, Format::vst2), testName);

// A state written by either format must restore unchanged into the other.
TEST_F (HostStateTest, StateMovesBetweenTheFormats)
{
    const auto fromVst3 = render (Format::vst3, someMidi(), { "--param", "9=0.5", "--param", "24=1" });
    const auto intoVst2 = render (Format::vst2, emptyMidi(), { "--state-in", pathOf (writeState ("a.bin", fromVst3)) });
    EXPECT_EQ (intoVst2, fromVst3);

    const auto fromVst2 = render (Format::vst2, someMidi(), { "--param", "11=0.5", "--param", "25=0" });
    const auto intoVst3 = render (Format::vst3, emptyMidi(), { "--state-in", pathOf (writeState ("b.bin", fromVst2)) });
    EXPECT_EQ (intoVst3, fromVst2);
}
