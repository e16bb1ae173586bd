// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetLibrary.h"

#include "FactoryBanks.h"
#include "PresetFixtures.h"
#include "TempAppDataRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace presetfixtures;

namespace
{

// Maps a stored 0..1 value linearly onto the row's engine range from the parameter table: with
// engineMinimum 1 and engineMaximum 9, a stored 0.5 gives 5. The index is not range-checked, so it
// must be a valid parameter index.
float engineValue (const Values& v, int index)
{
    const auto& row = tovimbra::parameterTable[index];
    return row.engineMinimum + (row.engineMaximum - row.engineMinimum) * v[(size_t) index];
}

// Loads a preset's state block through the library, without its header, and decodes it. A missing
// block records a non-fatal failure. A missing or wrongly sized block yields all-zero values,
// which still go through the callers' checks, where a zero main volume fails the audibility check.
Values loadValues (PresetLibrary& library, int bank, int preset)
{
    std::unique_ptr<juce::MemoryBlock> data (library.loadPresetData (bank, preset));
    EXPECT_NE (data, nullptr);
    // readValues reads a fixed count of 4-byte words and does no size check of its own. So only a
    // block of exactly 124 bytes, the raw size makeLibrary passes, is decoded.
    if (data == nullptr || data->getSize() != 124)
        return {};
    // Offset 0 because loadPresetData hands back the state block alone; the whole file from
    // readPresetFile needs offset 16.
    return readValues (*data);
}

} // namespace

// The build-tree product folder is shared (a demo run may save into its
// user bank): only what the build wrote is looked at there.
TEST (FactoryBanks, GeneratedBanksAreInTheBuildTree)
{
    const auto product = buildProductFolder();
    // The folder is streamed into the failure message, so a missing bank shows which path was
    // searched, the environment variable's or the compiled-in one.
    EXPECT_TRUE (product.getChildFile ("Factory Presets/01_LEADS/01_INIT.tovimbrapreset").existsAsFile()) << product.getFullPathName();
    // The build must also leave the user bank's folder in place, though the generator writes no
    // preset into it.
    EXPECT_TRUE (product.getChildFile ("User Presets").isDirectory());
}

TEST (FactoryBanks, TheLibraryStartsOnLeadsInitWhichHoldsTheDefaults)
{
    TempAppDataRoot root;
    // The copy must come before makeLibrary, since a library scans the product folder when it is
    // constructed. ASSERT stops the test rather than checking an empty library.
    ASSERT_TRUE (copyFactoryBanksTo (root.productFolder()));
    auto library = makeLibrary();

    // Names are matched as the library shows them, with the ordering prefix and the extension cut:
    // folder 01_LEADS shows as LEADS and file 01_INIT.tovimbrapreset as INIT.
    ASSERT_TRUE (library->selectPresetByName ("LEADS", "INIT"));
    const auto current = library->currentPreset();
    // The prefixes order banks and presets, so 01_LEADS/01_INIT must come out as bank 0, preset 0.
    EXPECT_EQ (current.bankIndex, 0);
    EXPECT_EQ (current.index, 0);

    // readPresetFile returns the file as stored, header included, unlike loadPresetData.
    std::unique_ptr<juce::MemoryBlock> file (library->readPresetFile (0, 0));
    ASSERT_NE (file, nullptr);
    // 140 bytes are the 16-byte header and the 124-byte state block, whose floats readValues then
    // takes from offset 16.
    EXPECT_EQ (file->getSize(), 140u);
    // Bit for bit: INIT is exactly the parameter table's defaults.
    EXPECT_EQ (readValues (*file, 16), defaults());
}

