// The asset archive reader on crafted files: the directory, lookups, the
// checks that keep a damaged or hostile file from being read outside itself,
// and the cache.

#include "AssetTestFiles.h"
#include "NamedPipes.h"

#include "ui/kit/MKAssetArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace assettest;
namespace aa = assetarchive;

namespace
{
// Three entries: the data of entry i lies at offset(i) with size(i).
const std::vector<aa::Item> threeItems {
    { "tovimbra/bg.png", bytesOf ("background") },
    { "fonts/overpass-regular.ttf", bytesOf ("typeface bytes") },
    { "led_red.png", bytesOf ("red") },
};

// Each call builds a new copy, so a case that patches bytes never changes another case's file.
Bytes threeEntryArchive() { return archiveOf (threeItems); }

// Turns a fetch into a string that tests can compare: "<null>" when getData gives nullptr,
// otherwise exactly size bytes, so the data need not end in a NUL.
std::string dataOf (MKAssetArchive& archive, const std::string& name, int& size)
{
    const auto* data = static_cast<const char*> (archive.getData (name.c_str(), size));
    return data == nullptr ? std::string ("<null>") : std::string (data, (std::size_t) size);
}

// One row of the reader table: how to build the file, and what opening it and one lookup must
// give.
struct FileCase
{
    const char* what;
    std::function<Bytes()> bytes;
    bool open;                 // a file that could be opened
    int entries;               // directory rows accepted
    const char* lookup;        // a name to fetch
    const char* expected;      // its data, or "<null>"
};

// Returns a copy of bytes with the 32-bit field at position overwritten; this is how each case
// damages a single header field.
Bytes withField (Bytes bytes, std::size_t position, std::uint32_t value)
{
    aa::putUInt32 (bytes, position, value);
    return bytes;
}

// Cuts bytes down to length; given a larger length, resize would pad with zeros instead.
Bytes truncated (Bytes bytes, std::size_t length)
{
    bytes.resize (length);
    return bytes;
}

// name63 is stored and found in the cases below; name64 is one byte longer and is only ever looked
// up, never stored.
const std::string name63 (63, 'n');
const std::string name64 (64, 'n');

// Every row expects the file to open, since that only reports that the file could be read. A bad
// tag, count or header shows as 0 directory rows instead, and a bad offset or size shows as a null
// lookup with the rows kept.
const FileCase fileCases[] = {
    { "valid archive", [] { return threeEntryArchive(); }, true, 3, "fonts/overpass-regular.ttf", "typeface bytes" },
    { "valid archive, last entry", [] { return threeEntryArchive(); }, true, 3, "led_red.png", "red" },
    { "name not in the directory", [] { return threeEntryArchive(); }, true, 3, "led_green.png", "<null>" },
    { "name differing only in case", [] { return threeEntryArchive(); }, true, 3, "Led_Red.png", "<null>" },
    { "prefix of a name", [] { return threeEntryArchive(); }, true, 3, "led_red", "<null>" },
    { "empty name", [] { return threeEntryArchive(); }, true, 3, "", "<null>" },
    { "count 0", [] { return archiveOf ({}); }, true, 0, "led_red.png", "<null>" },
    { "wrong tag", [] { return withField (threeEntryArchive(), 0, 0x72617674); }, true, 0, "led_red.png", "<null>" },
    { "empty file", [] { return Bytes(); }, true, 0, "led_red.png", "<null>" },
    { "shorter than the magic and count", [] { return truncated (threeEntryArchive(), 7); }, true, 0, "led_red.png", "<null>" },
    { "magic and count only", [] { return truncated (threeEntryArchive(), 8); }, true, 0, "led_red.png", "<null>" },
    { "truncated header", [] { return truncated (threeEntryArchive(), aa::headerSize (3) - 1); }, true, 0, "tovimbra/bg.png", "<null>" },
    { "header complete, data cut", [] { return truncated (threeEntryArchive(), aa::headerSize (3) + 4); }, true, 3, "tovimbra/bg.png", "<null>" },
    { "count announcing more rows than the file holds", [] { return withField (threeEntryArchive(), 4, 4); }, true, 0, "tovimbra/bg.png", "<null>" },
    { "huge count", [] { return withField (threeEntryArchive(), 4, 0xffffffffu); }, true, 0, "tovimbra/bg.png", "<null>" },
    { "count at the 2 GiB limit", [] { return withField (threeEntryArchive(), 4, 29826161u); }, true, 0, "tovimbra/bg.png", "<null>" },
    { "negative offset", [] { return withField (threeEntryArchive(), aa::offsetPosition (3, 2), 0xffffffffu); }, true, 3, "led_red.png", "<null>" },
    { "most negative offset", [] { return withField (threeEntryArchive(), aa::offsetPosition (3, 2), 0x80000000u); }, true, 3, "led_red.png", "<null>" },
    { "offset at the end of the file", [] {
          // The offset equals the file's length, so the data would start exactly where the file
          // ends, and the lookup gives null.
          auto b = threeEntryArchive();
          return withField (b, aa::offsetPosition (3, 2), (std::uint32_t) b.size()); }, true, 3, "led_red.png", "<null>" },
    { "offset past the end of the file", [] { return withField (threeEntryArchive(), aa::offsetPosition (3, 2), 0x7fffffffu); }, true, 3, "led_red.png", "<null>" },
    { "negative size", [] { return withField (threeEntryArchive(), aa::sizePosition (3, 2), 0xfffffffdu); }, true, 3, "led_red.png", "<null>" },
    { "size one past the end", [] { return withField (threeEntryArchive(), aa::sizePosition (3, 2), 4); }, true, 3, "led_red.png", "<null>" },
    { "largest size", [] { return withField (threeEntryArchive(), aa::sizePosition (3, 0), 0x7fffffffu); }, true, 3, "tovimbra/bg.png", "<null>" },
    { "size 0", [] { return withField (threeEntryArchive(), aa::sizePosition (3, 2), 0); }, true, 3, "led_red.png", "<null>" },
    { "damaged entry leaves the others", [] { return withField (threeEntryArchive(), aa::offsetPosition (3, 2), 0xffffffffu); }, true, 3, "tovimbra/bg.png", "background" },
    { "data ending exactly at the end of the file", [] { return threeEntryArchive(); }, true, 3, "led_red.png", "red" },
    { "duplicate names: the first wins", [] { return archiveOf ({ { "dup.png", bytesOf ("first") }, { "dup.png", bytesOf ("second") } }); }, true, 2, "dup.png", "first" },
    { "duplicate names: a damaged first hides the second", [] {
          // The first duplicate gets the largest size, and the lookup gives null rather than the
          // second row's data, so the search stops at the first matching name.
          return withField (archiveOf ({ { "dup.png", bytesOf ("first") }, { "dup.png", bytesOf ("second") } }), aa::sizePosition (2, 0), 0x7fffffffu); },
      true, 2, "dup.png", "<null>" },
    { "63-byte name", [] { return archiveOf ({ { name63, bytesOf ("longest") } }); }, true, 1, name63.c_str(), "longest" },
    { "64-byte lookup name", [] { return archiveOf ({ { name63, bytesOf ("longest") } }); }, true, 1, name64.c_str(), "<null>" },
    { "name field without a NUL, 63-byte lookup", [] {
          // Replaces the byte after the 63 name characters with 'n', so the field holds no NUL;
          // the row still counts, but neither lookup name matches it.
          auto b = archiveOf ({ { name63, bytesOf ("longest") } });
          b[aa::namePosition (0) + 63] = 'n';
          return b; }, true, 1, name63.c_str(), "<null>" },
    { "name field without a NUL, 64-byte lookup", [] {
          auto b = archiveOf ({ { name63, bytesOf ("longest") } });
          b[aa::namePosition (0) + 63] = 'n';
          return b; }, true, 1, name64.c_str(), "<null>" },
    { "name field without a NUL before a good entry", [] {
          // The first row gets the same damage, yet the row after it is still found.
          auto b = archiveOf ({ { name63, bytesOf ("longest") }, { "after.png", bytesOf ("after") } });
          b[aa::namePosition (0) + 63] = 'n';
          return b; }, true, 2, "after.png", "after" },
};

// Each fileCases row runs as its own test.
class ArchiveFiles : public testing::TestWithParam<FileCase>
{
};
} // namespace

