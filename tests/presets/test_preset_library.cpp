// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetLibrary.h"

#include "PresetFixtures.h"
#include "RepeatingThread.h"
#include "TempAppDataRoot.h"

#include <gtest/gtest.h>

#include <memory>

#if ! JUCE_WINDOWS
 #include <sys/wait.h>
#endif

using namespace presetfixtures;

namespace
{

// Joins the banks' display names with commas, in bank-index order.
juce::String bankNames (const PresetLibrary& library)
{
    juce::StringArray names;
    for (const auto& bank : library.banks())
        names.add (bank.displayName);
    return names.joinIntoString (",");
}

// Joins the preset names of one bank in index order. An index with no bank gives an empty list and
// so an empty string.
juce::String presetNames (const PresetLibrary& library, int bank)
{
    juce::StringArray names;
    for (const auto& preset : library.presetsOfBank (bank))
        names.add (preset.name);
    return names.joinIntoString (",");
}

// A product folder with factory banks given as "folder: file file ...", and
// user presets.
using FactoryLayout = std::vector<std::pair<const char*, std::vector<const char*>>>;

// Each factory bank folder is created even when its list of files is empty, so empty banks appear
// in the library. User presets go through userPreset, each with the default values.
void layOut (const juce::File& product, const FactoryLayout& factory,
             std::vector<const char*> user = {})
{
    for (const auto& [folder, files] : factory)
    {
        product.getChildFile ("Factory Presets").getChildFile (folder).createDirectory();
        for (auto* file : files)
            factoryPreset (product, folder, file, distinctValues());
    }
    for (auto* name : user)
        userPreset (product, name, distinctValues());
}

} // namespace

