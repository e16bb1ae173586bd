// SPDX-License-Identifier: GPL-3.0-or-later
#include "presets/RegularFileStream.h"

#if JUCE_WINDOWS

std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return nullptr;
    auto in = std::make_unique<juce::FileInputStream> (file);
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
class RegularFileStream final : public juce::InputStream
{
public:
    explicit RegularFileStream (int descriptor) : fd (descriptor) {}
    ~RegularFileStream() override { ::close (fd); }

    juce::int64 getTotalLength() override
    {
        struct stat info {};
        return ::fstat (fd, &info) == 0 ? (juce::int64) info.st_size : -1;
    }

    bool isExhausted() override { return position >= getTotalLength(); }

    int read (void* destination, int maxBytesToRead) override
    {
        int total = 0;
        while (total < maxBytesToRead)
        {
            const auto got = ::read (fd, static_cast<char*> (destination) + total, (size_t) (maxBytesToRead - total));
            if (got > 0)
                total += (int) got;
            else if (got == 0)
                break;
            else if (errno != EINTR)
                return -1;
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
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE (RegularFileStream)
};
} // namespace

std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file)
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
    return std::make_unique<RegularFileStream> (fd);
}

#endif
