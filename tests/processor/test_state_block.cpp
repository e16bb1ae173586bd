// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetLibrary.h"
#include "processor/ParameterTable.h"
#include "processor/StateBlock.h"
#include "processor/TovimbraAudioProcessor.h"

#include "RepeatingThread.h"
#include "TempAppDataRoot.h"
#include "tests/presets/FactoryBanks.h"
#include "tests/presets/PresetFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace presetfixtures;

namespace
{

// Expected 32-bit name hashes for those bank and preset names; the hash test checks both, and
// host-state blocks carry them at offsets 124 and 128.
constexpr int leadsHash = 72307831;   // "LEADS"
constexpr int initHash = 2252048;     // "INIT"

// Reads the four bytes at offset as a little-endian signed 32-bit word; the caller must keep
// offset + 4 within the block.
int32_t wordAt (const juce::MemoryBlock& block, size_t offset)
{
    return (int32_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset);
}

// Appends rather than overwrites, because the stream is opened on the existing block with append
// set; writeInt writes little-endian, matching wordAt.
void appendInt (juce::MemoryBlock& block, int32_t value)
{
    juce::MemoryOutputStream out (block, true);
    out.writeInt (value);
}

// A processor built in a temporary product folder holding two small factory
// banks (LEADS with INIT and Lead 2, PADS with Pad) unless asked for none.
class StateFixture : public ::testing::Test
{
protected:
    // Declared before processor, so the temporary folder exists before the processor is built and
    // is removed only after it is destroyed.
    TempAppDataRoot appData;
    std::unique_ptr<TovimbraAudioProcessor> processor;

    // Preset files are written before the processor is constructed, so its library finds them when
    // it first scans; files added later need a rescan, as the threading test does.
    void build (bool withBanks = true)
    {
        if (withBanks)
        {
            factoryPreset (appData.productFolder(), "01_LEADS", "01_INIT", defaults());
            factoryPreset (appData.productFolder(), "01_LEADS", "02_Lead 2", distinctValues (0.05f));
            factoryPreset (appData.productFolder(), "02_PADS", "01_Pad", distinctValues (0.1f));
        }
        processor = std::make_unique<TovimbraAudioProcessor>();
    }

    PresetLibrary& library() { return *processor->getPresetLibrary(); }

    // Collects each parameter's normalised value in index order, for whole-array comparison
    // against the fixture values.
    Values values() const
    {
        Values v {};
        for (int i = 0; i < tovimbra::parameterCount; ++i)
            v[(size_t) i] = processor->getParameters()[i]->getValue();
        return v;
    }

    void setValues (const Values& v)
    {
        for (int i = 0; i < tovimbra::parameterCount; ++i)
            processor->getParameters()[i]->setValue (v[(size_t) i]);
    }

    // The host's view of the state: 124 bytes of values, plus 8 bytes of bank and preset hashes
    // when a current preset is valid.
    juce::MemoryBlock hostState()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block;
    }
};

// Counts what a parameter's listeners hear.
struct HeardValues : juce::AudioProcessorParameter::Listener
{
    // Every notified value, in arrival order, so a test can check that no out-of-range value was
    // ever sent.
    juce::Array<float> values;
    void parameterValueChanged (int, float v) override { values.add (v); }
    void parameterGestureChanged (int, bool) override {}
};

} // namespace

// Each code point is folded in as h = h * 31 + c from h = 0, so "" gives 0 and "abc" gives (97 *
// 31 + 98) * 31 + 99 = 96354.
TEST (StateBlockHash, IsTheThirtyOneFoldHashOfTheCodePoints)
{
    struct Case { const char* text; int32_t expected; };
    const Case cases[] = {
        { "", 0 },
        { "abc", 96354 },
        { "LEADS", leadsHash },
        { "INIT", initHash },
        // Wraps modulo 2^32 and reads as signed; non-ASCII counts by code point.
        { "Factory Presets", -1731269602 },
        { "Gl\xc3\xb6" "ckchen", 1983435783 },
    };
    // StateBlock::nameHash must agree with juce::String::hashCode, since later tests build
    // expected hashes with hashCode and compare them with words the processor wrote.
    for (const auto& c : cases)
        EXPECT_EQ (StateBlock::nameHash (juce::String::fromUTF8 (c.text)), c.expected) << c.text;
}

// With no banks there is no current preset, so the block is the parameter values alone: 124 bytes,
// or 31 four-byte floats.
TEST_F (StateFixture, HostStateWithoutACurrentPresetIs124Bytes)
{
    build (false);
    const auto state = hostState();
    ASSERT_EQ (state.getSize(), 124u);
    EXPECT_EQ (readValues (state), defaults());
}