TEST (PresetLibrary, DisplayNamesFromFolderAndFileNames)
{
    struct Case { const char* fileName; bool keepWhole; const char* expected; };
    // Without keepWhole, everything up to and including the first '_' is removed, along with the
    // last extension. So "01__Leading" gives "_Leading" and "01_a.b.c" gives "a.b". A name with no
    // '_', including the empty name, gives "Unknown name". With keepWhole, only the last extension
    // is removed, so "My_Pad 2.0.tovimbrapreset" keeps its "2.0".
    const Case cases[] = {
        { "03_Glass Keys.tovimbrapreset", false, "Glass Keys" },
        { "01_LEADS", false, "LEADS" },
        { "My_Pad 2.0.tovimbrapreset", true, "My_Pad 2.0" },
        { "NoPrefix.tovimbrapreset", false, "Unknown name" },
        { "01_Two_Parts.tovimbrapreset", false, "Two_Parts" },
        { "01__Leading.tovimbrapreset", false, "_Leading" },
        { "01_.tovimbrapreset", false, "" },
        { "_x", false, "x" },
        { "01_a.b.c", false, "a.b" },
        { "plain", true, "plain" },
        { "", true, "" },
        { "", false, "Unknown name" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (PresetLibrary::displayName (c.fileName, c.keepWhole), c.expected) << c.fileName;
}

TEST (PresetLibrary, WithoutProductFolderOnlyTheEmptyUserBankExists)
{
    TempAppDataRoot root;
    auto library = makeLibrary();

    // With no product folder, there is still one bank: the user bank at index 0, with no presets.
    ASSERT_EQ (library->banks().size(), 1);
    const auto user = library->banks()[0];
    EXPECT_TRUE (user.isUserBank);
    EXPECT_EQ (user.displayName, "User Presets");
    EXPECT_EQ (user.folderName, "User Presets");
    EXPECT_TRUE (user.presets.isEmpty());
    EXPECT_EQ (library->userBankIndex(), 0);
    // Before anything is selected, the current record is named "missing preset".
    EXPECT_EQ (library->currentPreset().name, "missing preset");

    // A failed selection leaves current not valid but named after the preset that was asked for.
    // No folder gets created along the way.
    EXPECT_FALSE (library->selectPresetByName ("LEADS", "INIT"));
    EXPECT_FALSE (library->currentPreset().valid);
    EXPECT_EQ (library->currentPreset().name, "INIT");
    EXPECT_FALSE (root.productFolder().exists());
}

TEST (PresetLibrary, BanksAreSortedFactoryFirstWithTheUserBankLast)
{
    TempAppDataRoot root;
    // Folders are sorted as plain strings, so "01_A" < "10_C" < "2_B" gives A, C, B. The same rule
    // puts "10_X" before "2_Y" in A. The empty bank C keeps index 1, and the user bank comes after
    // every factory bank, at 3.
    layOut (root.productFolder(), { { "2_B", { "01_P" } }, { "01_A", { "10_X", "2_Y" } }, { "10_C", {} } },
            { "mine" });
    auto library = makeLibrary();

    EXPECT_EQ (bankNames (*library), "A,C,B,User Presets");
    EXPECT_EQ (presetNames (*library, 0), "X,Y");
    EXPECT_EQ (presetNames (*library, 2), "P");
    EXPECT_EQ (presetNames (*library, 3), "mine");
    EXPECT_EQ (library->userBankIndex(), 3);

    const auto banks = library->banks();
    // Every bank and every preset records its own index, its bank's index and whether it is in the
    // user bank, and each preset's path points to a file that exists.
    for (int b = 0; b < banks.size(); ++b)
    {
        EXPECT_EQ (banks.getReference (b).index, b);
        EXPECT_EQ (banks.getReference (b).isUserBank, b == 3);
        for (int p = 0; p < banks.getReference (b).presets.size(); ++p)
        {
            const auto& preset = banks.getReference (b).presets.getReference (p);
            EXPECT_TRUE (preset.valid);
            EXPECT_EQ (preset.index, p);
            EXPECT_EQ (preset.bankIndex, b);
            EXPECT_EQ (preset.isUserBank, b == 3);
            EXPECT_TRUE (juce::File (preset.filePath).existsAsFile());
        }
    }
    // Indices out of range give an empty name, an empty list of presets or false. Index 0 of the
    // empty bank 1 is not valid either.
    EXPECT_EQ (library->presetName (0, 1), "Y");
    EXPECT_EQ (library->presetName (0, 2), "");
    EXPECT_EQ (library->presetName (-1, 0), "");
    EXPECT_TRUE (library->presetsOfBank (4).isEmpty());
    EXPECT_TRUE (library->isValidPresetIndex (3, 0));
    EXPECT_FALSE (library->isValidPresetIndex (3, 1));
    EXPECT_FALSE (library->isValidPresetIndex (1, 0));
}

TEST (PresetLibrary, SelectionByNameByHashAndByIndex)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_LEADS", { "01_INIT", "02_Saw" } }, { "02_PADS", { "01_INIT" } } });
    auto library = makeLibrary();

    // Selecting by name matches the bank's display name and the preset's name exactly. "INIT"
    // exists in both banks, and each selection picks the one in the bank that was named.
    EXPECT_TRUE (library->selectPresetByName ("LEADS", "INIT"));
    EXPECT_EQ (where (library->currentPreset()), "0:0:INIT");
    EXPECT_TRUE (library->selectPresetByName ("PADS", "INIT"));
    EXPECT_EQ (where (library->currentPreset()), "1:0:INIT");

    // Exact names only.
    EXPECT_FALSE (library->selectPresetByName ("leads", "INIT"));
    // A failed selection by name keeps the previous indices, marks current not valid and takes the
    // name that was asked for. That is why "saw" appears, and not "Saw".
    EXPECT_EQ (where (library->currentPreset()), "!1:0:INIT");
    EXPECT_FALSE (library->selectPresetByName ("LEADS", "saw"));
    EXPECT_EQ (where (library->currentPreset()), "!1:0:saw");

    // The bank is matched by the hash of its display name, just as the concurrent test below
    // passes bank.displayName.hashCode(). The preset is matched by the hash of its name.
    const int leadsHash = 72307831; // "LEADS", as a state block stores it
    EXPECT_TRUE (library->selectPresetByHash (leadsHash, juce::String ("Saw").hashCode()));
    EXPECT_EQ (where (library->currentPreset()), "0:1:Saw");
    // Unlike a failed selection by name, a failed selection by hash leaves current exactly as it
    // was, valid.
    EXPECT_FALSE (library->selectPresetByHash (leadsHash, 12345));
    EXPECT_EQ (where (library->currentPreset()), "0:1:Saw");   // unchanged

    EXPECT_TRUE (library->selectPreset (1, 0));
    // Indices out of range are refused, and current stays on the last successful selection, 1:0.
    EXPECT_FALSE (library->selectPreset (1, 1));
    EXPECT_FALSE (library->selectPreset (5, 0));
    EXPECT_EQ (where (library->currentPreset()), "1:0:INIT");

    // Marking current invalid keeps its indices and its name.
    library->markCurrentPresetInvalid();
    EXPECT_EQ (where (library->currentPreset()), "!1:0:INIT");

    // setCurrentName removes only the last extension, the way displayName does with keepWhole, and
    // keeps the record not valid.
    library->setCurrentName ("Imported_One.v2.tovimbrapreset");
    EXPECT_EQ (where (library->currentPreset()), "!1:0:Imported_One.v2");
}

TEST (PresetLibrary, FindPresetByNameIgnoresCase)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_LEADS", { "01_INIT", "02_Saw" } } });
    auto library = makeLibrary();

    // Unlike selectPresetByName, this lookup ignores case. It searches only the bank it is given:
    // bank 1 is the empty user bank, and 2 and -1 are not banks at all.
    EXPECT_EQ (where (library->findPresetByName ("init", 0)), "0:0:INIT");
    EXPECT_EQ (where (library->findPresetByName ("SAW", 0)), "0:1:Saw");
    EXPECT_FALSE (library->findPresetByName ("Square", 0).valid);
    EXPECT_FALSE (library->findPresetByName ("INIT", 1).valid);   // the empty user bank
    EXPECT_FALSE (library->findPresetByName ("INIT", 2).valid);
    EXPECT_FALSE (library->findPresetByName ("INIT", -1).valid);
}

