// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/PresetFileFormat.h"
#include "presets/PresetLibrary.h"

#include "PresetFixtures.h"
#include "TempAppDataRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace presetfixtures;

namespace
{

// The 16 bytes addHeader must put before a 124-byte state block. They are four words, each stored
// lowest byte first, and the last word is the length of the whole file.
const uint8_t expectedHeader[16] = { 0x6B, 0x72, 0x65, 0x4D, 0x6D, 0x79, 0x34, 0x52,
                                     0x00, 0x00, 0x00, 0x01, 0x8C, 0x00, 0x00, 0x00 };

// Lays out four words lowest byte first, as the format stores them: 0x12345678 becomes 78 56 34
// 12.
std::vector<uint8_t> header (uint32_t maker, uint32_t plugin, uint32_t version, uint32_t length)
{
    std::vector<uint8_t> h;
    for (uint32_t w : { maker, plugin, version, length })
        for (int i = 0; i < 4; ++i)
            h.push_back ((uint8_t) (w >> (8 * i)));
    return h;
}

// A block of total bytes: a header with the given words, then filler.
std::vector<uint8_t> headed (size_t total, uint32_t maker = PresetFileFormat::manufacturerCode,
                             uint32_t plugin = PresetFileFormat::pluginCode, int64_t lengthWord = -1)
{
    // A lengthWord of -1 makes the length word match total, which gives a consistent header. The
    // version word is an arbitrary value, yet such blocks are accepted in the tables below, so the
    // version word plays no part in the test.
    auto h = header (maker, plugin, 0x12345678, (uint32_t) (lengthWord < 0 ? (int64_t) total : lengthWord));
    std::vector<uint8_t> block (total, 0x3f);
    // Only min(total, 16) header bytes are copied, so a block shorter than 16 bytes holds just the
    // start of a header: headed(3) would be the first three bytes of the maker code.
    std::copy (h.begin(), h.begin() + (long) std::min (total, h.size()), block.begin());
    return block;
}

// The filler does not begin with the maker code, so these blocks take the bare path and are judged
// by the raw size alone.
std::vector<uint8_t> bare (size_t size)
{
    return std::vector<uint8_t> (size, 0x3e);
}

} // namespace

TEST (PresetFileFormat, AddHeaderPrependsTheFourWords)
{
    // distinctValues makes every float distinct, so a copy shifted after the header would not
    // compare equal.
    auto block = stateBlock (distinctValues());
    const auto original = block;
    // addHeader grows the block in place, from 124 bytes to 140.
    PresetFileFormat::addHeader (block);

    ASSERT_EQ (block.getSize(), 140u);
    EXPECT_EQ (std::memcmp (block.getData(), expectedHeader, 16), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (block.getData()) + 16, original.getData(), 124), 0);
}

