// SPDX-License-Identifier: GPL-3.0-or-later
// The preset controller: loading presets into the processor, and importing
// and exporting single preset files through the file chooser, here answered
// by a stand-in with real files.
#include "BrowserRig.h"

#include "UniqueTempFolder.h"

#include <optional>

using namespace browserrig;
using presetfixtures::distinctValues;
using presetfixtures::presetFile;
using presetfixtures::stateBlock;
using presetfixtures::where;

namespace
{
// A folder outside the product folder for the user's own files.
struct OutsideFolder
{
    juce::File folder = makeUniqueTempFolder ("tovimbra-files-");
    ~OutsideFolder() { folder.deleteRecursively(); }

    juce::File write (const juce::String& name, const juce::MemoryBlock& data) const
    {
        auto file = folder.getChildFile (name);
        presetfixtures::writeBytes (file, data);
        return file;
    }
};

juce::MemoryBlock bytes (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

juce::MemoryBlock filled (size_t size, char value)
{
    juce::MemoryBlock block (size);
    block.fillWith ((juce::uint8) value);
    return block;
}
} // namespace

//==============================================================================
TEST (PresetController, LoadPresetSetsTheParametersAndLeavesTheCurrentPreset)
{
    // A fresh rig starts on preset 0:0 "INIT"; loadPreset copies bank 1, preset 3 into the
    // parameters but leaves the library's current preset at INIT.
    BrowserRig rig;
    EXPECT_TRUE (rig.controller->loadPreset (1, 3));
    EXPECT_EQ (rig.parameters(), rig.presetValues (1, 3));
    EXPECT_EQ (where (rig.library()->currentPreset()), "0:0:INIT");

    const auto before = rig.parameters();
    // Negative indices, preset 6, bank 7 and the user bank are each expected to be refused, and no
    // refused call may move any parameter.
    for (auto [bank, preset] : { std::pair { -1, 0 }, { 0, -1 }, { 0, 6 }, { 7, 0 }, { userBank, 0 } })
    {
        EXPECT_FALSE (rig.controller->loadPreset (bank, preset)) << bank << ":" << preset;
        EXPECT_EQ (rig.parameters(), before);
    }
    // Only the one accepted load reached the editor: the five refused calls add nothing to
    // stateLoads.
    EXPECT_EQ (rig.editor->stateLoads, 1);
}

TEST (PresetController, GetCurrentStateIsThePresetFormOfTheState)
{
    BrowserRig rig;
    // Parameter 4 is moved first, so the returned state cannot match just by being the default
    // sound.
    rig.processor->getParameters()[4]->setValueNotifyingHost (0.625f);
    // The test takes ownership of the returned block and frees it at scope end.
    std::unique_ptr<juce::MemoryBlock> state (rig.controller->getCurrentState());
    ASSERT_NE (state, nullptr);
    // The state is 124 bytes with no header; an exported file adds a 16-byte header to it, giving
    // the 140 bytes checked by the export tests.
    EXPECT_EQ (state->getSize(), 124u);
    EXPECT_EQ (presetfixtures::readValues (*state), rig.parameters());
}

TEST (PresetController, TheChoosersAskWithTheirTitlesPatternsAndFlags)
{
    // Each case names the panel button to click through a member-function pointer, the title it
    // should ask with, and the flags it should pass.
    const struct { void (BrowserRig::*click)(); const char* title; int flags; } cases[] = {
        { &BrowserRig::clickLoad, "Import Preset", 5 },     // open, files
        { &BrowserRig::clickExport, "Export Preset", 134 }, // save, files, ask before overwriting
    };
    BrowserRig rig;
    // The browser must be open before its panel buttons can be clicked.
    rig.clickBarName();
    for (const auto& c : cases)
    {
        // Cleared before each click, so the size check counts only the request from this click.
        rig.chooser.requests.clear();
        (rig.*c.click)();
        ASSERT_EQ (rig.chooser.requests.size(), 1u) << c.title;
        EXPECT_EQ (rig.chooser.requests[0].title, c.title);
        EXPECT_EQ (rig.chooser.requests[0].pattern, "*.tovimbrapreset");
        EXPECT_EQ (rig.chooser.requests[0].flags, c.flags);
        // An empty file answers as Cancel and ends the pending request before the next case.
        rig.chooser.answer ({});
    }
    // Neither cancelled request loaded any state.
    EXPECT_EQ (rig.editor->stateLoads, 0);
}

//==============================================================================
TEST (PresetController, ImportLoadsAPresetFileAndAHeaderlessStateBlock)
{
    OutsideFolder files;
    // The shown name is the file name without its last extension: "raw.state.bin" shows as
    // "raw.state".
    struct Case { const char* fileName; juce::MemoryBlock data; const char* shown; };
    const Case cases[] = {
        { "From a friend.tovimbrapreset", presetFile (distinctValues (0.02f)), "From a friend" },
        { "raw.state.bin", stateBlock (distinctValues (0.02f)), "raw.state" },
    };

    for (const auto& c : cases)
    {
        // A fresh rig per case with one user preset, "Mine", so that row 0 of the user bank can be
        // selected and the Save button enabled before the import.
        BrowserRig rig ({ { "Mine", distinctValues (0.04f) } });
        rig.clickBarName();
        rig.clickBankRow (userBank);
        rig.clickPresetRow (0);
        // Precondition: Save is enabled, so the later check proves the import itself disabled it.
        ASSERT_TRUE (rig.view().getPanel().getSaveButton().isButtonEnabled());

        const auto file = files.write (c.fileName, c.data);
        rig.clickLoad();
        rig.chooser.answer (file);

        EXPECT_EQ (rig.parameters(), distinctValues (0.02f)) << c.fileName;
        const auto current = rig.library()->currentPreset();
        // An imported preset belongs to no bank, so it is marked not valid: the bar colours its
        // name "invalid" and Save turns off.
        EXPECT_FALSE (current.valid) << c.fileName;
        EXPECT_EQ (current.name, c.shown) << c.fileName;
        EXPECT_EQ (rig.bar().getPreset().name, c.shown) << c.fileName;
        EXPECT_EQ (barNameColour (rig.bar()), "invalid") << c.fileName;
        EXPECT_FALSE (rig.view().getPanel().getSaveButton().isButtonEnabled()) << c.fileName;
        // No row stays highlighted, and the file was only read.
        for (int i = 0; i < rig.view().getPresetList().getNumItems(); ++i)
            EXPECT_FALSE (rig.view().getPresetList().getItem (i)->isSelected()) << c.fileName;
        // Import only reads: the file on disk is byte for byte what was written.
        EXPECT_EQ (bytes (file), c.data);
        testassets::writeShot (gui::snapshot (rig.bar()), "browser-bar-imported.png");
    }
}

TEST (PresetController, ImportOfAnythingButAPresetChangesNothing)
{
    OutsideFolder files;
    // A valid preset file followed by maximumFileSize zero bytes, so its total size is over the
    // bound however the header reads.
    auto overBound = presetFile (distinctValues());
    overBound.append (filled ((size_t) PresetFileFormat::maximumFileSize, 0).getData(),
                      (size_t) PresetFileFormat::maximumFileSize);
    {
        // A header whose length word matches: only the size bound refuses it.
        const auto total = juce::ByteOrder::swapIfBigEndian ((juce::uint32) overBound.getSize());
        // swapIfBigEndian makes the word little-endian on any host; written into bytes 12 to 15,
        // the header's length word then equals the real size, so only the size check can reject
        // the file.
        overBound.copyFrom (&total, 12, 4);
    }

    // Each case makes its file only when called, after its own rig exists.
    struct Case { const char* what; std::function<juce::File()> make; };
    const Case cases[] = {
        { "123 bytes", [&] { return files.write ("short.tovimbrapreset", filled (123, 1)); } },
        { "125 bytes", [&] { return files.write ("long.tovimbrapreset", filled (125, 1)); } },
        { "empty", [&] { return files.write ("empty.tovimbrapreset", {}); } },
        { "a wrong length word", [&] {
              auto data = presetFile (distinctValues());
              // Byte 12 is the low byte of the little-endian length word, so the header now claims
              // 100 bytes while the file holds 140.
              data[12] = 100;
              return files.write ("lying.tovimbrapreset", data); } },
        { "a folder", [&] {
              auto folder = files.folder.getChildFile ("folder.tovimbrapreset");
              // A directory carrying the preset extension, which the chooser could still hand
              // back.
              folder.createDirectory();
              return folder; } },
        { "above the size bound", [&] { return files.write ("huge.tovimbrapreset", overBound); } },
        { "gone before reading", [&] {
              auto file = files.write ("gone.tovimbrapreset", presetFile (distinctValues()));
              // The File object keeps naming the path after the delete, so import is asked for
              // something that no longer exists.
              file.deleteFile();
              return file; } },
        { "a sparse file of 8 GiB", [&] {
              // Never read whole: the size alone refuses it.
              auto file = files.write ("sparse.tovimbrapreset", presetFile (distinctValues()));
              juce::FileOutputStream out (file);
              // (juce::int64) 8 << 30 is 8,589,934,592; writing one byte there makes the file that
              // long plus one while little is actually written.
              out.setPosition ((juce::int64) 8 << 30);
              out.writeByte (0);
              return file; } },
    };

    for (const auto& c : cases)
    {
        // A new rig per case, so each case starts from INIT with no loads.
        BrowserRig rig;
        rig.clickBarName();
        const auto before = rig.parameters();
        const auto file = c.make();

        rig.clickLoad();
        rig.chooser.answer (file);
        EXPECT_EQ (rig.parameters(), before) << c.what;
        EXPECT_EQ (rig.editor->stateLoads, 0) << c.what;
        // The current preset stays INIT, and stays valid, after every refused file.
        EXPECT_EQ (where (rig.library()->currentPreset()), "0:0:INIT") << c.what;
        EXPECT_EQ (rig.bar().getPreset().name, "INIT") << c.what;
        EXPECT_EQ (barNameColour (rig.bar()), "valid") << c.what;
    }
}

#if ! JUCE_WINDOWS
// Opening a FIFO for reading blocks on POSIX until a writer appears; import must return with no
// writer ever attached.
TEST (PresetController, ImportOfANamedPipeNeitherWaitsNorLoads)
{
    OutsideFolder files;
    BrowserRig rig;
    const auto fifo = files.folder.getChildFile ("pipe.tovimbrapreset");
    ASSERT_TRUE (presetfixtures::makeFifo (fifo));

    // Starts true, so a false afterwards can only come from importFile itself.
    bool imported = true;
    EXPECT_TRUE (presetfixtures::finishesWithoutAWriter (fifo, [&] { imported = rig.controller->importFile (fifo); }));
    EXPECT_FALSE (imported);
    EXPECT_EQ (rig.editor->stateLoads, 0);
}
#endif

//==============================================================================
TEST (PresetController, ExportWritesTheStateAsItWasAtTheClick)
{
    OutsideFolder files;
    BrowserRig rig;
    rig.clickBarName();
    // Parameter 2 is set before the export click; the file must hold this value and not the 0.9
    // set while the chooser is open.
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.375f);
    const auto atClick = rig.parameters();