TEST (PresetLibrary, NextAndPreviousAcrossBanks)
{
    // Each case: factory banks, user presets, start (bank, preset), steps
    // ("n"/"p"), and where current is after every step.
    struct Case
    {
        const char* what;
        FactoryLayout factory;
        std::vector<const char*> user;
        int bank, preset;
        const char* steps;
        const char* expected;
    };
    // Navigation does not wrap around. A step past the last preset, or before the first, gives an
    // "error" record and leaves current where it was. A step that would land in an empty bank
    // returns current itself and does not move it, as in the last two cases.
    const Case cases[] = {
        { "within and across banks", { { "01_A", { "01_a1", "02_a2" } }, { "02_B", { "01_b1" } } }, { "u1" },
          0, 0, "nnnn", "0:1:a2 1:0:b1 2:0:u1 error" },
        { "backwards across banks", { { "01_A", { "01_a1", "02_a2" } }, { "02_B", { "01_b1" } } }, { "u1" },
          2, 0, "pppp", "1:0:b1 0:1:a2 0:0:a1 error" },
        { "last factory preset, empty user bank", { { "01_A", { "01_a1" } } }, {},
          0, 0, "n", "error" },
        { "last factory preset, user bank has presets", { { "01_A", { "01_a1" } } }, { "u1", "u2" },
          0, 0, "nnn", "1:0:u1 1:1:u2 error" },
        { "stepping onto an empty bank stays", { { "01_A", { "01_a1" } }, { "02_E", {} }, { "03_C", { "01_c1" } } }, {},
          0, 0, "n", "0:0:a1" },
        { "previous from the first of a bank after an empty one stays", { { "01_E", {} }, { "02_B", { "01_b1" } } }, {},
          1, 0, "p", "1:0:b1" },
    };

    for (const auto& c : cases)
    {
        TempAppDataRoot root;
        layOut (root.productFolder(), c.factory, c.user);
        auto library = makeLibrary();
        // The starting point must be a valid selection, because every step below is measured from
        // it.
        ASSERT_TRUE (library->selectPreset (c.bank, c.preset)) << c.what;

        juce::StringArray seen;
        for (const char* s = c.steps; *s != 0; ++s)
        {
            const auto before = library->currentPreset();
            // hasNextPreset is read before the step, so it can be checked against an 'n' step that
            // then fails.
            const bool expectedNext = library->hasNextPreset();
            // Looking ahead tells the step's result and moves nothing.
            const auto ahead = *s == 'n' ? library->presetAfterCurrent() : library->presetBeforeCurrent();
            EXPECT_EQ (where (library->currentPreset()), where (before)) << c.what;
            const auto result = *s == 'n' ? library->nextPreset() : library->previousPreset();
            EXPECT_EQ (where (ahead), where (result)) << c.what;
            EXPECT_EQ (ahead.filePath, result.filePath) << c.what;
            // An "error" result must not be valid and must leave current as it was. For a forward
            // step, hasNextPreset must already have said false.
            if (result.name == "error")
            {
                EXPECT_FALSE (result.valid);
                EXPECT_EQ (where (library->currentPreset()), where (before)) << c.what;
                if (*s == 'n')
                {
                    EXPECT_FALSE (expectedNext) << c.what;
                }
                seen.add ("error");
            }
            else
            {
                EXPECT_EQ (where (result), where (library->currentPreset())) << c.what;
                seen.add (where (result));
            }
        }
        EXPECT_EQ (seen.joinIntoString (" "), c.expected) << c.what;
    }
}

TEST (PresetLibrary, NavigationWithoutAValidCurrentGivesTheErrorRecord)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_A", { "01_a1", "02_a2" } } });
    auto library = makeLibrary();
    // Nothing matches, so current becomes not valid and is named "here".
    library->selectPresetByName ("nothing", "here");

    // Without a valid current there is nothing to step from: both directions give the "error"
    // record with an empty path, and current keeps its name.
    EXPECT_FALSE (library->hasNextPreset());
    for (const auto& result : { library->nextPreset(), library->previousPreset() })
    {
        EXPECT_FALSE (result.valid);
        EXPECT_EQ (result.name, "error");
        EXPECT_EQ (result.filePath, "");
    }
    EXPECT_EQ (library->currentPreset().name, "here");
}

