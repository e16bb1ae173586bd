// getAppDataFolder and resolveAppDataPath below a temporary product folder,
// and what the editor's open of the result gives.

#include "AssetTestFiles.h"
#include "TempAppDataRoot.h"

#include "ui/kit/MKAssetArchive.h"

#include <gtest/gtest.h>

using namespace assettest;

namespace
{
// One resolve case: whether the product folder is made before resolving, the relative path passed
// in, and the file it must resolve to.
struct PathCase
{
    const char* what;
    bool productFolderExists;
    const char* relativePath;
    const char* expected;   // relative to the product folder; nullptr: the empty file
    // Whether the resolved file opens as the one-entry archive written by the test.
    bool archiveOpens;
};

// A path resolves to a file only when every component exists. Any miss, including a missing
// product folder, gives the empty juce::File. Doubled separators collapse, and the empty path
// gives the product folder itself.
const PathCase pathCases[] = {
    { "no tokens: the product folder", true, "", ".", false },
    { "the archive", true, "appdata/Assets.tva", "appdata/Assets.tva", true },
    { "a folder", true, "appdata", "appdata", false },
    { "last component missing", true, "appdata/Missing.tva", nullptr, false },
    { "existing file name under a missing folder", true, "missing/Assets.tva", nullptr, false },
    { "no product folder", false, "appdata/Assets.tva", nullptr, false },
    { "no product folder, no tokens", false, "", nullptr, false },
    { "repeated separators", true, "appdata//Assets.tva", "appdata/Assets.tva", true },
};

class ResolvePaths : public testing::TestWithParam<PathCase>
{
};
} // namespace

TEST_P (ResolvePaths, FindOnlyWhatExists)
{
    const auto& c = GetParam();
    TempAppDataRoot root;
    const juce::File product = root.productFolder();
    if (c.productFolderExists)
    {
        // The archive written here holds one entry, so an open archive must report exactly one.
        product.getChildFile ("appdata").createDirectory();
        const auto archive = archiveOf ({ { "a.png", bytesOf ("a") } });
        product.getChildFile ("appdata/Assets.tva").replaceWithData (archive.data(), archive.size());
    }

    const juce::File resolved = resolveAppDataPath ("Tovimbra", c.relativePath);
    if (c.expected == nullptr)
        EXPECT_EQ (resolved, juce::File());
    else
        EXPECT_EQ (resolved, product.getChildFile (c.expected));

    // An archive is opened on whatever was resolved, the empty file included. When resolution
    // fails, the archive must simply stay closed with no entries.
    MKAssetArchive archive (resolved);
    EXPECT_EQ (archive.isOpen(), c.archiveOpens);
    EXPECT_EQ (archive.getNumEntries(), c.archiveOpens ? 1 : 0);
    // Nothing is created on the way.
    EXPECT_EQ (product.exists(), c.productFolderExists);
}

INSTANTIATE_TEST_SUITE_P (AssetPaths, ResolvePaths, testing::ValuesIn (pathCases),
                          [] (const testing::TestParamInfo<PathCase>& info) {
                              // Digits are dropped here as well as punctuation, unlike in the
                              // loader tests; none of these descriptions contains any.
                              return juce::String (info.param.what).retainCharacters ("abcdefghijklmnopqrstuvwxyz ")
                                  .replaceCharacter (' ', '_').toStdString();
                          });

TEST (AssetPaths, ProductFolderFollowsTheApplicationDataRoot)
{
    TempAppDataRoot root;
    // The product folder is the temporary root, then a fixed intermediate folder, then the product
    // name given, for any name.
    EXPECT_EQ (getAppDataFolder ("Tovimbra"), root.getRoot().getChildFile ("Merlokind").getChildFile ("Tovimbra"));
    EXPECT_EQ (getAppDataFolder ("Other"), root.getRoot().getChildFile ("Merlokind").getChildFile ("Other"));
}
