// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/CommonAppData.h"
#include "presets/PresetFolders.h"

#include "PresetFixtures.h"
#include "TempAppDataRoot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace presetfixtures;

namespace
{

// Wraps a C string as a MemoryBlock of exactly its characters, without the terminating zero, so
// bytes ("hello") is five bytes long and a file written from it reads back through
// loadFileAsString as "hello".
juce::MemoryBlock bytes (const char* text)
{
    return juce::MemoryBlock (text, std::strlen (text));
}

// Reduces files to their bare names and keeps the order they came in, so the tests can compare the
// order a listing returned.
juce::StringArray names (const juce::Array<juce::File>& files)
{
    juce::StringArray result;
    for (const auto& f : files)
        result.add (f.getFileName());
    return result;
}

// Runs f with standard output captured and returns what it printed.
template <typename Fn>
std::string capturedStdout (Fn&& f)
{
    // The capture covers the whole process's standard output, so anything printed while f runs
    // ends up in the result, and only what is printed between these two calls.
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

} // namespace

#if ! JUCE_WINDOWS
// Opening a named pipe for reading normally blocks until a writer opens the other end, so readFile
// has to refuse the pipe without waiting for one. The listing check first shows that listFolder
// does not filter the pipe out, so the refusal happens in readFile itself.
TEST (PresetFolders, ReadFileRefusesAFifoWithoutWaitingForAWriter)
{
    TempAppDataRoot root;
    // The pipe carries the preset extension, so it matches the same wildcard a real preset would.
    const auto fifo = root.productFolder().getChildFile ("User Presets/Stuck.tovimbrapreset");
    ASSERT_TRUE (makeFifo (fifo));
    PresetFolders folders ("Tovimbra", {});

    // The listing offers it like any preset file.
    EXPECT_EQ (names (folders.listFolder (fifo.getParentDirectory(), "*.tovimbrapreset", PresetFolders::filesOnly)),
               juce::StringArray ("Stuck.tovimbrapreset"));

    bool refused = false;
    // refused is only set if the lambda returns, and finishesWithoutAWriter reports whether it
    // returned while no writer ever opened the pipe. Both checks are needed to tell a refusal
    // apart from a hang.
    EXPECT_TRUE (finishesWithoutAWriter (fifo, [&] { refused = folders.readFile (fifo.getFullPathName()) == nullptr; }));
    EXPECT_TRUE (refused);
}
#endif

// The product folder is <application data>/Merlokind/<product>; the
// application-data folder is TOVIMBRA_APPDATA_ROOT when that is set and not
// empty (relative to the working folder when relative), else the system's.
TEST (PresetFolders, ProductFolderFollowsTheApplicationDataRoot)
{
    TempAppDataRoot root;   // restores the variable afterwards
    const auto system = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    struct Case { const char* variable; const char* product; juce::File expected; };
    // The first two cases point the variable at the temporary root and change only the product
    // name. The third uses a relative value, which resolves below the working folder. The last
    // two, empty and unset, both fall back to the system's common application-data folder.
    const Case cases[] = {
        { root.getRoot().getFullPathName().toRawUTF8(), "Tovimbra", root.productFolder() },
        { root.getRoot().getFullPathName().toRawUTF8(), "Other", root.getRoot().getChildFile ("Merlokind/Other") },
        { "relative/root", "Tovimbra", juce::File::getCurrentWorkingDirectory().getChildFile ("relative/root/Merlokind/Tovimbra") },
        { "", "Tovimbra", system.getChildFile ("Merlokind/Tovimbra") },
        { nullptr, "Tovimbra", system.getChildFile ("Merlokind/Tovimbra") },
    };
    for (const auto& c : cases)
    {
        // A null variable stands for an unset variable rather than an empty one, so the
        // empty-string case and the unset case are tested separately.
        if (c.variable != nullptr)
            ::setenv ("TOVIMBRA_APPDATA_ROOT", c.variable, 1);
        else
            ::unsetenv ("TOVIMBRA_APPDATA_ROOT");
        const juce::String what = juce::String (c.variable != nullptr ? c.variable : "(unset)") + " " + c.product;

        // The free function productFolder and every root a PresetFolders reports all resolve to
        // the same folder. The group identifier passed to the constructor comes back unchanged,
        // whatever the variable holds.
        EXPECT_EQ (productFolder (c.product), c.expected) << what;
        PresetFolders folders (c.product, "group.merlokind.tovimbra");
        EXPECT_EQ (folders.getBase(), c.expected) << what;
        EXPECT_EQ (folders.getUserRoot(), c.expected) << what;
        EXPECT_EQ (folders.getFactoryRoot(), c.expected) << what;
        EXPECT_EQ (folders.getGroupIdentifier(), "group.merlokind.tovimbra");
    }
}

// Nothing has been written below the temporary root, so the product folder does not exist. None of
// the lookups, listings or reads may create it, or the vendor folder above it.
TEST (PresetFolders, WithoutProductFolderNothingIsFoundAndNothingIsCreated)
{
    TempAppDataRoot root;
    PresetFolders folders ("Tovimbra", {});
    juce::File out;

    EXPECT_FALSE (folders.findInUserBase ("User Presets", out));
    // The lookup fails but still fills out with the resolved path below the user root, so a caller
    // can create the folder at that spot.
    EXPECT_EQ (out, root.productFolder().getChildFile ("User Presets"));
    EXPECT_FALSE (folders.findInFactoryBase ("Factory Presets", out));
    EXPECT_TRUE (folders.listFolder (root.productFolder(), "*", PresetFolders::foldersOnly).isEmpty());
    EXPECT_EQ (folders.readFile (root.productFolder().getChildFile ("x").getFullPathName()), nullptr);
    EXPECT_FALSE (root.productFolder().exists());
    EXPECT_FALSE (root.getRoot().getChildFile ("Merlokind").exists());
}

// Relative paths are looked up below the factory root, and a folder counts as found just as a file
// does.
TEST (PresetFolders, FindsFilesAndFoldersBelowTheRoots)
{
    TempAppDataRoot root;
    writeBytes (root.productFolder().getChildFile ("Factory Presets/01_A/01_X.tovimbrapreset"), "x");
    PresetFolders folders ("Tovimbra", {});
    juce::File out;

    EXPECT_TRUE (folders.findInFactoryBase ("Factory Presets/01_A", out));
    EXPECT_TRUE (out.isDirectory());
    EXPECT_TRUE (folders.findInFactoryBase ("Factory Presets/01_A/01_X.tovimbrapreset", out));
    EXPECT_TRUE (out.existsAsFile());
    // An absolute path stays as it is.
    EXPECT_TRUE (folders.findInUserBase (out.getFullPathName(), out));
    EXPECT_EQ (out, root.productFolder().getChildFile ("Factory Presets/01_A/01_X.tovimbrapreset"));
}

// Each case writes its files into a fresh folder. The expected order compares names after
// upper-casing them. "A_B" and "AB" become "A_B" and "AB", and 'B' (0x42) sorts before '_' (0x5F),
// so AB comes first. Lower-casing instead would put '_' before 'b' (0x62) and reverse that order.
// "10_X" comes before "2_Y" because '1' sorts before '2' as plain characters, not as numbers, and
// ".hidden" leads because '.' sorts below 'A'.
TEST (PresetFolders, ListingSortsNamesAfterUpperCasingAndSeparatesKinds)
{
    struct Case { std::vector<const char*> files; const char* expected; };
    const Case cases[] = {
        { { "b", "A", "C" }, "A b C" },
        { { "2_Y", "10_X" }, "10_X 2_Y" },
        { { "A_B", "AB" }, "AB A_B" },
        { { "a_b", "AB" }, "AB a_b" },
        { { "zeta", ".hidden", "Alpha" }, ".hidden Alpha zeta" },
    };

    for (const auto& c : cases)
    {
        TempAppDataRoot root;
        auto folder = root.productFolder().getChildFile ("list");
        for (auto* name : c.files)
            writeBytes (folder.getChildFile (name), "x");
        // Each case also holds one folder, so both kinds are present: files-only must leave it
        // out, and folders-only must list just it.
        folder.getChildFile ("a folder").createDirectory();

        PresetFolders folders ("Tovimbra", {});
        EXPECT_EQ (names (folders.listFolder (folder, "*", PresetFolders::filesOnly)).joinIntoString (" "), c.expected);
        EXPECT_EQ (names (folders.listFolder (folder, "*", PresetFolders::foldersOnly)).joinIntoString (" "), "a folder");
    }
}

// Only files matching the wildcard are listed. Listing a path that is a file, or one that does not
// exist, gives an empty array rather than an error.
TEST (PresetFolders, ListingMatchesTheWildcardAndIsEmptyForAFile)
{
    TempAppDataRoot root;
    auto folder = root.productFolder().getChildFile ("list");
    writeBytes (folder.getChildFile ("01_A.tovimbrapreset"), "x");
    writeBytes (folder.getChildFile ("02_B.txt"), "x");
    PresetFolders folders ("Tovimbra", {});

    EXPECT_EQ (names (folders.listFolder (folder, "*.tovimbrapreset", PresetFolders::filesOnly)),
               juce::StringArray ("01_A.tovimbrapreset"));
    EXPECT_TRUE (folders.listFolder (folder.getChildFile ("02_B.txt"), "*", PresetFolders::filesOnly).isEmpty());
    EXPECT_TRUE (folders.listFolder (folder.getChildFile ("missing"), "*", PresetFolders::filesOnly).isEmpty());
}

TEST (PresetFolders, ReadFileReadsWholeFilesAndRefusesFoldersAndOversizedFiles)
{
    TempAppDataRoot root;
    auto product = root.productFolder();
    PresetFolders folders ("Tovimbra", {});

    struct Case { const char* name; int64_t size; bool readable; };
    // The size limit is inclusive: a file of exactly maximumFileSize bytes is read, one byte more
    // is refused, and so is a 64 MiB file. A zero-length file reads as a valid empty block, not as
    // nullptr.
    const Case cases[] = {
        { "empty", 0, true },
        { "preset", 140, true },
        { "largest", PresetFileFormat::maximumFileSize, true },
        { "one too many", PresetFileFormat::maximumFileSize + 1, false },
        { "huge", 64 * 1024 * 1024, false },
    };

    for (const auto& c : cases)
    {
        auto file = product.getChildFile (c.name);
        // The product folder has to exist before FileOutputStream can create a file inside it.
        // Creating it again on later iterations does no harm.
        product.createDirectory();
        {
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk());
            // A sparse file: the size is there without writing it.
            if (c.size > 0)
            {
                // Seeking to size - 1 and writing one byte gives the file its full length without
                // writing the data in between. This is how the 64 MiB case stays cheap.
                out.setPosition (c.size - 1);
                out.writeByte (7);
            }
        }
        // The file's real size is checked before readFile runs, so a wrong size cannot be mistaken
        // for a refusal by readFile.
        ASSERT_EQ (file.getSize(), c.size);

        auto data = folders.readFile (file.getFullPathName());
        EXPECT_EQ (data != nullptr, c.readable) << c.name;
        if (data != nullptr)
        {
            EXPECT_EQ ((int64_t) data->getSize(), c.size) << c.name;
        }
    }

