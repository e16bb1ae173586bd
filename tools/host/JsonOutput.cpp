/*
 * While a JsonOutput lives, descriptor 1 leads to standard error. The constructor flushes buffered
 * output, duplicates descriptor 1 onto a close-on-exec descriptor above 2, then points descriptor
 * 1 at standard error; write uses the kept descriptor, and the destructor flushes and restores it.
 * When setting aside fails, kept is -1 and descriptor 1 serves.
 */
#include "JsonOutput.h"

#include "HostError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace
{
void flushStandardOutput()
{
    std::cout.flush();
    std::fflush (stdout);
}
} // namespace

JsonOutput::JsonOutput()
{
    flushStandardOutput();
    kept = ::fcntl (STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (kept >= 0 && ::dup2 (STDERR_FILENO, STDOUT_FILENO) < 0)
    {
        ::close (kept);
        kept = -1;
    }
}

JsonOutput::~JsonOutput()
{
    // What anyone left buffered still goes to standard error.
    flushStandardOutput();
    if (kept >= 0)
    {
        ::dup2 (kept, STDOUT_FILENO);
        ::close (kept);
    }
}

void JsonOutput::write (const juce::String& document)
{
    const std::string text = document.toStdString() + "\n";
    const int fd = kept >= 0 ? kept : STDOUT_FILENO;
    for (size_t done = 0; done < text.size();)
    {
        const auto n = ::write (fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += (size_t) n;
        else if (n == 0 || errno != EINTR)
            throw HostError ("cannot write standard output");
    }
}