// stateBlockOffset gives 16 for a headed file, 0 for a bare block and -1 for a refusal. Sizes
// below 4 or above maximumFileSize are refused first. A block opening with the maker code must
// also carry the plug-in code, be longer than 16 bytes and have a length word equal to its size.
// Any other block is bare and must match the raw size unless that is -1. So a 124-byte block with
// another maker code passes, while a 140-byte one is refused.
TEST (PresetFileFormat, PresetTestTable)
{
    struct Case { const char* what; std::vector<uint8_t> data; int rawSize; int expectedOffset; };
    const Case cases[] = {
        { "bare state block", bare (124), 124, 0 },
        { "bare 125 bytes", bare (125), 124, -1 },
        { "bare 123 bytes", bare (123), 124, -1 },
        { "bare any size with raw size -1", bare (77), -1, 0 },
        { "fewer than 4 bytes", bare (3), -1, -1 },
        { "nothing", {}, -1, -1 },
        { "file of 140", headed (140), 124, 16 },
        { "header and 200 bytes of state", headed (216), 124, 16 },
        { "header and one byte", headed (17), 124, 16 },
        { "header only, length 16", headed (16), 124, -1 },
        { "header only with raw size -1", headed (16), -1, -1 },
        { "wrong plug-in code", headed (140, PresetFileFormat::manufacturerCode, 0x5234796E), 124, -1 },
        { "wrong plug-in code, 124 bytes", headed (124, PresetFileFormat::manufacturerCode, 0), 124, -1 },
        { "length word one short", headed (140, PresetFileFormat::manufacturerCode, PresetFileFormat::pluginCode, 139), 124, -1 },
        { "length word one long", headed (140, PresetFileFormat::manufacturerCode, PresetFileFormat::pluginCode, 141), 124, -1 },
        { "length word far off", headed (140, PresetFileFormat::manufacturerCode, PresetFileFormat::pluginCode, 0x0100008C), 124, -1 },
        { "other maker, 140 bytes", headed (140, 0x4D65726C), 124, -1 },
        { "other maker, 124 bytes", headed (124, 0x4D65726C), 124, 0 },
        { "largest headed file", headed ((size_t) PresetFileFormat::maximumFileSize), 124, 16 },
        { "oversized headed file", headed ((size_t) PresetFileFormat::maximumFileSize + 4), 124, -1 },
        { "oversized bare block, raw size -1", bare ((size_t) PresetFileFormat::maximumFileSize + 1), -1, -1 },
    };

    // Each case's description is streamed, so a failing row names itself.
    for (const auto& c : cases)
        EXPECT_EQ (PresetFileFormat::stateBlockOffset (c.data.data(), (int64_t) c.data.size(), c.rawSize), c.expectedOffset) << c.what;
}

TEST (PresetFileFormat, RemoveHeaderKeepsTheStateBlockAlone)
{
    auto state = stateBlock (distinctValues());
    auto file = state;
    PresetFileFormat::addHeader (file);

    // removeHeader strips the 16 header bytes in place and returns true.
    ASSERT_TRUE (PresetFileFormat::removeHeader (file, 124));
    EXPECT_EQ (file, state);

    auto bareBlock = state;
    // A bare block of the raw size is accepted and left as it is.
    ASSERT_TRUE (PresetFileFormat::removeHeader (bareBlock, 124));
    EXPECT_EQ (bareBlock, state);

    juce::MemoryBlock refused (125, true);
    // A refused block keeps its size and is not cut.
    EXPECT_FALSE (PresetFileFormat::removeHeader (refused, 124));
    EXPECT_EQ (refused.getSize(), 125u);
}

TEST (PresetFileFormat, LibraryValidatesDataAndHandsOutTheStateBlock)
{
    TempAppDataRoot root;
    PresetLibrary library ("tovimbrapreset", 124, "group.merlokind.tovimbra", "Factory Presets", "User Presets");

    const auto state = stateBlock (distinctValues());
    auto file = state;
    // The library's addHeader must write the same header as PresetFileFormat's.
    library.addHeader (file);
    EXPECT_EQ (std::memcmp (file.getData(), expectedHeader, 16), 0);

    for (const juce::MemoryBlock* block : { static_cast<const juce::MemoryBlock*> (&file), &state })
    {
        // validatePresetData returns a new block that the caller owns, hence the unique_ptr.
        // Headed and bare input must give the same state block.
        std::unique_ptr<juce::MemoryBlock> data (library.validatePresetData (block->getData(), (int) block->getSize()));
        ASSERT_NE (data, nullptr);
        EXPECT_EQ (*data, state);
    }

    const auto longer = headed (216);
    std::unique_ptr<juce::MemoryBlock> data (library.validatePresetData (longer.data(), (int) longer.size()));
    ASSERT_NE (data, nullptr);
    // 216 - 16 = 200: the raw size of 124 limits bare blocks only, not the state after a header.
    EXPECT_EQ (data->getSize(), 200u);

    // Each of these is refused for the same reason stateBlockOffset refuses it in the table above.
    for (const auto& bad : { headed (16), bare (125), headed (140, PresetFileFormat::manufacturerCode, 1),
                             headed (140, PresetFileFormat::manufacturerCode, PresetFileFormat::pluginCode, 139),
                             headed ((size_t) PresetFileFormat::maximumFileSize + 4) })
        EXPECT_EQ (std::unique_ptr<juce::MemoryBlock> (library.validatePresetData (bad.data(), (int) bad.size())), nullptr);

    // A null pointer or a negative size gives nullptr.
    EXPECT_EQ (std::unique_ptr<juce::MemoryBlock> (library.validatePresetData (nullptr, 124)), nullptr);
    EXPECT_EQ (std::unique_ptr<juce::MemoryBlock> (library.validatePresetData (state.getData(), -1)), nullptr);
}