TEST_P (ArchiveFiles, OpensAndLooksUpAsDecided)
{
    const auto& c = GetParam();
    // Each case writes its bytes into a fresh temporary folder.
    TempFolder folder;
    const auto file = folder.write ("Assets.tva", c.bytes());

    MKAssetArchive archive (file);
    EXPECT_EQ (archive.isOpen(), c.open);
    EXPECT_EQ (archive.getNumEntries(), c.entries);

    // Starting at -1 checks that getData sets size even when it fails: 0 for a null result,
    // otherwise the data's length, e.g. 14 for "typeface bytes".
    int size = -1;
    EXPECT_EQ (dataOf (archive, c.lookup, size), c.expected);
    EXPECT_EQ (size, std::string (c.expected) == "<null>" ? 0 : (int) std::strlen (c.expected));
}

INSTANTIATE_TEST_SUITE_P (Reader, ArchiveFiles, testing::ValuesIn (fileCases),
                          [] (const testing::TestParamInfo<FileCase>& info) {
                              // Test names may hold only letters, digits and underscores, so other
                              // characters are dropped and spaces become underscores: "name field
                              // without a NUL, 63-byte lookup" becomes
                              // name_field_without_a_NUL_63byte_lookup.
                              juce::String n (info.param.what);
                              return n.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ")
                                  .replaceCharacter (' ', '_').toStdString();
                          });