    rig.clickExport();
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.9f);   // while the chooser is open
    const auto target = files.folder.getChildFile ("Out.tovimbrapreset");
    rig.chooser.answer (target);

    const auto written = bytes (target);
    // 140 bytes: the 16-byte header plus the 124-byte state.
    ASSERT_EQ (written.getSize(), 140u);
    const juce::uint8 header[] = { 0x6B, 0x72, 0x65, 0x4D, 0x6D, 0x79, 0x34, 0x52,
                                   0x00, 0x00, 0x00, 0x01, 0x8C, 0x00, 0x00, 0x00 };
    EXPECT_EQ (std::memcmp (written.getData(), header, sizeof (header)), 0);
    EXPECT_EQ (presetfixtures::readValues (written, 16), atClick);
    // Exactly one entry in the folder: the export left no other file beside the target.
    EXPECT_EQ (files.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);   // nothing left beside it

    // Cancelling writes nothing.
    rig.clickExport();
    // Cancel answers with an empty file; the folder still holds only Out.tovimbrapreset.
    rig.chooser.answer ({});
    EXPECT_EQ (files.folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);

    // The exported file imports back to the same sound.
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.1f);
    rig.clickLoad();
    rig.chooser.answer (target);
    EXPECT_EQ (rig.parameters(), atClick);
    EXPECT_EQ (rig.library()->currentPreset().name, "Out");
}