TEST (PresetLibrary, SaveWritesIntoTheUserBankOnlyAndMakesThePresetCurrent)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_LEADS", { "01_INIT" } } });
    auto library = makeLibrary();
    library->selectPresetByName ("LEADS", "INIT");
    const auto factoryBefore = snapshot (root.productFolder().getChildFile ("Factory Presets"));

    auto state = stateBlock (distinctValues());
    // Saving is refused for a factory bank and for bank indices out of range. The state block
    // keeps its 124 bytes, and the User Presets folder is not created by these failed attempts.
    EXPECT_FALSE (library->savePreset (state, "Mine", 0));
    EXPECT_FALSE (library->savePreset (state, "Mine", 7));
    EXPECT_FALSE (library->savePreset (state, "Mine", -1));
    EXPECT_EQ (state.getSize(), 124u);   // untouched
    EXPECT_EQ (where (library->currentPreset()), "0:0:INIT");
    EXPECT_FALSE (root.productFolder().getChildFile ("User Presets").exists());

    const int user = library->userBankIndex();
    const auto stateBefore = state;
    // A successful save makes the new preset current, with the path "<name>.<extension>" inside
    // User Presets.
    ASSERT_TRUE (library->savePreset (state, "Mine", user));
    EXPECT_EQ (state, stateBefore);   // the caller's block is never changed
    EXPECT_EQ (where (library->currentPreset()), "1:0:Mine");
    const auto file = root.productFolder().getChildFile ("User Presets/Mine.tovimbrapreset");
    EXPECT_EQ (library->currentPreset().filePath, file.getFullPathName());
    EXPECT_TRUE (library->currentPreset().isUserBank);

    // A second preset sorting first moves Mine to index 1; saving Mine again
    // replaces its file.
    auto other = stateBlock (distinctValues (0.02f));
    // "Alpha" sorts before "Mine", so saving it moves Mine to index 1. Saving Mine again replaces
    // its file, and the bytes loaded from index 1 are the ones from that last save.
    ASSERT_TRUE (library->savePreset (other, "Alpha", user));
    auto again = stateBlock (distinctValues (0.05f));
    ASSERT_TRUE (library->savePreset (again, "Mine", user));
    EXPECT_EQ (presetNames (*library, user), "Alpha,Mine");
    EXPECT_EQ (where (library->currentPreset()), "1:1:Mine");
    // loadPresetData hands over a block the caller owns, so it is held in a unique_ptr here.
    std::unique_ptr<juce::MemoryBlock> loaded (library->loadPresetData (user, 1));
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (readValues (*loaded), distinctValues (0.05f));

    EXPECT_EQ (snapshot (root.productFolder().getChildFile ("Factory Presets")), factoryBefore);
}

TEST (PresetLibrary, SavingANameThatDiffersInCaseOnlyMakesThatFileCurrent)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), {}, { "Mine" });
    auto library = makeLibrary();

    auto state = stateBlock (distinctValues (0.1f));
    // "mine" is a preset of its own, separate from "Mine". The bank then holds two presets, and
    // the newly written file is the one that becomes current.
    ASSERT_TRUE (library->savePreset (state, "mine", library->userBankIndex()));
    const auto current = library->currentPreset();
    EXPECT_EQ (current.name, "mine");
    EXPECT_EQ (juce::File (current.filePath).getFileName(), "mine.tovimbrapreset");
    EXPECT_EQ (library->presetsOfBank (library->userBankIndex()).size(), 2);
}

TEST (PresetLibrary, SaveRefusesEmptyAndOversizedStates)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), {}, { "Keep" });
    auto library = makeLibrary();
    const auto before = snapshot (root.getRoot());

    juce::MemoryBlock empty;
    // An empty state and a state as large as the file limit are both refused, and nothing on disk
    // or in the bank changes.
    EXPECT_FALSE (library->savePreset (empty, "Keep", library->userBankIndex()));
    juce::MemoryBlock huge ((size_t) PresetFileFormat::maximumFileSize, true);
    EXPECT_FALSE (library->savePreset (huge, "Keep", library->userBankIndex()));
    EXPECT_EQ (snapshot (root.getRoot()), before);
    EXPECT_EQ (presetNames (*library, library->userBankIndex()), "Keep");
}

