// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/RegularFileStream.h"

#if JUCE_WINDOWS

namespace
{
class FileStream final : public RegularFileStream
{
public:
    explicit FileStream (const juce::File& file) : in (file) {}

    bool openedOk() const { return in.openedOk(); }
    bool hasFailed() const noexcept override { return in.getStatus().failed(); }

    juce::int64 getTotalLength() override { return in.getTotalLength(); }
    bool isExhausted() override { return hasFailed() || in.isExhausted(); }
    int read (void* destination, int maxBytesToRead) override
    {
        return hasFailed() ? 0 : in.read (destination, maxBytesToRead);
    }
    juce::int64 getPosition() override { return in.getPosition(); }
    bool setPosition (juce::int64 newPosition) override { return in.setPosition (newPosition); }

private:
    juce::FileInputStream in;
};
} // namespace

std::unique_ptr<RegularFileStream> openRegularFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return nullptr;
    auto in = std::make_unique<FileStream> (file);
    if (! in->openedOk())
        return nullptr;
    return in;
}

#else

 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>

namespace
{
// A stream on a descriptor that open checked to be a regular file.
class DescriptorStream final : public RegularFileStream
{
public:
    explicit DescriptorStream (int descriptor) : fd (descriptor) {}
    ~DescriptorStream() override { ::close (fd); }

    bool hasFailed() const noexcept override { return failed; }

    juce::int64 getTotalLength() override
    {
        struct stat info {};
        return ::fstat (fd, &info) == 0 ? (juce::int64) info.st_size : -1;
    }

    // After a read error nothing more comes: a helper reading or skipping
    // until the end must not wait for bytes that never arrive.
    bool isExhausted() override { return failed || position >= getTotalLength(); }

    int read (void* destination, int maxBytesToRead) override
    {
        // What was read before an error counts: the descriptor moved past it.
        int total = 0;
        while (! failed && total < maxBytesToRead)
        {
            const auto got = ::read (fd, static_cast<char*> (destination) + total, (size_t) (maxBytesToRead - total));
            if (got > 0)
                total += (int) got;
            else if (got == 0)
                break;
            else if (errno != EINTR)
                failed = true;
        }
        position += total;
        return total;
    }

    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        if (newPosition < 0 || ::lseek (fd, (off_t) newPosition, SEEK_SET) < 0)
            return false;
        position = newPosition;
        return true;
    }

private:
    int fd;
    juce::int64 position = 0;   // in step with the descriptor's offset
    bool failed = false;

    JUCE_DECLARE_NON_COPYABLE (DescriptorStream)
};
} // namespace

std::unique_ptr<RegularFileStream> openRegularFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return nullptr;

    // O_NONBLOCK keeps the open itself from waiting for a pipe's writer; the
    // type is judged on what was opened, so nothing can be swapped in between.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;

    struct stat info {};
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return nullptr;
    }

    // Reads of a regular file block as usual.
    const int flags = ::fcntl (fd, F_GETFL);
    if (flags >= 0)
        ::fcntl (fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::make_unique<DescriptorStream> (fd);
}

#endif