TEST (FactoryBanks, EveryBankHoldsSeveralValidPresets)
{
    TempAppDataRoot root;
    ASSERT_TRUE (copyFactoryBanksTo (root.productFolder()));
    auto library = makeLibrary();
    // The factory banks come from the copied folders; the user bank is listed among them and
    // flagged by isUserBank.
    const auto banks = library->banks();

    ASSERT_GE (banks.size(), 4);   // three factory banks at least, and the user bank
    // LEADS is first because its folder carries the 01 prefix.
    EXPECT_EQ (banks[0].displayName, "LEADS");
    juce::StringArray bankNames;
    for (const auto& bank : banks)
    {
        bankNames.add (bank.displayName);
        // Only Factory Presets is copied, so the user bank must list nothing here.
        if (bank.isUserBank)
        {
            EXPECT_TRUE (bank.presets.isEmpty());
            continue;
        }
        EXPECT_GE (bank.presets.size(), 4) << bank.displayName;

        juce::StringArray names;
        for (const auto& preset : bank.presets)
        {
            EXPECT_NE (preset.name, "Unknown name");
            // With ignoreCase true, a name differing only in case is not added again: INIT and
            // Init leave one entry against two presets, and the count check after the loop fails.
            names.addIfNotAlreadyThere (preset.name, true);

            const auto values = loadValues (*library, bank.index, preset.index);
            // Zeroed values from a failed load pass this range check; the volume check after it
            // catches them.
            for (float v : values)
                EXPECT_TRUE (std::isfinite (v) && v >= 0.0f && v <= 1.0f) << preset.name;
            // Every preset is audible.
            EXPECT_GT (values[tovimbra::mainVolume], 0.3f) << preset.name;
        }
        EXPECT_EQ (names.size(), bank.presets.size()) << bank.displayName;   // unique ignoring case
    }
    // Only presence is checked here, not order; contains compares case-sensitively by default.
    for (auto* expected : { "LEADS", "KEYS", "BELLS", "PADS", "PLUCKS", "BASS" })
        EXPECT_TRUE (bankNames.contains (expected)) << expected;
}

TEST (FactoryBanks, BanksSoundLikeTheirNames)
{
    TempAppDataRoot root;
    ASSERT_TRUE (copyFactoryBanksTo (root.productFolder()));
    auto library = makeLibrary();

    // Runs check on every preset of each bank whose display name matches. A bank that is absent
    // runs no check at all, so its absence is caught only by EveryBankHoldsSeveralValidPresets.
    auto forEachPreset = [&] (const char* bankName, auto&& check)
    {
        for (const auto& bank : library->banks())
            if (bank.displayName == bankName)
                for (const auto& preset : bank.presets)
                    check (preset.name, loadValues (*library, bank.index, preset.index));
    };

    // Bells: the modulator off the carrier's frequency, a long decay.
    forEachPreset ("BELLS", [] (const juce::String& name, const Values& v)
    {
        // The engine multiplier is truncated before comparing, so any value from 1.0 up to just
        // under 2.0 counts as the carrier's own frequency and fails.
        EXPECT_NE ((int) engineValue (v, tovimbra::modFreqMult), 1) << name;
        // Decay and sustain are checked as stored 0..1 values, not in engine units.
        EXPECT_GE (v[tovimbra::adsrDecay], 0.6f) << name;
        EXPECT_LE (v[tovimbra::adsrSustain], 0.3f) << name;
    });
    // Pads: a slow attack that velocity does not cut short, and chorus.
    forEachPreset ("PADS", [] (const juce::String& name, const Values& v)
    {
        // sqrt(6·a³) turns the engine attack value into seconds. At engine value 0.5 it gives
        // sqrt(0.75), about 0.87 s, and the 0.5 s floor is reached near a = 0.347.
        EXPECT_GE (std::sqrt (6.0f * std::pow (engineValue (v, tovimbra::adsrAttack), 3.0f)), 0.5f) << name;   // seconds
        EXPECT_LE (v[tovimbra::attackVelMod], 0.5f) << name;
        EXPECT_GE (v[tovimbra::chorus], 0.5f) << name;
    });
    // Plucks: a short decay to nothing, and echoes.
    forEachPreset ("PLUCKS", [] (const juce::String& name, const Values& v)
    {
        // The same conversion for decay: 0.75 s or less means d³ ≤ 0.09375, so the engine decay
        // must stay below about 0.454.
        EXPECT_LE (std::sqrt (6.0f * std::pow (engineValue (v, tovimbra::adsrDecay), 3.0f)), 0.75f) << name;   // seconds
        EXPECT_LE (v[tovimbra::adsrSustain], 0.05f) << name;
        // The echoes need both a mix of at least 0.15 and feedback of at least 0.3, checked as
        // stored values.
        EXPECT_GE (v[tovimbra::delayMix], 0.15f) << name;
        EXPECT_GE (v[tovimbra::delayFeedback], 0.3f) << name;
    });
}