TEST (PresetLibrary, HostileNamesAreRefusedAndNothingChanges)
{
    // An absolute name points into a folder of this test's own, outside the
    // product folder, which must stay empty.
    const auto outside = makeUniqueTempFolder ("tovimbra-outside-");
    // The names cover both separators, a leading "~", the dot names, the empty name and control
    // characters, plus an absolute path added below. Each is refused by savePreset and by
    // isSafePresetName alike.
    juce::StringArray names { "../x", "a/b", "a\\b", "~x", "~", "..", ".", "",
                              "line\nbreak", "tab\there", "nul\x01", "del\x7f" };
    names.add (outside.getChildFile ("hostile").getFullPathName());

    for (const auto& name : names)
    {
        TempAppDataRoot root;
        layOut (root.productFolder(), { { "01_LEADS", { "01_INIT" } } }, { "Keep" });
        auto library = makeLibrary();
        // Current is set to the user preset Keep, so the check after each refusal shows that
        // current was left alone.
        library->selectPreset (1, 0);
        const auto before = snapshot (root.getRoot());

        auto state = stateBlock (distinctValues());
        EXPECT_FALSE (library->savePreset (state, name, library->userBankIndex())) << name;
        EXPECT_EQ (state.getSize(), 124u) << name;
        EXPECT_EQ (snapshot (root.getRoot()), before) << name;
        EXPECT_EQ (where (library->currentPreset()), "1:0:Keep") << name;
        EXPECT_FALSE (PresetLibrary::isSafePresetName (name)) << name;
    }
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    outside.deleteRecursively();

    // Dots inside a name, a leading dot, a '~' that does not lead and non-ASCII letters are all
    // accepted.
    for (const char* fine : { "My Pad", "My_Pad 2.0", "x..y", ".hidden", "a~b", "Glöckchen" })
        EXPECT_TRUE (PresetLibrary::isSafePresetName (juce::String::fromUTF8 (fine))) << fine;
}

TEST (PresetLibrary, AFailedOverwriteKeepsTheOldPresetAndReportsFailure)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), {}, { "Keep" });
    auto library = makeLibrary();
    const auto file = root.productFolder().getChildFile ("User Presets/Keep.tovimbrapreset");
    juce::MemoryBlock original;
    ASSERT_TRUE (file.loadFileAsData (original));

    auto state = stateBlock (distinctValues (0.1f));
    {
        // The disk fills up part-way through the new content, so the save fails. Keep's old bytes
        // must remain whole and the bank must still list only Keep.
        FullDisk full;
        EXPECT_FALSE (library->savePreset (state, "Keep", library->userBankIndex()));
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    EXPECT_EQ (after, original);
    EXPECT_EQ (presetNames (*library, library->userBankIndex()), "Keep");
}

TEST (PresetLibrary, AFailedSaveLeavesTheBlockAsItWasAndARetryWritesTheWholeFile)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), {}, { "Keep" });
    auto library = makeLibrary();
    const auto file = root.productFolder().getChildFile ("User Presets/Keep.tovimbrapreset");

    auto state = stateBlock (distinctValues (0.1f));
    const auto stateBefore = state;
    {
        FullDisk full;
        EXPECT_FALSE (library->savePreset (state, "Keep", library->userBankIndex()));
    }
    // The failed save must not change the caller's block. If it did, the retry would write the
    // changed block, and the file would no longer equal presetFile built from the same values.
    EXPECT_EQ (state, stateBefore);

    ASSERT_TRUE (library->savePreset (state, "Keep", library->userBankIndex()));
    EXPECT_EQ (state, stateBefore);

    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, presetFile (distinctValues (0.1f)));   // exactly 140 bytes, one header
    EXPECT_EQ (written.getSize(), 140u);
}

// File names are limited to 255 bytes of UTF-8 here (the name and
// ".tovimbrapreset"): every name within it saves and lists under itself.
TEST (PresetLibrary, SavesEveryNameWhoseFileNameIsLegal)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), {}, { "Keep" });
    auto library = makeLibrary();
    const int user = library->userBankIndex();
    const auto userFolder = root.productFolder().getChildFile ("User Presets");

    // Every case here is within the limit or just one byte past it. The file name counted is the
    // preset name plus ".tovimbrapreset".
    struct Case { int fileNameBytes; int characterBytes; bool saved; };
    const Case cases[] = {
        { 254, 1, true }, { 255, 1, true }, { 256, 1, false },
        { 254, 2, true }, { 255, 2, true }, { 256, 2, false },
        { 254, 3, true }, { 255, 3, true }, { 256, 3, false },
    };
    juce::StringArray savedNames { "Keep" };
    for (const auto& c : cases)
    {
        const auto name = nameForFileNameBytes (c.fileNameBytes, c.characterBytes);
        ASSERT_EQ ((int) (name + ".tovimbrapreset").getNumBytesAsUTF8(), c.fileNameBytes);
        const auto before = library->currentPreset();
        // The values differ from case to case, so the loaded data can only match if this save
        // wrote it.
        const auto values = distinctValues ((float) (c.fileNameBytes * c.characterBytes) / 2000.0f);
        auto state = stateBlock (values);

        EXPECT_EQ (library->savePreset (state, name, user), c.saved) << c.fileNameBytes << " x" << c.characterBytes;
        if (c.saved)
        {
            savedNames.add (name);
            const auto current = library->currentPreset();
            EXPECT_TRUE (current.valid);
            EXPECT_EQ (current.name, name);
            std::unique_ptr<juce::MemoryBlock> loaded (library->loadPresetData (user, current.index));
            ASSERT_NE (loaded, nullptr);
            EXPECT_EQ (readValues (*loaded), values);
        }
        else
        {
            // A refused save leaves current as it was before.
            EXPECT_EQ (where (library->currentPreset()), where (before));
        }
        // Nothing but the presets in the folder.
        EXPECT_EQ (userFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), savedNames.size())
            << c.fileNameBytes << " x" << c.characterBytes;
    }

    // A library built afresh lists them all under the names they were saved as.
    savedNames.sort (true);
    // A library built afresh reads only what is on disk. Both lists are sorted the same way,
    // because the library's own order is not the order of sort (true).
    auto again = makeLibrary();
    juce::StringArray listed;
    for (const auto& preset : again->presetsOfBank (again->userBankIndex()))
        listed.add (preset.name);
    listed.sort (true);
    EXPECT_EQ (listed, savedNames);
}