TEST (AssetArchive, PathsThatAreNoArchiveLeaveItClosed)
{
    TempFolder folder;
    folder.get().getChildFile ("appdata").createDirectory();

    // An empty File, a path with nothing at it and a folder: each one leaves the archive closed
    // with no rows, and getData still sets size to 0.
    const juce::File noArchives[] = { juce::File(), folder.get().getChildFile ("missing.tva"), folder.get().getChildFile ("appdata") };
    for (const auto& file : noArchives)
    {
        MKAssetArchive archive (file);
        EXPECT_FALSE (archive.isOpen()) << file.getFullPathName();
        EXPECT_EQ (archive.getNumEntries(), 0);
        int size = -1;
        EXPECT_EQ (archive.getData ("led_red.png", size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

namespace
{
// A Unix domain socket bound at file; the descriptor is closed by the caller.
int bindSocketAt (const juce::File& file)
{
    // The path must fit in sun_path together with its NUL, because memcpy copies size + 1 bytes; a
    // failed bind closes the socket and gives -1.
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();
    if (fd < 0 || path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy (address.sun_path, path.c_str(), path.size() + 1);
    if (::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof address) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}
} // namespace

// Only a regular file is an archive, and opening never waits: a named pipe at
// the archive's place would otherwise hold the host's message thread until a
// writer comes, and a device is no file to read. A link to a regular file is
// followed.
TEST (AssetArchive, AnythingButARegularFileLeavesItClosedWithoutWaiting)
{
    TempFolder folder;
    const auto& dir = folder.get();
    const auto regular = folder.write ("Assets.tva", threeEntryArchive());
    const auto fifo = dir.getChildFile ("pipe.tva");
    // The pipe has no writer for the whole test; opening it for reading in blocking mode would
    // wait for one.
    ASSERT_TRUE (makeFifo (fifo));
    const auto socketFile = dir.getChildFile ("socket.tva");
    // The socket stays bound until the close at the end, so the socket file exists for every case.
    const int socketFd = bindSocketAt (socketFile);
    ASSERT_GE (socketFd, 0);
    dir.getChildFile ("folder.tva").createDirectory();
    // Makes a symbolic link with the given name in the folder, pointing at to; the target need not
    // exist, which the dangling case relies on.
    const auto link = [&] (const char* name, const juce::File& to) {
        const auto l = dir.getChildFile (name);
        EXPECT_EQ (::symlink (to.getFullPathName().toRawUTF8(), l.getFullPathName().toRawUTF8()), 0);
        return l;
    };

    struct Case
    {
        const char* what;
        juce::File file;
        bool opens;
        int entries;
    };
    const Case cases[] = {
        { "a regular file", regular, true, 3 },
        { "a link to a regular file", link ("to-regular.tva", regular), true, 3 },
        { "a named pipe", fifo, false, 0 },
        { "a link to a named pipe", link ("to-pipe.tva", fifo), false, 0 },
        { "a socket", socketFile, false, 0 },
        { "a link to a folder", link ("to-folder.tva", dir.getChildFile ("folder.tva")), false, 0 },
        { "a dangling link", link ("dangling.tva", dir.getChildFile ("gone.tva")), false, 0 },
        { "the device /dev/zero", juce::File ("/dev/zero"), false, 0 },
        { "the device /dev/null", juce::File ("/dev/null"), false, 0 },
    };
    for (const auto& c : cases)
    {
        MKAssetArchive archive;
        // Each case opens a fresh archive inside finishesWithoutAWriter, which must return while
        // the pipe still has no writer.
        EXPECT_TRUE (finishesWithoutAWriter (fifo, [&] { archive.open (c.file); })) << c.what;
        EXPECT_EQ (archive.isOpen(), c.opens) << c.what;
        EXPECT_EQ (archive.getNumEntries(), c.entries) << c.what;
        int size = -1;
        // Only the cases that open reach the regular file and so can serve led_red.png.
        EXPECT_EQ (dataOf (archive, "led_red.png", size), c.opens ? "red" : "<null>") << c.what;
    }
    ::close (socketFd);
}

TEST (AssetArchive, DirectoryRowsAreReportedAsStored)
{
    TempFolder folder;
    // Row 1's offset field is set to all ones.
    auto bytes = withField (threeEntryArchive(), aa::offsetPosition (3, 1), 0xffffffffu);
    MKAssetArchive archive (folder.write ("Assets.tva", bytes));

    MKAssetEntry entry;
    ASSERT_TRUE (archive.getEntry (1, entry));
    EXPECT_STREQ (entry.name, "fonts/overpass-regular.ttf");
    EXPECT_EQ (entry.offset, -1);
    // getEntry reports the offset as the signed value -1 without checking it against the file,
    // while the size keeps its stored 14 bytes.
    EXPECT_EQ (entry.size, (int) threeItems[1].data.size());
    // Valid indexes run from 0 to 2 here; 3 and -1 give false.
    EXPECT_FALSE (archive.getEntry (3, entry));
    EXPECT_FALSE (archive.getEntry (-1, entry));
}

TEST (AssetArchive, NullNameFindsNothing)
{
    TempFolder folder;
    MKAssetArchive archive (folder.write ("Assets.tva", threeEntryArchive()));
    int size = -1;
    // A null name finds nothing and sets size to 0, and releasing null leaves the cache empty.
    EXPECT_EQ (archive.getData (nullptr, size), nullptr);
    EXPECT_EQ (size, 0);
    archive.releaseData (nullptr);
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);
}

TEST (AssetArchive, FileShrinkingAfterOpenGivesNull)
{
    TempFolder folder;
    const auto file = folder.write ("Assets.tva", threeEntryArchive());
    MKAssetArchive archive (file);
    ASSERT_EQ (archive.getNumEntries(), 3);

    // Another program cuts the file: the directory still promises the data.
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) aa::headerSize (3)), 0);
    int size = -1;
    EXPECT_EQ (archive.getData ("led_red.png", size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);
}

namespace
{
// The cache tests share one archive of three entries.
class AssetArchiveCache : public testing::Test
{
protected:
    // folder is declared before archive, so it already exists when archive's initializer writes
    // the file; members are built in declaration order and destroyed in reverse.
    TempFolder folder;
    MKAssetArchive archive { folder.write ("Assets.tva", threeEntryArchive()) };
    int size = 0;
};
} // namespace

TEST_F (AssetArchiveCache, RepeatedFetchReadsTheFileOnce)
{
    int second = 0;
    // Both fetches give the same pointer from a single file read, because the second is served
    // from the cached block.
    const void* a = archive.getData ("fonts/overpass-regular.ttf", size);
    const void* b = archive.getData ("fonts/overpass-regular.ttf", second);
    EXPECT_NE (a, nullptr);
    EXPECT_EQ (a, b);
    EXPECT_EQ (size, second);
    EXPECT_EQ (archive.getNumFileReads(), 1);
    EXPECT_EQ (archive.getNumCachedBlocks(), 1);
}

TEST_F (AssetArchiveCache, ReleasedNameIsReadAgain)
{
    archive.getData ("led_red.png", size);
    // Release drops the block, so the next fetch reads the file again, for two reads in all.
    archive.releaseData ("led_red.png");
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);

    int sizeAgain = 0;
    EXPECT_EQ (dataOf (archive, "led_red.png", sizeAgain), "red");
    EXPECT_EQ (archive.getNumFileReads(), 2);
}

TEST_F (AssetArchiveCache, ReleasingAnUnfetchedNameChangesNothing)
{
    const void* font = archive.getData ("fonts/overpass-regular.ttf", size);
    // Releasing a name never fetched, a name not in the archive and the empty name leaves the
    // font's block and its pointer in place.
    for (const char* name : { "led_red.png", "not in the archive", "" })
        archive.releaseData (name);

    EXPECT_EQ (archive.getNumCachedBlocks(), 1);
    int sizeAgain = 0;
    EXPECT_EQ (archive.getData ("fonts/overpass-regular.ttf", sizeAgain), font);
    EXPECT_EQ (archive.getNumFileReads(), 1);
}

TEST_F (AssetArchiveCache, FailedLookupsAreNotCached)
{
    // Calling open on the already open archive switches it to a file whose last row has the
    // largest size; that fetch and one for a missing name both fail and leave no block behind.
    archive.open (folder.write ("Damaged.tva", withField (threeEntryArchive(), aa::sizePosition (3, 2), 0x7fffffffu)));
    archive.getData ("led_red.png", size);
    archive.getData ("missing.png", size);
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);
}