    product.getChildFile ("folder").createDirectory();
    // A folder and a missing path are both refused with nullptr, in the same way as an oversized
    // file.
    EXPECT_EQ (folders.readFile (product.getChildFile ("folder").getFullPathName()), nullptr);
    EXPECT_EQ (folders.readFile (product.getChildFile ("missing").getFullPathName()), nullptr);
}

TEST (PresetFolders, WriteCreatesTheMissingFolders)
{
    TempAppDataRoot root;
    PresetFolders folders ("Tovimbra", {});

    // Both the folder path and the file name resolve below the product folder, and every missing
    // folder level is created, three levels deep in the second call.
    EXPECT_TRUE (folders.writeFileCreatingFolders ("User Presets", "A.tovimbrapreset", bytes ("hello")));
    auto file = root.productFolder().getChildFile ("User Presets/A.tovimbrapreset");
    EXPECT_EQ (file.loadFileAsString(), "hello");

    EXPECT_TRUE (folders.writeFileCreatingFolders ("one/two/three", "B", bytes ("deep")));
    EXPECT_EQ (root.productFolder().getChildFile ("one/two/three/B").loadFileAsString(), "deep");

    // No temporary file is left behind.
    EXPECT_EQ (root.productFolder().getChildFile ("User Presets").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (PresetFolders, AFileInPlaceOfAFolderPrintsOneLineAndWritesNothing)
{
    struct Case { const char* fileInTheWay; const char* folderPath; };
    // A file stands where the target folder itself should be, where its parent should be, or where
    // the last level of a deeper path should be. Each case must fail with the same single printed
    // line.
    const Case cases[] = {
        { "User Presets", "User Presets" },
        { "one", "one/two" },
        { "one/two", "one/two" },
    };

    for (const auto& c : cases)
    {
        TempAppDataRoot root;
        writeBytes (root.productFolder().getChildFile (c.fileInTheWay), "not a folder");
        // The snapshot is taken before the PresetFolders is built, so constructing it counts as
        // well: nothing below the root may change.
        const auto before = snapshot (root.getRoot());
        PresetFolders folders ("Tovimbra", {});

        bool result = true;
        const auto printed = capturedStdout ([&] { result = folders.writeFileCreatingFolders (c.folderPath, "A", bytes ("data")); });

        EXPECT_FALSE (result) << c.folderPath;
        EXPECT_EQ (printed, "Invalid path (pathname is file)\n") << c.folderPath;
        EXPECT_EQ (snapshot (root.getRoot()), before) << c.folderPath;
    }
}

TEST (PresetFolders, ReplacingAFileLeavesNoTailOfTheOldContent)
{
    TempAppDataRoot root;
    PresetFolders folders ("Tovimbra", {});
    // Replacing 25 bytes with 3 must leave exactly "new". Writing in place without truncating
    // would leave the last 22 old bytes behind the new ones.
    ASSERT_TRUE (folders.writeFileCreatingFolders ("User Presets", "A", bytes ("a much longer old content")));
    ASSERT_TRUE (folders.writeFileCreatingFolders ("User Presets", "A", bytes ("new")));
    EXPECT_EQ (root.productFolder().getChildFile ("User Presets/A").loadFileAsString(), "new");
}

TEST (PresetFolders, EmptyDataChangesNothingAndReportsFailure)
{
    TempAppDataRoot root;
    PresetFolders folders ("Tovimbra", {});
    ASSERT_TRUE (folders.writeFileCreatingFolders ("User Presets", "A", bytes ("keep me")));
    const auto before = snapshot (root.getRoot());

    // Empty data is refused both for an existing file, which keeps "keep me" instead of being
    // truncated, and for a new name, which creates no file.
    EXPECT_FALSE (folders.writeFileCreatingFolders ("User Presets", "A", juce::MemoryBlock()));
    EXPECT_FALSE (folders.writeFileCreatingFolders ("User Presets", "B", juce::MemoryBlock()));
    EXPECT_EQ (snapshot (root.getRoot()), before);
}

TEST (PresetFolders, AFailedWriteKeepsTheOldFile)
{
    TempAppDataRoot root;
    PresetFolders folders ("Tovimbra", {});
    ASSERT_TRUE (folders.writeFileCreatingFolders ("User Presets", "A", bytes ("old preset")));
    const auto userFolder = root.productFolder().getChildFile ("User Presets");
    const auto target = userFolder.getChildFile ("A");

    // The disk fills up part-way through the new content.
    {
        // While full is in scope, writes fail part-way through. Once it is destroyed, writing
        // works again, which lets the later retry succeed.
        FullDisk full;
        EXPECT_FALSE (folders.writeFileCreatingFolders ("User Presets", "A", bytes ("new content")));
    }
    EXPECT_EQ (target.loadFileAsString(), "old preset");
    // After the failed write only A is listed, so the partly written new content was not left
    // behind under another name.
    EXPECT_EQ (names (userFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*")).joinIntoString (","), "A");

    // Once there is room again the write goes through.
    EXPECT_TRUE (folders.writeFileCreatingFolders ("User Presets", "A", bytes ("new content")));
    EXPECT_EQ (target.loadFileAsString(), "new content");
    EXPECT_EQ (names (userFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*")).joinIntoString (","), "A");
}

TEST (PresetFolders, AFolderAtTheTargetIsNotReplaced)
{
    TempAppDataRoot root;
    PresetFolders folders ("Tovimbra", {});
    const auto userFolder = root.productFolder().getChildFile ("User Presets");
    auto target = userFolder.getChildFile ("A");
    // The target name is an existing folder that is not empty. The write has to fail without
    // removing that folder or what is inside it.
    ASSERT_TRUE (target.getChildFile ("inside").create());

    EXPECT_FALSE (folders.writeFileCreatingFolders ("User Presets", "A", bytes ("new")));
    EXPECT_TRUE (target.getChildFile ("inside").existsAsFile());
    EXPECT_EQ (names (userFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*")).joinIntoString (","), "A");
}

TEST (PresetFolders, FileNamesThatAreNotPlainNamesAreRefused)
{
    // An absolute name points into a folder of this test's own, outside the
    // product folder, which must stay empty.
    const auto outside = makeUniqueTempFolder ("tovimbra-outside-");
    // Names with a separator, "..", ".", the empty name, a leading "~" and an absolute path are
    // all refused. Each one runs against a fresh root and must leave both the root and the outside
    // folder unchanged.
    juce::StringArray names { "../A", "a/b", "..", ".", "", "~root/x" };
    names.add (outside.getChildFile ("escape").getFullPathName());
    for (const auto& name : names)
    {
        TempAppDataRoot root;
        root.productFolder().getChildFile ("User Presets").createDirectory();
        const auto before = snapshot (root.getRoot());
        PresetFolders folders ("Tovimbra", {});

        EXPECT_FALSE (folders.writeFileCreatingFolders ("User Presets", name, bytes ("x"))) << name;
        EXPECT_EQ (snapshot (root.getRoot()), before) << name;
    }
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    outside.deleteRecursively();
}

//==============================================================================
// File names are limited to 255 bytes of UTF-8 here; the new content is built
// under a name of its own that must never be what makes a legal name fail.
TEST (PresetFolders, EveryFileNameWithinTheLimitIsWrittenAndNoLongerOne)
{
    // The names are written into a plain temporary folder through the static replaceFileWith,
    // without a product folder. Each case runs from 254 to 256 bytes, made of characters 1 to 4
    // bytes long.
    const auto folder = makeUniqueTempFolder ("tovimbra-names-");
    struct Case { int fileNameBytes; int characterBytes; bool written; };
    const Case cases[] = {
        { 254, 1, true }, { 255, 1, true }, { 256, 1, false },
        { 254, 2, true }, { 255, 2, true }, { 256, 2, false },
        { 254, 3, true }, { 255, 3, true }, { 256, 3, false },
        { 255, 4, true }, { 256, 4, false },
    };
    for (const auto& c : cases)
    {
        const auto fileName = nameForFileNameBytes (c.fileNameBytes, c.characterBytes) + ".tovimbrapreset";
        // This confirms the helper built a name of exactly the intended byte count. Otherwise a
        // refusal could come from a wrong length rather than from the limit.
        ASSERT_EQ ((int) fileName.getNumBytesAsUTF8(), c.fileNameBytes);
        const auto target = folder.getChildFile (fileName);
        // The content differs from case to case, so a file left over from an earlier case could
        // not pass the read-back check.
        const auto data = presetFile (distinctValues ((float) c.fileNameBytes / 1000.0f));

        EXPECT_EQ (PresetFolders::replaceFileWith (target, data), c.written) << c.fileNameBytes << " x" << c.characterBytes;
        juce::String expected;
        if (c.written)
        {
            expected = fileName;
            juce::MemoryBlock read;
            EXPECT_TRUE (target.loadFileAsData (read));
            EXPECT_EQ (read, data);
        }
        // Nothing else is left in the folder, whatever the outcome.
        EXPECT_EQ (names (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*")).joinIntoString (","), expected)
            << c.fileNameBytes << " x" << c.characterBytes;
        // The target is removed after each case, so every case starts from an empty folder and the
        // listing check stays exact.
        target.deleteFile();
    }
    folder.deleteRecursively();
}

TEST (PresetFolders, TwoWritersInOneFolderAtOnceBothSucceedWhole)
{
    // Two editors saving at the same moment, into the same file and into
    // another one beside it.
    const auto folder = makeUniqueTempFolder ("tovimbra-writers-");
    const auto shared = folder.getChildFile ("Shared.tovimbrapreset");
    const auto contentA = presetFile (distinctValues (0.1f));
    juce::MemoryBlock contentB (300);
    contentB.fillWith (0x42);

    // Both threads add to the failure count, so it is atomic.
    std::atomic<int> failures { 0 };
    auto writer = [&] (const juce::MemoryBlock& content, const juce::File& own)
    {
        for (int i = 0; i < 40; ++i)
        {
            if (! PresetFolders::replaceFileWith (shared, content))
                ++failures;
            if (! PresetFolders::replaceFileWith (own, content))
                ++failures;
        }
    };
    // std::thread copies its arguments, so std::cref is what lets each thread write the block it
    // is given rather than a copy.
    std::thread a (writer, std::cref (contentA), folder.getChildFile ("A.tovimbrapreset"));
    std::thread b (writer, std::cref (contentB), folder.getChildFile ("B.tovimbrapreset"));
    a.join();
    b.join();

    EXPECT_EQ (failures.load(), 0);
    juce::MemoryBlock read;
    ASSERT_TRUE (shared.loadFileAsData (read));
    // The shared file must hold exactly one writer's whole content, never a mix of the two and
    // never a shortened one.
    EXPECT_TRUE (read == contentA || read == contentB);
    auto listed = names (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"));
    // The listing is sorted before it is compared, so an exact match also proves that neither
    // writer left a temporary file behind.
    listed.sort (false);
    EXPECT_EQ (listed.joinIntoString (","), "A.tovimbrapreset,B.tovimbrapreset,Shared.tovimbrapreset");
    folder.deleteRecursively();
}