#if ! JUCE_WINDOWS
TEST (PresetLibrary, ALeftOverOfACrashedSaveIsNeverListedAndGoesOnceStale)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), {}, { "Keep" });
    const auto userFolder = root.productFolder().getChildFile ("User Presets");

    // A host that dies part-way through a save: the child process is ended by
    // the file-size signal in the middle of writing the new content.
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    // In the child, core dumps are turned off, SIGXFSZ is set back to its default of ending the
    // process, and the file-size limit drops to 2 bytes. The write of the new content therefore
    // kills the child part-way through. _exit is reached only if that never happens, and the
    // parent's signal check then fails.
    if (child == 0)
    {
        rlimit noCore {};
        ::setrlimit (RLIMIT_CORE, &noCore);
        std::signal (SIGXFSZ, SIG_DFL);
        rlimit small {};
        ::getrlimit (RLIMIT_FSIZE, &small);
        small.rlim_cur = 2;
        ::setrlimit (RLIMIT_FSIZE, &small);
        PresetFolders::replaceFileWith (userFolder.getChildFile ("Crash.tovimbrapreset"), presetFile (distinctValues()));
        ::_exit (0);
    }
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    // The test only counts if the child was really ended by the file-size signal, since that
    // signal is what leaves a partly written file behind.
    ASSERT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGXFSZ);

    juce::Array<juce::File> leftOvers;
    for (const auto& entry : userFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        if (entry.getFileName() != "Keep.tovimbrapreset")
            leftOvers.add (entry);
    ASSERT_EQ (leftOvers.size(), 1);
    const auto leftOver = leftOvers.getFirst();
    // The left-over file name starts with '.', has no preset extension and is at most 32 bytes
    // long. A scan therefore never takes it for a preset, and its length stays the same whatever
    // the target's name.
    EXPECT_TRUE (leftOver.getFileName().startsWithChar ('.'));
    EXPECT_FALSE (leftOver.hasFileExtension ("tovimbrapreset"));
    EXPECT_LE (leftOver.getFileName().getNumBytesAsUTF8(), 32u);

    auto library = makeLibrary();
    const int user = library->userBankIndex();
    EXPECT_EQ (presetNames (*library, user), "Keep");

    // While it is fresh it may be another editor's save at work: it stays.
    auto state = stateBlock (distinctValues (0.2f));
    // A fresh left-over might belong to a save still running in another process, so a save here
    // must not remove it.
    ASSERT_TRUE (library->savePreset (state, "Second", user));
    EXPECT_TRUE (leftOver.existsAsFile());
    EXPECT_EQ (presetNames (*library, user), "Keep,Second");

    // Two days later it can only be a crash's, and the next save clears it.
    ASSERT_TRUE (leftOver.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (2)));
    ASSERT_TRUE (library->savePreset (state, "Third", user));
    EXPECT_FALSE (leftOver.exists());
    EXPECT_EQ (userFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
}
#endif

TEST (PresetLibrary, UserPresetsAsAFilePrintsOneLineAndSaveFails)
{
    TempAppDataRoot root;
    writeBytes (root.productFolder().getChildFile ("User Presets"), "not a folder");
    auto library = makeLibrary();
    auto state = stateBlock (distinctValues());

    bool saved = true;
    // The capture is done inline rather than through a lambda: it starts before the save and ends
    // right after it.
    testing::internal::CaptureStdout();
    saved = library->savePreset (state, "Mine", library->userBankIndex());
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "Invalid path (pathname is file)\n");
    EXPECT_FALSE (saved);
    // The file standing where the folder should be keeps its content; nothing is written over it.
    EXPECT_EQ (root.productFolder().getChildFile ("User Presets").loadFileAsString(), "not a folder");
}

