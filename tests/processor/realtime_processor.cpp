#include "AllocationCounter.h"
#include "ProcessorFixture.h"

#include <dlfcn.h>
#include <pthread.h>
#if JUCE_INTEL
 #include <xmmintrin.h>
#endif

#include <set>

// Records every mutex this thread locks while armed, then calls the real
// pthread functions, looked up once before main runs (single-threaded then,
// so a lock taken during the lookup itself can be skipped).
namespace
{
using MutexFunction = int (*) (pthread_mutex_t*);
MutexFunction realLock = nullptr;
MutexFunction realTryLock = nullptr;
bool resolving = false;

__attribute__ ((constructor)) void resolveMutexFunctions()
{
    resolving = true;
    realLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));
    realTryLock = reinterpret_cast<MutexFunction> (dlsym (RTLD_NEXT, "pthread_mutex_trylock"));
    resolving = false;
}

thread_local bool recordingLocks = false;
thread_local std::set<const void*>* lockedMutexes = nullptr;

void noteLock (pthread_mutex_t* m)
{
    if (recordingLocks && lockedMutexes != nullptr)
    {
        recordingLocks = false; // the set may allocate; don't record ourselves
        lockedMutexes->insert (m);
        recordingLocks = true;
    }
}
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* m)
{
    if (realLock == nullptr)
        return resolving ? 0 : (resolveMutexFunctions(), realLock (m));
    noteLock (m);
    return realLock (m);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* m)
{
    if (realTryLock == nullptr)
        return resolving ? 0 : (resolveMutexFunctions(), realTryLock (m));
    noteLock (m);
    return realTryLock (m);
}

namespace
{
class LockRecorder
{
public:
    LockRecorder() { lockedMutexes = &mutexes; recordingLocks = true; }
    ~LockRecorder() { recordingLocks = false; lockedMutexes = nullptr; }
    std::set<const void*> mutexes;
};

const void* callbackLockMutex (TovimbraAudioProcessor& processor)
{
    LockRecorder recorder;
    processor.getCallbackLock().enter();
    processor.getCallbackLock().exit();
    return recorder.mutexes.size() == 1 ? *recorder.mutexes.begin() : nullptr;
}

// A varied stream of everything the engine hears, none of it mapped to a parameter.
juce::MidiBuffer busyBlock (int block, int numSamples)
{
    juce::MidiBuffer midi;
    const int note = 40 + (block * 7) % 40;
    midi.addEvent (juce::MidiMessage::noteOn (1 + block % 16, note, (uint8_t) (30 + block % 90)), block % numSamples);
    midi.addEvent (juce::MidiMessage::noteOff (1, 40 + ((block + 20) * 7) % 40), (block * 13) % numSamples);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 997) % 16384), (block * 5) % numSamples);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, (block * 11) % 128), numSamples / 2);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, block % 3 == 0 ? 127 : 0), numSamples - 1);
    return midi;
}

using RealtimeFixture = ProcessorFixture;

TEST_F (RealtimeFixture, BlocksAllocateNothingAfterTheFirst)
{
    FixedTempoPlayHead playHead;
    playHead.bpm = 133.0;
    processor->setPlayHead (&playHead);
    processor->getParameters()[30]->setValue (1.0f); // delay synced to the host tempo

    for (int blockSize : { 512, 64 })
    {
        prepare (48000.0, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        auto first = busyBlock (0, blockSize);
        process (buffer, first);

        for (int block = 1; block < 200; ++block)
        {
            auto midi = busyBlock (block, blockSize);
            playHead.bpm = 60.0 + block;                  // keeps restarting the delay's refill
            processor->getParameters()[block % 31]->setValue ((float) (block % 10) / 10.0f);
            allocation_counter::Scope scope;
            process (buffer, midi);
            ASSERT_EQ (scope.allocations(), 0u) << "block " << block << " of " << blockSize;
        }
    }
}

TEST_F (RealtimeFixture, ShorterBlocksThanAnnouncedAllocateNothing)
{
    prepare (44100.0, 1024);
    for (int n : { 1024, 17, 512, 1, 1024, 333 })
    {
        juce::AudioBuffer<float> buffer (2, n);
        auto midi = busyBlock (n, n);
        allocation_counter::Scope scope;
        process (buffer, midi);
        EXPECT_EQ (scope.allocations(), 0u) << "block of " << n;
    }
}

TEST_F (RealtimeFixture, BlocksTakeNoLockButTheCallbackLock)
{
    prepare (48000.0, 256);
    const void* callbackLock = callbackLockMutex (*processor);
    ASSERT_NE (callbackLock, nullptr);

    juce::AudioBuffer<float> buffer (2, 256);
    for (int block = 0; block < 50; ++block)
    {
        auto midi = busyBlock (block, 256);
        LockRecorder recorder;
        {
            // The wrapper holds the callback lock around the block; the engine
            // re-enters it for pitch bend, controllers and its queue sort.
            const juce::ScopedLock lock (processor->getCallbackLock());
            processor->processBlock (buffer, midi);
        }
        for (const void* m : recorder.mutexes)
            EXPECT_EQ (m, callbackLock) << "block " << block;
    }
}

TEST_F (RealtimeFixture, DenormalFlushHoldsForTheBlockOnly)
{
#if ! JUCE_INTEL
    GTEST_SKIP() << "the processor sets the flush in the SSE control word, which this processor family has not";
#else
    prepare (48000.0, 64);
    FixedTempoPlayHead playHead;
    playHead.bpm = 120.0;
    unsigned int insideBlock = 0;
    playHead.onQuery = [&] { insideBlock = _mm_getcsr(); };
    processor->setPlayHead (&playHead);

    for (unsigned int before : { _mm_getcsr() & ~0x8040u, _mm_getcsr() | 0x8040u })
    {
        _mm_setcsr (before);
        juce::AudioBuffer<float> buffer (2, 64);
        process (buffer);
        EXPECT_EQ (insideBlock & 0x8040u, 0x8040u);
        EXPECT_EQ (_mm_getcsr(), before);
    }
    _mm_setcsr (_mm_getcsr() & ~0x8040u);
#endif
}
} // namespace