TEST (PresetFileFormat, APresetSavedByTheLibraryIs140BytesOfHeaderAndFloats)
{
    TempAppDataRoot root;
    // Even with an empty group argument, unlike makeLibrary's, the library saves into the
    // temporary product folder.
    PresetLibrary library ("tovimbrapreset", 124, {}, "Factory Presets", "User Presets");
    const auto values = distinctValues();
    auto state = stateBlock (values);

    // savePreset takes the bare state block, and the header is added on the way to disk.
    ASSERT_TRUE (library.savePreset (state, "Saved", library.userBankIndex()));
    juce::MemoryBlock onDisk;
    ASSERT_TRUE (root.productFolder().getChildFile ("User Presets/Saved.tovimbrapreset").loadFileAsData (onDisk));

    ASSERT_EQ (onDisk.getSize(), 140u);
    EXPECT_EQ (std::memcmp (onDisk.getData(), expectedHeader, 16), 0);
    // The floats follow the header unchanged, in the order stateBlock wrote them.
    EXPECT_EQ (readValues (onDisk, 16), values);
}

TEST (PresetFileFormat, ScanAcceptsBareBlocksAndSkipsMalformedFiles)
{
    TempAppDataRoot root;
    auto bank = root.productFolder().getChildFile ("Factory Presets/01_BANK");
    auto write = [&] (const char* name, const std::vector<uint8_t>& data)
    {
        writeBytes (bank.getChildFile (juce::String (name) + ".tovimbrapreset"), juce::MemoryBlock (data.data(), data.size()));
    };
    // Only the first three files are acceptable. Each later file breaks one rule from the table,
    // and the .txt file has the wrong extension.
    write ("01_Headed", headed (140));
    write ("02_Bare", bare (124));
    write ("03_Longer", headed (216));
    write ("04_HeaderOnly", headed (16));
    write ("05_Bare125", bare (125));
    write ("06_WrongPlugin", headed (140, PresetFileFormat::manufacturerCode, 0x11111111));
    write ("07_WrongLength", headed (140, PresetFileFormat::manufacturerCode, PresetFileFormat::pluginCode, 124));
    write ("08_Oversized", headed ((size_t) PresetFileFormat::maximumFileSize + 16));
    write ("09_Empty", {});
    writeBytes (bank.getChildFile ("10_OtherExtension.txt"), juce::MemoryBlock (bare (124).data(), 124));

    PresetLibrary library ("tovimbrapreset", 124, {}, "Factory Presets", "User Presets");
    juce::StringArray listed;
    for (const auto& p : library.presetsOfBank (0))
        listed.add (p.name);
    // Names drop the ordering prefix and the extension, and skipped files leave no gap in the
    // listing.
    EXPECT_EQ (listed.joinIntoString (","), "Headed,Bare,Longer");

    // Index 2 is Longer because skipped files take no index. Loading it returns its 200-byte state
    // without the header.
    std::unique_ptr<juce::MemoryBlock> longer (library.loadPresetData (0, 2));
    ASSERT_NE (longer, nullptr);
    EXPECT_EQ (longer->getSize(), 200u);
    // readPresetFile returns the stored bytes, header included.
    std::unique_ptr<juce::MemoryBlock> whole (library.readPresetFile (0, 0));
    ASSERT_NE (whole, nullptr);
    EXPECT_EQ (whole->getSize(), 140u);
}