TEST (PresetController, ExportOverAnExistingFileReplacesItCompletely)
{
    OutsideFolder files;
    BrowserRig rig;
    // The old file is 4000 bytes; after export it must be exactly 140, so the new content replaced
    // it instead of being written over its start.
    const auto target = files.write ("Old.tovimbrapreset", filled (4000, 'x'));

    rig.clickBarName();
    rig.clickExport();
    rig.chooser.answer (target);
    const auto written = bytes (target);
    EXPECT_EQ (written.getSize(), 140u);
    EXPECT_EQ (presetfixtures::readValues (written, 16), rig.parameters());
}

TEST (PresetController, AFailedExportLeavesTheOldFileIntact)
{
    OutsideFolder files;
    BrowserRig rig;
    const auto old = filled (300, 'o');

    // The disk fills up part-way through the new content, the target is a
    // folder, or its folder is a file.
    const auto blockedTarget = files.write ("Blocked.tovimbrapreset", old);
    // A folder with a file inside cannot be replaced by a file.
    const auto folderTarget = files.folder.getChildFile ("Folder.tovimbrapreset");
    ASSERT_TRUE (folderTarget.getChildFile ("inside").create());
    // A plain file that a later target treats as its parent folder.
    const auto fileAsFolder = files.write ("plain", old);

    rig.clickBarName();
    rig.clickExport();
    {
        // While full lives, writes run out of space; its block holds only the chooser answer and a
        // direct static exportTo call, which must report false.
        presetfixtures::FullDisk full;
        rig.chooser.answer (blockedTarget);
        EXPECT_FALSE (PresetManagerController::exportTo (blockedTarget, presetFile (distinctValues())));
    }
    // One target is a folder and the other lies under a plain file; neither path can take a file.
    for (const auto& target : { folderTarget, fileAsFolder.getChildFile ("x.tovimbrapreset") })
    {
        rig.clickExport();
        rig.chooser.answer (target);
    }
    EXPECT_EQ (bytes (blockedTarget), old);
    EXPECT_TRUE (folderTarget.getChildFile ("inside").existsAsFile());
    EXPECT_EQ (bytes (fileAsFolder), old);
    // Three entries, Blocked, Folder and plain: no failed export left a temporary file behind.
    EXPECT_EQ (files.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);   // nothing left beside them
}