#ifdef TOVIMBRA_PRESETGEN_PATH
namespace
{

// Reads the factory table from the source tree and drops blank lines, so indices into the result
// count only lines with text. firstRow and the row arithmetic in the tests depend on that.
juce::StringArray tableLines()
{
    juce::StringArray lines;
    lines.addLines (juce::File (TOVIMBRA_FACTORY_TABLE_PATH).loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

// Skips the leading lines that start with "#", then the one column-header line: with two comment
// lines, the header is index 2 and the first data row is index 3. An index past the end reads as
// an empty string, which ends the loop.
int firstRow (const juce::StringArray& lines)
{
    int header = 0;
    while (lines[header].startsWith ("#"))
        ++header;
    return header + 1;
}

// Replaces one tab-separated field of a row. As the cases below use them, field 0 holds the bank
// folder, field 1 the preset file stem, and the fields from 2 on the parameter values.
juce::String withField (const juce::String& line, int field, const juce::String& value)
{
    juce::StringArray fields;
    fields.addTokens (line, "\t", "");
    fields.set (field, value);
    return fields.joinIntoString ("\t");
}

// exitCode stays -1 when the generator cannot be started, so a test expecting 0 or 1 fails.
struct Run
{
    int exitCode = -1;
    juce::String output;
};

// Runs the generator with the table file and the product folder as its two arguments. It collects
// stdout and stderr together, so the failure messages show everything the generator printed.
Run runGenerator (const juce::File& table, const juce::File& product)
{
    juce::ChildProcess process;
    Run run;
    if (! process.start (juce::StringArray { TOVIMBRA_PRESETGEN_PATH, table.getFullPathName(), product.getFullPathName() },
                         juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (30000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

} // namespace

TEST (PresetGenerator, WritesTheTableAsItStands)
{
    TempAppDataRoot root;
    // The real table is generated into the empty temporary product folder.
    const auto run = runGenerator (juce::File (TOVIMBRA_FACTORY_TABLE_PATH), root.productFolder());
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto lines = tableLines();
    // One file per data row: all lines minus the comment lines and the column header.
    const int rows = lines.size() - firstRow (lines);
    const auto files = root.productFolder().getChildFile ("Factory Presets")
                           .findChildFiles (juce::File::findFiles, true, "*.tovimbrapreset");
    EXPECT_EQ (files.size(), rows);
    // Every generated preset has the same 140-byte layout of header and state block.
    for (const auto& f : files)
        EXPECT_EQ (f.getSize(), 140) << f.getFullPathName();
    EXPECT_TRUE (root.productFolder().getChildFile ("User Presets").isDirectory());
    // The generator creates the user bank but writes nothing into it.
    EXPECT_EQ (root.productFolder().getChildFile ("User Presets").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // A second run replaces what the first wrote, leaving nothing stale.
    const auto stale = root.productFolder().getChildFile ("Factory Presets/01_LEADS/99_Gone.tovimbrapreset");
    // Plants a file the table does not name, inside a bank folder the generator writes.
    ASSERT_TRUE (stale.create());
    ASSERT_EQ (runGenerator (juce::File (TOVIMBRA_FACTORY_TABLE_PATH), root.productFolder()).exitCode, 0);
    // The second run must remove that file, so the generator rewrites Factory Presets as a whole
    // rather than adding to it.
    EXPECT_FALSE (stale.exists());
}

// Each case breaks a copy of the real table in one way, and the generator must refuse the whole
// table.
TEST (PresetGenerator, RefusesBrokenTablesAndWritesNothing)
{
    const auto lines = tableLines();
    const int row = firstRow (lines);          // LEADS / INIT
    const int other = row + 1;                 // a second LEADS preset

    struct Case { const char* what; std::function<void (juce::StringArray&)> breakIt; };
    // "09_init" added to LEADS clashes with INIT when case is ignored, and "07_LEADS" shows as
    // LEADS beside 01_LEADS. "01_INIT.v1" shows as INIT.v1, because only the extension is cut,
    // which leaves the bank with no INIT. Changing field 2 on the INIT row moves INIT off the
    // defaults.
    const Case cases[] = {
        { "value above 1", [&] (auto& t) { t.set (other, withField (t[other], 2, "1.5")); } },
        { "negative value", [&] (auto& t) { t.set (other, withField (t[other], 5, "-0.1")); } },
        { "not a number", [&] (auto& t) { t.set (other, withField (t[other], 7, "nan")); } },
        { "infinite", [&] (auto& t) { t.set (other, withField (t[other], 7, "inf")); } },
        { "text", [&] (auto& t) { t.set (other, withField (t[other], 8, "abc")); } },
        { "trailing garbage", [&] (auto& t) { t.set (other, withField (t[other], 8, "0.5x")); } },
        { "empty value", [&] (auto& t) { t.set (other, withField (t[other], 8, "")); } },
        { "missing column", [&] (auto& t) { t.set (other, t[other].upToLastOccurrenceOf ("\t", false, false)); } },
        { "extra column", [&] (auto& t) { t.set (other, t[other] + "\t0.5"); } },
        { "duplicate row", [&] (auto& t) { t.add (t[other]); } },
        { "same shown name ignoring case", [&] (auto& t) { t.add (withField (t[other], 1, "09_init")); } },
        { "bank showing the same name", [&] (auto& t) { t.add (withField (t[other], 0, "07_LEADS")); } },
        { "slash in a name", [&] (auto& t) { t.set (other, withField (t[other], 1, "02_a/b")); } },
        { "dot dot", [&] (auto& t) { t.set (other, withField (t[other], 0, "..")); } },
        { "backslash", [&] (auto& t) { t.set (other, withField (t[other], 1, "02_a\\b")); } },
        { "no ordering prefix", [&] (auto& t) { t.set (other, withField (t[other], 1, "Lead")); } },
        { "nothing after the prefix", [&] (auto& t) { t.set (other, withField (t[other], 1, "02_")); } },
        { "control character", [&] (auto& t) { t.set (other, withField (t[other], 1, "02_a\x01" "b")); } },
        { "INIT off its defaults", [&] (auto& t) { t.set (row, withField (t[row], 2, "0.75")); } },
        { "no INIT", [&] (auto& t) { t.remove (row); } },
        { "INIT with a dotted tail, shown as INIT.v1", [&] (auto& t) { t.set (row, withField (t[row], 1, "01_INIT.v1")); } },
        { "header out of order", [&] (auto& t) { t.set (row - 1, t[row - 1].replace ("Main Volume\tAttack vel mod", "Attack vel mod\tMain Volume")); } },
        { "no rows", [&] (auto& t) { t.removeRange (row, t.size()); } },
    };

    for (const auto& c : cases)
    {
        // Uses a fresh root for each case, so a file written by one case cannot hide another
        // case's failure.
        TempAppDataRoot root;
        auto table = lines;
        c.breakIt (table);
        const auto tableFile = root.getRoot().getChildFile ("table.tsv");
        ASSERT_TRUE (tableFile.replaceWithText (table.joinIntoString ("\n") + "\n"));
        // A bank left by an earlier run; a refused table must leave it in place.
        const auto marker = root.productFolder().getChildFile ("Factory Presets/01_OLD/01_Kept.tovimbrapreset");
        ASSERT_TRUE (marker.create());

        const auto run = runGenerator (tableFile, root.productFolder());
        // A refusal means exit code 1 with "nothing written" in the output. The absent 01_LEADS
        // folder shows that not even the valid INIT row before the broken one was written.
        EXPECT_EQ (run.exitCode, 1) << c.what << "\n" << run.output;
        EXPECT_TRUE (run.output.contains ("nothing written")) << c.what << "\n" << run.output;
        EXPECT_TRUE (marker.existsAsFile()) << c.what;
        EXPECT_FALSE (root.productFolder().getChildFile ("Factory Presets/01_LEADS").exists()) << c.what;
    }
}
TEST (PresetGenerator, JudgesNamesAsTheLibraryShowsThem)
{
    // The file name carries the extension, so only that is cut off: "Lead 2.0"
    // and "Lead 2.5" are two names, not two presets shown as "Lead 2".
    auto table = tableLines();
    // The second LEADS row is renamed, and a copy is added under a later prefix. Field 0 is left
    // as it is, so both stay in the same bank.
    const int other = firstRow (table) + 1;
    const auto row = table[other];
    table.set (other, withField (row, 1, "02_Lead 2.0"));
    table.add (withField (row, 1, "09_Lead 2.5"));

    TempAppDataRoot root;
    const auto tableFile = root.getRoot().getChildFile ("table.tsv");
    ASSERT_TRUE (tableFile.replaceWithText (table.joinIntoString ("\n") + "\n"));
    const auto run = runGenerator (tableFile, root.productFolder());
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // Made after the generator has run, because the library scans the product folder at
    // construction.
    auto library = makeLibrary();
    juce::StringArray shown;
    // Bank 0 is LEADS, where both renamed rows land.
    for (const auto& preset : library->presetsOfBank (0))
        shown.add (preset.name);
    EXPECT_TRUE (shown.contains ("Lead 2.0")) << shown.joinIntoString (",");
    EXPECT_TRUE (shown.contains ("Lead 2.5")) << shown.joinIntoString (",");
}
#endif
