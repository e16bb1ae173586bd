#pragma once

// Named pipes where the product expects a file, as anyone with write access to
// its folders can leave there, and a guard that keeps a test from hanging when
// the code under test opens one and waits for a writer.

#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS
 #include <chrono>
 #include <condition_variable>
 #include <fcntl.h>
 #include <mutex>
 #include <sys/stat.h>
 #include <thread>
 #include <unistd.h>

// A named pipe at file (its folder created).
inline bool makeFifo (const juce::File& file)
{
    return file.getParentDirectory().createDirectory() && ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

// Runs work on this thread (it may be the message thread); true when it ends
// within five seconds. When it does not, a writer opens the fifo, again every
// tenth of a second until work ends, so that a reader stuck in open() comes
// free and the test can end (and fail).
template <typename Work>
bool finishesWithoutAWriter (const juce::File& fifo, Work&& work)
{
    std::mutex lock;
    std::condition_variable finished;
    bool done = false, neededAWriter = false;

    std::thread watchdog ([&] {
        std::unique_lock<std::mutex> held (lock);
        auto wait = std::chrono::milliseconds (5000);
        while (! finished.wait_for (held, wait, [&] { return done; }))
        {
            neededAWriter = true;
            const int fd = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close (fd);
            wait = std::chrono::milliseconds (100);
        }
    });

    work();
    {
        std::lock_guard<std::mutex> held (lock);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
    return ! neededAWriter;
}
#endif