TEST (PresetController, AChooserAnsweringAfterTheEditorWentDoesNothing)
{
    OutsideFolder files;
    const auto file = files.write ("Late.tovimbrapreset", presetFile (distinctValues()));
    std::function<void (const juce::File&)> late;
    {
        BrowserRig rig;
        rig.clickBarName();
        rig.clickLoad();
        // The pending answer is taken out before the rig and its controller are destroyed, so it
        // can be called afterwards.
        late = std::move (rig.chooser.pending);
    }
    late (file);   // must not touch the controller that is gone

    // Only the latest request's answer counts.
    BrowserRig rig;
    rig.clickBarName();
    rig.clickLoad();
    // The first request's answer is kept while a second Load click makes a newer request;
    // answering the first loads nothing, and only the latest answer loads once.
    auto first = std::move (rig.chooser.pending);
    rig.clickLoad();
    first (file);
    EXPECT_EQ (rig.editor->stateLoads, 0);
    rig.chooser.answer (file);
    EXPECT_EQ (rig.editor->stateLoads, 1);
}

//==============================================================================
namespace
{
// A failed export keeps the browser open, shows the fixed failure text, and draws more than 20 ink
// pixels on the failure line.
void expectExportFailureShown (BrowserRig& rig, const std::string& what)
{
    EXPECT_TRUE (rig.view().isOpen()) << what;
    EXPECT_EQ (rig.view().getFailureText(), "The preset could not be exported.") << what;
    EXPECT_GT (browsertest::failureInk (rig.view(), failureLine()), 20) << what;
}

void expectNoFailureShown (BrowserRig& rig, const std::string& what)
{
    // No text and no ink at all on the failure line.
    EXPECT_TRUE (rig.view().getFailureText().isEmpty()) << what;
    EXPECT_EQ (browsertest::failureInk (rig.view(), failureLine()), 0) << what;
}

// The values an exported preset file holds; none when it is not one.
presetfixtures::Values exportedValues (const juce::File& file)
{
    const auto data = bytes (file);
    // Anything other than 140 bytes yields empty values, which never equal the parameters, so a
    // missing or wrong file fails the comparison.
    if (data.getSize() != 140)
        return {};
    return presetfixtures::readValues (data, 16);
}

} // namespace