TEST_F (AssetArchiveCache, CloseFreesEverything)
{
    archive.getData ("fonts/overpass-regular.ttf", size);
    archive.getData ("tovimbra/bg.png", size);
    ASSERT_EQ (archive.getNumCachedBlocks(), 2);

    // close drops the rows and the cached blocks, and any fetch afterwards gives null.
    archive.close();
    EXPECT_FALSE (archive.isOpen());
    EXPECT_EQ (archive.getNumEntries(), 0);
    EXPECT_EQ (archive.getNumCachedBlocks(), 0);
    EXPECT_EQ (archive.getData ("fonts/overpass-regular.ttf", size), nullptr);
}

TEST_F (AssetArchiveCache, ReopeningStartsAfresh)
{
    const auto first = folder.write ("first.tva", archiveOf ({ { "a.png", bytesOf ("first") } }));
    const auto second = folder.write ("second.tva", archiveOf ({ { "a.png", bytesOf ("second") } }));

    // After opening second, the same name gives second's data and only one block remains, so
    // reopening drops the block cached from first.
    archive.open (first);
    EXPECT_EQ (dataOf (archive, "a.png", size), "first");
    archive.open (second);
    EXPECT_EQ (dataOf (archive, "a.png", size), "second");
    EXPECT_EQ (archive.getNumCachedBlocks(), 1);
}
