// SPDX-License-Identifier: GPL-3.0-or-later
// The stream on a regular file as JUCE's stream helpers use it: read never
// gives less than 0, and a read error ends the stream instead of leaving a
// helper waiting for bytes that never come.
#include "presets/PresetFolders.h"
#include "presets/RegularFileStream.h"

#include "TempAppDataRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#if ! JUCE_WINDOWS
 #include <sys/mman.h>
 #include <unistd.h>
#endif

TEST (RegularFileStream, ReadsToTheEndAndThenGivesNothing)
{
    TempAppDataRoot root;
    const auto file = root.getRoot().getChildFile ("ten");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));
    auto in = openRegularFile (file);
    ASSERT_NE (in, nullptr);

    char buffer[32] = {};
    EXPECT_EQ (in->read (buffer, 4), 4);
    EXPECT_EQ (std::string (buffer, 4), "0123");
    EXPECT_EQ (in->read (buffer, 32), 6);
    EXPECT_EQ (std::string (buffer, 6), "456789");
    EXPECT_EQ (in->getPosition(), 10);
    EXPECT_TRUE (in->isExhausted());
    EXPECT_EQ (in->read (buffer, 32), 0);   // past the end
    EXPECT_EQ (in->getPosition(), 10);

    in->skipNextBytes (1000);   // ends at the end
    EXPECT_EQ (in->getPosition(), 10);

    ASSERT_TRUE (in->setPosition (2));
    in->skipNextBytes (5);
    EXPECT_EQ (in->getPosition(), 7);
    EXPECT_EQ (in->read (buffer, 32), 3);
    EXPECT_EQ (std::string (buffer, 3), "789");
    EXPECT_FALSE (in->hasFailed());
}

#if ! JUCE_WINDOWS
// This process's memory as a file (/proc/self/mem) is a regular file whose
// reads fail where nothing is mapped: a real read error on the descriptor.
TEST (RegularFileStream, AReadErrorGivesNothingMoreAndIsKept)
{
    const juce::File memory ("/proc/self/mem");
    const long pageSize = ::sysconf (_SC_PAGESIZE);

    // Two pages, the second unmapped again: a read from the first page's last
    // 8 bytes on gives those 8, then fails at the gap.
    auto* pages = static_cast<char*> (::mmap (nullptr, (size_t) pageSize * 2, PROT_READ | PROT_WRITE,
                                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE (pages, MAP_FAILED);
    const auto tail = pages + pageSize - 8;
    std::memcpy (tail, "lastbyte", 8);
    ASSERT_EQ (::munmap (pages + pageSize, (size_t) pageSize), 0);

    auto in = openRegularFile (memory);
    if (in == nullptr)
    {
        ::munmap (pages, (size_t) pageSize);
        GTEST_SKIP() << "this system does not let a process read its own memory as a file";
    }
    EXPECT_FALSE (in->hasFailed());
    const auto start = (juce::int64) reinterpret_cast<std::uintptr_t> (tail);
    ASSERT_TRUE (in->setPosition (start));

    char buffer[64] = {};
    EXPECT_EQ (in->read (buffer, 64), 8);
    EXPECT_EQ (std::string (buffer, 8), "lastbyte");
    EXPECT_EQ (in->getPosition(), start + 8);   // where the descriptor is
    EXPECT_TRUE (in->hasFailed());
    EXPECT_TRUE (in->isExhausted());

    EXPECT_EQ (in->read (buffer, 64), 0);
    in->skipNextBytes (100);   // ends
    EXPECT_EQ (in->getPosition(), start + 8);
    ::munmap (pages, (size_t) pageSize);

    // A read that fails at once gives 0, and the file is not read at all.
    auto atZero = openRegularFile (memory);
    ASSERT_NE (atZero, nullptr);
    EXPECT_EQ (atZero->read (buffer, 64), 0);
    EXPECT_EQ (atZero->getPosition(), 0);
    EXPECT_TRUE (atZero->hasFailed());
    EXPECT_EQ (PresetFolders::readRegularFile (memory), nullptr);
}
#endif