TEST (PresetLibrary, DeleteWorksInTheUserBankOnly)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_LEADS", { "01_INIT" } } }, { "A", "B" });
    auto library = makeLibrary();
    const auto factoryFile = root.productFolder().getChildFile ("Factory Presets/01_LEADS/01_INIT.tovimbrapreset");

    // Factory presets cannot be deleted. The file stays, and current stays valid.
    library->selectPreset (0, 0);
    EXPECT_FALSE (library->deletePreset (0, 0));
    EXPECT_TRUE (factoryFile.existsAsFile());
    EXPECT_TRUE (library->currentPreset().valid);
    EXPECT_FALSE (library->deletePreset (5, 0));

    // User bank 1 holds only A and B, so index 2 is refused.
    EXPECT_FALSE (library->deletePreset (1, 2));
    EXPECT_TRUE (library->selectPreset (1, 0));
    // Deleting the current preset marks it not valid but keeps its indices and name, and the bank
    // is rescanned down to B.
    EXPECT_TRUE (library->deletePreset (1, 0));
    EXPECT_EQ (where (library->currentPreset()), "!1:0:A");   // not valid, name kept
    EXPECT_FALSE (root.productFolder().getChildFile ("User Presets/A.tovimbrapreset").exists());
    EXPECT_EQ (presetNames (*library, 1), "B");

    // Deleting another preset leaves current alone.
    EXPECT_TRUE (library->selectPreset (0, 0));
    EXPECT_TRUE (library->deletePreset (1, 0));
    EXPECT_EQ (where (library->currentPreset()), "0:0:INIT");
    EXPECT_EQ (presetNames (*library, 1), "");
}

#if ! JUCE_WINDOWS
TEST (PresetLibrary, AFifoAmongTheUserPresetsIsSkippedWithoutBlockingTheScan)
{
    // "User Presets" may be writable by every user of the machine: a named
    // pipe left there must not stop the instrument from loading.
    TempAppDataRoot root;
    // B's name places the pipe between A and C, so the scan has to step past it and go on to C.
    layOut (root.productFolder(), { { "01_LEADS", { "01_INIT" } } }, { "A", "C" });
    const auto fifo = root.productFolder().getChildFile ("User Presets/B.tovimbrapreset");
    ASSERT_TRUE (makeFifo (fifo));

    std::unique_ptr<PresetLibrary> library;
    // Building the library must return without any writer opening the pipe, and the pipe must not
    // be listed.
    EXPECT_TRUE (finishesWithoutAWriter (fifo, [&] { library = makeLibrary(); }));
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (presetNames (*library, 1), "A,C");
}
#endif

TEST (PresetLibrary, DeleteClearsAMatchingCurrentBeforeJudgingTheIndices)
{
    TempAppDataRoot root;
    // With no factory banks, the user bank is bank 0.
    layOut (root.productFolder(), {}, { "A", "B", "C" });
    auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 2));

    // C vanishes behind the library's back; a rescan of the bank cannot place
    // it, so current keeps pointing one past the end of the list.
    ASSERT_TRUE (root.productFolder().getChildFile ("User Presets/C.tovimbrapreset").deleteFile());
    // The rescan cannot find C, so current keeps index 2 and stays valid, one past the end of the
    // two presets left.
    ASSERT_TRUE (library->scanBank (0));
    ASSERT_EQ (where (library->currentPreset()), "0:2:C");

    // Index 2 is out of range, so the delete fails. Current still matches bank and index, though,
    // and it is marked not valid before the indices are checked.
    EXPECT_FALSE (library->deletePreset (0, 2));
    EXPECT_EQ (where (library->currentPreset()), "!0:2:C");
    EXPECT_EQ (presetNames (*library, 0), "A,B");
}

TEST (PresetLibrary, ScanningABankWhoseFolderIsGoneKeepsItsPresets)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_A", { "01_a1", "02_a2" } } }, { "u1" });
    auto library = makeLibrary();

    ASSERT_TRUE (root.productFolder().getChildFile ("Factory Presets/01_A").deleteRecursively());
    ASSERT_TRUE (root.productFolder().getChildFile ("User Presets").deleteRecursively());
    // Scanning a bank whose folder is gone returns false and leaves the presets it already listed
    // as they were.
    EXPECT_FALSE (library->scanBank (0));
    EXPECT_FALSE (library->scanBank (1));
    EXPECT_EQ (presetNames (*library, 0), "a1,a2");
    EXPECT_EQ (presetNames (*library, 1), "u1");
}