// A valid current preset adds its bank hash at offset 124 and its preset hash at 128, giving 124 +
// 8 = 132 bytes.
TEST_F (StateFixture, HostStateNamesTheCurrentBankAndPreset)
{
    build();
    ASSERT_EQ (where (library().currentPreset()), "0:0:INIT");

    auto state = hostState();
    ASSERT_EQ (state.getSize(), 132u);
    EXPECT_EQ (readValues (state), defaults());
    EXPECT_EQ (wordAt (state, 124), leadsHash);
    EXPECT_EQ (wordAt (state, 128), initHash);

    ASSERT_TRUE (library().selectPreset (1, 0));
    state = hostState();
    EXPECT_EQ (wordAt (state, 124), juce::String ("PADS").hashCode());
    EXPECT_EQ (wordAt (state, 128), juce::String ("Pad").hashCode());

    // A preset's block never names a preset.
    juce::MemoryBlock forPreset;
    // With forPreset true the block stays at 124 bytes even though a valid preset is current.
    processor->getState (forPreset, true);
    EXPECT_EQ (forPreset.getSize(), 124u);

    // Once the current preset is marked invalid, the host block drops both hashes and falls back
    // to 124 bytes.
    library().markCurrentPresetInvalid();
    EXPECT_EQ (hostState().getSize(), 124u);
}

// getState appends to the block it is given: 3 existing bytes plus 132 gives 135, and the first
// three bytes are left as they were.
TEST_F (StateFixture, HostStateAppendsToWhatTheBlockHolds)
{
    build();
    juce::MemoryBlock block ("abc", 3);
    processor->getState (block, false);
    ASSERT_EQ (block.getSize(), 135u);
    EXPECT_EQ (std::memcmp (block.getData(), "abc", 3), 0);
}

// Each case gives a block length, the last parameter index that receives data, and the expected
// values for parameter 30 and the delay mix.
TEST_F (StateFixture, ShortBlocksKeepWhatTheyLackAndSilenceTheDelayMix)
{
    struct Case { size_t size; int lastStored; float parameter30; float delayMix; };
    const auto stored = distinctValues (0.02f);
    const auto before = distinctValues (0.07f);
    const Case cases[] = {
        { 124, 30, stored[30], stored[tovimbra::delayMix] },
        { 122, 30, 0.0f, stored[tovimbra::delayMix] },       // 2 leftover bytes read as 0.0
        { 121, 30, 0.0f, stored[tovimbra::delayMix] },
        { 120, 29, before[30], 0.0f },                        // parameter 30 went without data
        { 60, 14, before[30], 0.0f },
        { 1, 0, before[30], 0.0f },
        { 0, -1, before[30], 0.0f },
    };

    build();
    const auto full = stateBlock (stored);
    // Each pass resets the values to before and selects LEADS / Lead 2, so a short block's effect
    // shows against a known start.
    for (const auto& c : cases)
    {
        setValues (before);
        ASSERT_TRUE (library().selectPreset (0, 1));
        // Only the first c.size bytes are passed, e.g. 60 bytes covers 15 whole floats, indices 0
        // to 14, and leaves later parameters at before.
        processor->setStateInformation (full.getData(), (int) c.size);

        const auto after = values();
        for (int i = 0; i < 30; ++i)
        {
            // The delay mix is checked separately below: it keeps its stored value for blocks of
            // 121 bytes or more, and reads 0.0 for shorter ones.
            if (i == tovimbra::delayMix)
                continue;
            // An index reached only partly reads as 0.0, e.g. a 1-byte block gives lastStored 0,
            // and 1 % 4 != 0 makes parameter 0 expect 0.0; indices past lastStored keep before.
            const float expected = i <= c.lastStored ? (i == c.lastStored && c.size % 4 != 0 ? 0.0f : stored[(size_t) i])
                                                     : before[(size_t) i];
            EXPECT_EQ (after[(size_t) i], expected) << "size " << c.size << " index " << i;
        }
        EXPECT_EQ (after[30], c.parameter30) << c.size;
        EXPECT_EQ (after[tovimbra::delayMix], c.delayMix) << c.size;
        // No byte left for hashes: the current preset stays.
        EXPECT_EQ (where (library().currentPreset()), "0:1:Lead 2") << c.size;
    }
}

