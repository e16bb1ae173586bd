#pragma once

#include <atomic>
#include <thread>
#include <utility>

// Calls work again and again on a thread of its own until stop() or the end
// of its scope, which both wait for the thread. A test that returns early (a
// failed ASSERT) then reports its failure instead of ending the binary with a
// thread still joinable.
class RepeatingThread
{
public:
    template <typename Work>
    explicit RepeatingThread (Work&& work)
        : thread ([this, w = std::forward<Work> (work)]() mutable
                  {
                      while (! stopping.load())
                          w();
                  })
    {
    }

    ~RepeatingThread() { stop(); }

    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    RepeatingThread (const RepeatingThread&) = delete;
    RepeatingThread& operator= (const RepeatingThread&) = delete;

private:
    std::atomic<bool> stopping { false };
    std::thread thread;
};