TEST (PresetController, ExportAddsTheExtensionToANameWithoutIt)
{
    // Import lists *.tovimbrapreset only: an export must always be one.
    const struct { const char* typed; const char* written; } cases[] = {
        { "My Pad", "My Pad.tovimbrapreset" },
        { "My Pad.tovimbrapreset", "My Pad.tovimbrapreset" },
        { "Pad.v2", "Pad.v2.tovimbrapreset" },                       // another extension stays, ours follows
        { "Pad.tovimbrapreset.old", "Pad.tovimbrapreset.old.tovimbrapreset" },
    };
    for (const auto& c : cases)
    {
        // A fresh folder per case, so the listing holds only this export.
        OutsideFolder files;
        BrowserRig rig;
        rig.clickBarName();
        rig.clickExport();
        rig.chooser.answer (files.folder.getChildFile (c.typed));

        const auto written = files.folder.findChildFiles (juce::File::findFilesAndDirectories, false);
        // Exactly one file: the extension is added once and an existing one is not doubled.
        ASSERT_EQ (written.size(), 1) << c.typed;
        EXPECT_EQ (written[0].getFileName(), c.written) << c.typed;
        EXPECT_EQ (exportedValues (written[0]), rig.parameters()) << c.typed;
        expectNoFailureShown (rig, c.typed);
    }
}