// Two hashes after the values pick the preset whose bank and name match; a mismatch keeps the
// position but leaves it not valid, and forPreset blocks ignore trailing words.
TEST_F (StateFixture, HashesSelectTheCurrentPresetOrMakeItNotValid)
{
    build();
    struct Case { const char* what; std::vector<int32_t> words; bool forPreset; const char* expected; };
    const Case cases[] = {
        { "names PADS / Pad", { juce::String ("PADS").hashCode(), juce::String ("Pad").hashCode() }, false, "1:0:Pad" },
        { "names LEADS / INIT", { leadsHash, initHash }, false, "0:0:INIT" },
        { "names nothing", { 1, 2 }, false, "!0:1:Lead 2" },
        { "bank exists, preset does not", { leadsHash, 2 }, false, "!0:1:Lead 2" },
        { "zero hashes", { 0, 0 }, false, "!0:1:Lead 2" },
        { "only a bank hash", { leadsHash }, false, "!0:1:Lead 2" },
        { "ignored for a preset", { leadsHash, initHash }, true, "0:1:Lead 2" },
        { "ignored for a preset, naming nothing", { 1, 2 }, true, "0:1:Lead 2" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (library().selectPreset (0, 1));
        auto block = stateBlock (distinctValues());
        // The words go after a full 124-byte value block; one word alone, as in "only a bank
        // hash", is too short to name a preset.
        for (auto w : c.words)
            appendInt (block, w);
        processor->setState (block.getData(), (int) block.getSize(), c.forPreset);

        EXPECT_EQ (where (library().currentPreset()), c.expected) << c.what;
        // Whatever happens to the hashes, the 124 value bytes are applied in every case.
        EXPECT_EQ (values(), distinctValues()) << c.what;
    }

    // Two leftover bytes: the bank hash reads as 0, which names no bank.
    ASSERT_TRUE (library().selectPreset (0, 1));
    auto block = stateBlock (distinctValues());
    // The block ends 2 bytes past the values, too short for a full word, so the bank hash reads as
    // 0 and no bank matches.
    block.append ("\x01\x02", 2);
    processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (where (library().currentPreset()), "!0:1:Lead 2");
}

// NaN, infinities and negative NaN fall back to the parameter's table default; finite values
// outside 0 to 1 clamp, so 5.0 becomes 1.0 and -1.0 becomes 0.0.
TEST_F (StateFixture, NonFiniteValuesKeepTheDefaultAndListenersHearOnlyValuesInRange)
{
    build();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    auto given = distinctValues();
    given[3] = nan;
    given[5] = inf;
    given[7] = -inf;
    given[9] = -nan;
    given[11] = 5.0f;
    given[13] = -1.0f;

    std::vector<std::unique_ptr<HeardValues>> heard;
    for (auto* p : processor->getParameters())
    {
        heard.push_back (std::make_unique<HeardValues>());
        p->addListener (heard.back().get());
    }

    // Moving every parameter first, then clearing the records, means only the notifications sent
    // by setState are counted below.
    setValues (distinctValues (0.1f));
    for (auto& h : heard)
        h->values.clear();

    const auto block = stateBlock (given);
    // Both the host path and the preset path must apply the same rules to the same block.
    for (bool forPreset : { false, true })
    {
        processor->setState (block.getData(), (int) block.getSize(), forPreset);
        const auto after = values();
        for (int i : { 3, 5, 7, 9 })
            EXPECT_EQ (after[(size_t) i], tovimbra::parameterTable[i].defaultValue) << i;
        EXPECT_EQ (after[11], 1.0f);
        EXPECT_EQ (after[13], 0.0f);
        EXPECT_EQ (after[0], given[0]);
    }

    for (size_t i = 0; i < heard.size(); ++i)
    {
        // Each parameter must have been notified at least once, and every value heard must be
        // finite, between 0 and 1, and equal to its final value.
        ASSERT_FALSE (heard[i]->values.isEmpty()) << i;
        for (float v : heard[i]->values)
        {
            EXPECT_TRUE (std::isfinite (v) && v >= 0.0f && v <= 1.0f) << i << " heard " << v;
            EXPECT_EQ (v, processor->getParameters()[(int) i]->getValue()) << i;
        }
    }
    // Listeners are removed here because heard is destroyed at the end of the test body, before
    // the fixture's processor, which would otherwise keep dangling pointers.
    for (size_t i = 0; i < heard.size(); ++i)
        processor->getParameters()[(int) i]->removeListener (heard[i].get());
}

TEST_F (StateFixture, HostStateRoundTripsIntoAFreshInstance)
{
    build();
    setValues (distinctValues (0.04f));
    ASSERT_TRUE (library().selectPreset (1, 0));
    const auto state = hostState();

    // A fresh instance starts on LEADS / INIT, so ending on PADS / Pad proves the hashes moved it,
    // and the byte-for-byte match proves the values came back.
    TovimbraAudioProcessor other;
    ASSERT_EQ (where (other.getPresetLibrary()->currentPreset()), "0:0:INIT");
    other.setStateInformation (state.getData(), (int) state.getSize());

    juce::MemoryBlock again;
    other.getStateInformation (again);
    EXPECT_EQ (again, state);
    EXPECT_EQ (where (other.getPresetLibrary()->currentPreset()), "1:0:Pad");
}

TEST_F (StateFixture, SetStateSendsAChangeMessage)
{
    // A change message needs a message manager; dispatchPendingMessages then delivers it
    // synchronously, so the count can be read straight away.
    const juce::ScopedJuceInitialiser_GUI gui;
    build();

    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    } counter;
    processor->addChangeListener (&counter);

    // Even an empty block restores state and sends exactly one change message.
    processor->setStateInformation (nullptr, 0);
    processor->dispatchPendingMessages();
    EXPECT_EQ (counter.calls, 1);
    processor->removeChangeListener (&counter);
}