TEST (PresetLibrary, RescanFollowsTheCurrentPresetToItsNewIndex)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), {}, { "M" });
    auto library = makeLibrary();
    ASSERT_TRUE (library->selectPreset (0, 0));

    // A new user preset, "A", sorts before "M". Rescanning bank 0 moves the current preset from
    // index 0 to index 1 and keeps it valid.
    userPreset (root.productFolder(), "A", distinctValues());
    EXPECT_TRUE (library->scanBank (0));
    EXPECT_EQ (where (library->currentPreset()), "0:1:M");
    // There is only one bank, so scanning bank 1 fails.
    EXPECT_FALSE (library->scanBank (1));

    // A full rescan leaves current with its old indices, but not valid and named "missing preset".
    library->rescan();
    EXPECT_EQ (where (library->currentPreset()), "!0:1:missing preset");
}

TEST (PresetLibrary, KeepsItsOwnCopiesOfTheStringsItIsGiven)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_LEADS", { "01_INIT" } } });

    std::unique_ptr<PresetLibrary> library;
    {
        auto extension = std::make_unique<juce::String> ("tovimbrapreset");
        auto group = std::make_unique<juce::String> ("group.merlokind.tovimbra");
        auto factory = std::make_unique<juce::String> ("Factory Presets");
        auto user = std::make_unique<juce::String> ("User Presets");
        // The strings are passed by reference. Three of them are changed right after construction,
        // and all four are destroyed at the end of this block.
        library = std::make_unique<PresetLibrary> (*extension, 124, *group, *factory, *user);
        *extension = "changed";
        *factory = "changed";
        *user = "changed";
    }

    // The factory bank is still found, both straight away and after a rescan, and the save still
    // lands in User Presets. So the library uses copies it took itself, not the caller's changed
    // or destroyed strings.
    EXPECT_EQ (presetNames (*library, 0), "INIT");
    library->rescan();
    EXPECT_EQ (presetNames (*library, 0), "INIT");
    auto state = stateBlock (distinctValues());
    ASSERT_TRUE (library->savePreset (state, "Mine", library->userBankIndex()));
    EXPECT_TRUE (root.productFolder().getChildFile ("User Presets/Mine.tovimbrapreset").existsAsFile());
}

TEST (PresetLibrary, ConcurrentSelectionsKeepCurrentWhole)
{
    TempAppDataRoot root;
    layOut (root.productFolder(), { { "01_A", { "01_a1", "02_a2", "03_a3" } }, { "02_B", { "01_b1", "02_b2" } } },
            { "u1" });
    auto library = makeLibrary();
    // The copy stays valid for comparison, because scanBank only rescans folders whose content
    // does not change in this test.
    const auto banks = library->banks();

    // What a host restoring state on its own thread does.
    int restored = 0;
    // The other thread holds the library's lock across the whole select and its fallback to
    // marking current invalid, so no other thread sees the gap between the two.
    RepeatingThread other ([&]
    {
        const int i = restored++;
        const juce::ScopedLock sl (library->getLock());
        const auto& bank = banks.getReference (i % banks.size());
        // An empty bank gets hash 1, and every seventh round passes hash 99, so the failure path
        // also gets exercised.
        const int presetHash = bank.presets.isEmpty() ? 1 : bank.presets[i % bank.presets.size()].name.hashCode();
        if (! library->selectPresetByHash (bank.displayName.hashCode(), i % 7 == 0 ? 99 : presetHash))
            library->markCurrentPresetInvalid();
    });

    // The main thread calls the library without taking the lock and mixes every kind of selection,
    // navigation and rescan.
    for (int i = 0; i < 20000; ++i)
    {
        switch (i % 5)
        {
            case 0: library->nextPreset(); break;
            case 1: library->previousPreset(); break;
            case 2: library->selectPreset (i % 3, i % 2); break;
            case 3: library->scanBank (i % 3); break;
            default: library->selectPresetByName ("B", "b2"); break;
        }

        // Every valid current is one of the presets, field for field.
        const auto current = library->currentPreset();
        // Any valid current must match one of the presets in every field. A record pieced together
        // from two selections made by different threads would fail one of these checks.
        if (current.valid)
        {
            ASSERT_TRUE (juce::isPositiveAndBelow (current.bankIndex, banks.size()));
            const auto& bank = banks.getReference (current.bankIndex);
            ASSERT_TRUE (juce::isPositiveAndBelow (current.index, bank.presets.size()));
            const auto& expected = bank.presets.getReference (current.index);
            ASSERT_EQ (current.name, expected.name);
            ASSERT_EQ (current.filePath, expected.filePath);
            ASSERT_EQ (current.isUserBank, expected.isUserBank);
        }
    }
}