TEST (PresetController, ReplacingAFileUnderTheCompletedNameIsAskedFirst)
{
    // The chooser asked only about "My Pad"; "My Pad.tovimbrapreset" is the
    // browser's own question.
    OutsideFolder files;
    const auto old = filled (300, 'o');
    // A file already exists under the name "My Pad" completes to, though the chooser was asked
    // only about "My Pad".
    const auto existing = files.write ("My Pad.tovimbrapreset", old);
    // The user preset "Mine" lets the same dialogue be checked later as a delete question.
    BrowserRig rig ({ { "Mine", distinctValues (0.04f) } });
    auto& dialogue = rig.view().getDialogue();
    // The dialogue counts as shown only while it is a child of the browser view.
    const auto dialogueShown = [&] { return dialogue.getParentComponent() == &rig.view(); };
    const auto exportAs = [&] (const char* typed)
    {
        rig.clickExport();
        rig.chooser.answer (files.folder.getChildFile (typed));
    };

    rig.clickBarName();
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.375f);
    const auto atClick = rig.parameters();
    exportAs ("My Pad");
    // The completed name exists, so the browser asks first and writes nothing until answered.
    ASSERT_TRUE (dialogueShown());
    EXPECT_EQ (dialogue.getTitleLabel().getText(), "Replace file?");
    EXPECT_EQ (dialogue.getNameLabel().getText(), "My Pad.tovimbrapreset");
    EXPECT_TRUE (dialogue.getOverwriteButton().isVisible());
    EXPECT_FALSE (dialogue.getDeleteButton().isVisible());
    // Overwrite and Cancel have fixed places in the replace question; the delete question moves
    // Cancel to x 157.
    EXPECT_EQ (dialogue.getOverwriteButton().getBounds(), juce::Rectangle<int> (207, 175, 56, 24));
    EXPECT_EQ (dialogue.getCancelButton().getBounds(), juce::Rectangle<int> (141, 175, 48, 24));
    testassets::writeShot (gui::snapshot (rig.view()), "browser-replace-question.png");
    EXPECT_EQ (bytes (existing), old);

    // Cancel writes nothing, under either name.
    rig.click (dialogue.getCancelButton(), gui::centreOf (dialogue.getCancelButton()));
    EXPECT_FALSE (dialogueShown());
    EXPECT_EQ (bytes (existing), old);
    EXPECT_EQ (files.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Closing the browser over the question writes nothing either.
    exportAs ("My Pad");
    ASSERT_TRUE (dialogueShown());
    // Closing the browser by its veil drops the pending question without writing.
    rig.clickVeil();
    EXPECT_FALSE (rig.view().isOpen());
    EXPECT_EQ (bytes (existing), old);

    // Overwrite replaces it with the sound as it was at the export click, and
    // a later delete dialogue still deletes.
    rig.clickBarName();
    exportAs ("My Pad");
    // Changed after the export click, while the question is open: the file must still get the
    // values captured at the click.
    rig.processor->getParameters()[2]->setValueNotifyingHost (0.9f);   // while asked
    rig.click (dialogue.getOverwriteButton(), gui::centreOf (dialogue.getOverwriteButton()));
    EXPECT_FALSE (dialogueShown());
    EXPECT_EQ (exportedValues (existing), atClick);
    EXPECT_EQ (files.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    expectNoFailureShown (rig, "overwritten");

    rig.clickBankRow (userBank);
    rig.clickTrash (0);
    // The same dialogue object, now with Delete in place of Overwrite.
    ASSERT_TRUE (dialogueShown());   // the same dialogue, now asking before a delete
    EXPECT_TRUE (dialogue.getDeleteButton().isVisible());
    EXPECT_FALSE (dialogue.getOverwriteButton().isVisible());
    EXPECT_EQ (dialogue.getCancelButton().getBounds(), juce::Rectangle<int> (157, 175, 48, 24));
    rig.clickDelete();
    EXPECT_FALSE (rig.userFolder().getChildFile ("Mine.tovimbrapreset").exists());
    // Deleting the user preset leaves the exported file untouched.
    EXPECT_EQ (exportedValues (existing), atClick);
}

TEST (PresetController, AFailedExportSaysSoInTheBrowser)
{
    OutsideFolder files;
    const auto blockedTarget = files.write ("Blocked.tovimbrapreset", filled (300, 'o'));
    const auto folderTarget = files.folder.getChildFile ("Folder.tovimbrapreset");
    ASSERT_TRUE (folderTarget.createDirectory());
    const auto fileAsFolder = files.write ("plain", filled (300, 'o'));

    // Typing "Folder" completes to Folder.tovimbrapreset, the directory made above, so that case
    // fails on the completed name.
    const struct { const char* what; juce::File target; bool diskFull; } cases[] = {
        { "the new content cannot be written", blockedTarget, true },
        { "the target is a folder", folderTarget, false },
        { "the completed name is a folder", files.folder.getChildFile ("Folder"), false },
        { "the folder is a file", fileAsFolder.getChildFile ("x.tovimbrapreset"), false },
    };
    // One rig for all cases, so each new export must first clear the previous failure line.
    BrowserRig rig;
    rig.clickBarName();
    for (const auto& c : cases)
    {
        rig.clickExport();
        expectNoFailureShown (rig, c.what);   // a new export starts without the old line
        {
            // FullDisk only where the case needs it, held just for the answer.
            std::optional<presetfixtures::FullDisk> full;
            if (c.diskFull)
                full.emplace();
            rig.chooser.answer (c.target);
        }
        expectExportFailureShown (rig, c.what);
    }
    testassets::writeShot (gui::snapshot (rig.view()), "browser-export-failed.png");

    // The next click elsewhere takes the line away.
    rig.clickBankRow (1);
    expectNoFailureShown (rig, "after a bank click");
}

TEST (PresetController, ExportWritesEveryFileNameUpToTheLongestTheSystemAllows)
{
    // 255 bytes is the longest file name here; the name counts in UTF-8 bytes.
    for (const int characterBytes : { 1, 3 })   // a, \u20ac
    {
        // 254 and 255 bytes must export; 256 must write nothing and show the failure.
        for (const int fileNameBytes : { 254, 255, 256 })
        {
            const auto what = std::to_string (fileNameBytes) + " bytes, characters of " + std::to_string (characterBytes);
            OutsideFolder files;
            BrowserRig rig;
            const auto name = presetfixtures::nameForFileNameBytes (fileNameBytes, characterBytes);
            const auto target = files.folder.getChildFile (name + ".tovimbrapreset");
            // Precondition: the built name, extension included, has exactly the wanted byte count.
            ASSERT_EQ (std::strlen (target.getFileName().toRawUTF8()), (size_t) fileNameBytes);

            rig.clickBarName();
            rig.clickExport();
            rig.chooser.answer (target);

            if (fileNameBytes <= 255)
            {
                EXPECT_EQ (exportedValues (target), rig.parameters()) << what;
                EXPECT_EQ (files.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << what;
                expectNoFailureShown (rig, what);
            }
            else
            {
                EXPECT_EQ (files.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << what;
                expectExportFailureShown (rig, what);
            }
        }
    }
}