TEST_F (StateFixture, HostStateFromAnotherThreadDoesNotRaceTheMessageThread)
{
    build();
    userPreset (appData.productFolder(), "Mine", distinctValues (0.2f));
    library().rescan();
    // Taken once, before the host thread starts, so every later check compares against the same
    // bank list.
    const auto banks = library().banks();

    // Host-state blocks naming each preset, and one naming nothing.
    std::vector<juce::MemoryBlock> blocks;
    for (const auto& bank : banks)
        for (const auto& preset : bank.presets)
        {
            auto block = stateBlock (distinctValues());
            appendInt (block, bank.displayName.hashCode());
            appendInt (block, preset.name.hashCode());
            blocks.push_back (block);
        }
    {
        auto block = stateBlock (distinctValues());
        appendInt (block, 1);
        appendInt (block, 2);
        blocks.push_back (block);
    }

    // Touched only inside the host thread's callback, so it needs no locking; the modulo cycles
    // through every block, including the one naming nothing.
    size_t restored = 0;
    RepeatingThread hostThread ([&]
    {
        const auto& block = blocks[restored++ % blocks.size()];
        processor->setStateInformation (block.getData(), (int) block.getSize());
    });

    auto state = stateBlock (distinctValues (0.3f));
    for (int i = 0; i < 3000; ++i)
    {
        // Six message-thread operations take turns, 500 rounds each over 3000 iterations, while
        // the host thread keeps restoring blocks concurrently.
        switch (i % 6)
        {
            case 0: library().nextPreset(); break;
            case 1: library().previousPreset(); break;
            // Only iterations with i % 6 == 2 get here, which forces i % 3 == 2, e.g. i = 8 gives
            // 2, so this always asks for bank 2, preset 0.
            case 2: library().selectPreset (i % 3, 0); break;
            case 3: library().setCurrentName ("Imported.tovimbrapreset"); break;
            case 4: library().scanBank (library().userBankIndex()); break;
            default:
            {
                // What the host's save thread would see: a block naming a real preset, or none.
                const auto saved = hostState();
                // A snapshot taken mid-race must be whole: either no hashes, or a pair naming a
                // preset that exists in the snapshot banks.
                ASSERT_TRUE (saved.getSize() == 124 || saved.getSize() == 132);
                if (saved.getSize() == 132)
                {
                    bool named = false;
                    for (const auto& bank : banks)
                        for (const auto& preset : bank.presets)
                            named = named || (bank.displayName.hashCode() == wordAt (saved, 124)
                                              && preset.name.hashCode() == wordAt (saved, 128));
                    ASSERT_TRUE (named);
                }
                break;
            }
        }

        const auto current = library().currentPreset();
        // A valid current preset must always point at an existing index whose name and file path
        // match the snapshot, never a mix of two presets.
        if (current.valid)
        {
            ASSERT_TRUE (library().isValidPresetIndex (current.bankIndex, current.index));
            const auto& expected = banks.getReference (current.bankIndex).presets.getReference (current.index);
            ASSERT_EQ (current.name, expected.name);
            ASSERT_EQ (current.filePath, expected.filePath);
        }
    }
    // The host thread is stopped before the final save, so the save below runs with no concurrent
    // restores.
    hostThread.stop();

    // Saving meanwhile from the message thread still works.
    EXPECT_TRUE (library().savePreset (state, "After", library().userBankIndex()));
}

TEST (FactoryStart, TheProcessorStartsOnLeadsInitWithTheGeneratedBanks)
{
    TempAppDataRoot appData;
    // The streamed message shows the build product folder if copying the generated banks fails.
    ASSERT_TRUE (copyFactoryBanksTo (appData.productFolder())) << buildProductFolder().getFullPathName();
    TovimbraAudioProcessor processor;

    const auto current = processor.getPresetLibrary()->currentPreset();
    EXPECT_TRUE (current.valid);
    EXPECT_EQ (current.name, "INIT");
    EXPECT_EQ (processor.getPresetLibrary()->banks()[current.bankIndex].displayName, "LEADS");

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    ASSERT_EQ (state.getSize(), 132u);
    EXPECT_EQ (wordAt (state, 124), leadsHash);
    EXPECT_EQ (wordAt (state, 128), initHash);

    // Loading INIT the way the editor does changes nothing: it is the defaults.
    std::unique_ptr<juce::MemoryBlock> init (processor.getPresetLibrary()->loadPresetData (current.bankIndex, current.index));
    ASSERT_NE (init, nullptr);
    // Loading INIT through the preset path must leave the host state unchanged, because INIT holds
    // the default values.
    processor.setState (init->getData(), (int) init->getSize(), true);
    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (after, state);
}

TEST (FactoryStart, EveryFactoryPresetLoadsIntoTheProcessor)
{
    TempAppDataRoot appData;
    ASSERT_TRUE (copyFactoryBanksTo (appData.productFolder()));
    TovimbraAudioProcessor processor;
    auto& library = *processor.getPresetLibrary();

    int loaded = 0;
    for (const auto& bank : library.banks())
        for (const auto& preset : bank.presets)
        {
            std::unique_ptr<juce::MemoryBlock> data (library.loadPresetData (bank.index, preset.index));
            ASSERT_NE (data, nullptr) << preset.name;
            // Applying a preset and writing it back with forPreset true must reproduce the file's
            // bytes exactly; the final check requires at least 15 factory presets.
            processor.setState (data->getData(), (int) data->getSize(), true);
            juce::MemoryBlock back;
            processor.getState (back, true);
            EXPECT_EQ (back, *data) << preset.name;   // every value survives exactly
            ++loaded;
        }
    EXPECT_GE (loaded, 15);
}

TEST (FactoryStart, EveryFactoryPresetIsAudibleWithoutClipping)
{
    TempAppDataRoot appData;
    ASSERT_TRUE (copyFactoryBanksTo (appData.productFolder()));
    TovimbraAudioProcessor processor;
    auto& library = *processor.getPresetLibrary();
    const double rate = 48000.0;
    const int blockSize = 512;
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    auto render = [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
    {
        // Rendering holds the callback lock, as a host would, so the state changes made between
        // blocks never overlap a processBlock call.
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.processBlock (block, midi);
    };

    for (const auto& bank : library.banks())
        for (const auto& preset : bank.presets)
        {
            std::unique_ptr<juce::MemoryBlock> data (library.loadPresetData (bank.index, preset.index));
            ASSERT_NE (data, nullptr);
            processor.setState (data->getData(), (int) data->getSize(), true);

            // A C major chord at velocity 100, held for a second: loud enough
            // to hear, and no louder than full scale.
            float peak = 0.0f;
            // Two seconds at 48000 Hz in 512-sample blocks is 188 blocks; the peak is taken from
            // channel 0 only.
            for (int position = 0; position < (int) rate * 2; position += blockSize)
            {
                juce::AudioBuffer<float> block (2, blockSize);
                block.clear();
                juce::MidiBuffer midi;
                for (int note : { 48, 60, 64, 67 })
                {
                    if (position == 0)
                        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
                    // A note-off can only land on a block start, so one second is rounded down to
                    // a multiple of 512: 48000 - 48000 % 512 = 47616, the start of block 93.
                    if (position == (int) rate - (int) rate % blockSize)
                        midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
                }
                render (block, midi);
                peak = juce::jmax (peak, block.getMagnitude (0, blockSize));
            }
            EXPECT_GT (peak, 0.25f) << bank.displayName << " / " << preset.name;
            EXPECT_LT (peak, 1.0f) << bank.displayName << " / " << preset.name;

            // Silence between presets, so that one's tail does not count for the next.
            for (int i = 0; i < 3 * (int) rate / blockSize; ++i)
            {
                juce::AudioBuffer<float> block (2, blockSize);
                juce::MidiBuffer none;
                // About three seconds (281 blocks) of silence with the delay mix forced to 0
                // before the next preset, so no tail adds to its peak.
                processor.getParameters()[tovimbra::delayMix]->setValue (0.0f);
                render (block, none);
            }
        }
}
