#include "AllocationCounter.h"
#include "ProcessorFixture.h"
#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"

#include <dlfcn.h>
#include <pthread.h>
#if JUCE_INTEL
 #include <xmmintrin.h>
#endif

#include <ostream>
#include <set>
#include <vector>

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

// A varied stream of everything the engine hears: notes enough to steal
// voices, releases, bend, wheel, pedal, and (when asked for) controllers that
// move the delay's length and the high cut through the controller map, which
// tells the host through JUCE's listener locks.
juce::MidiBuffer busyBlock (int block, int numSamples, bool mappedControllers = true)
{
    juce::MidiBuffer midi;
    if (numSamples == 0)
        return midi;
    auto at = [numSamples] (int position) { return position % numSamples; };
    for (int k = 0; k < 6; ++k)
        midi.addEvent (juce::MidiMessage::noteOn (1 + (block + k) % 16, 30 + (block * 7 + k * 5) % 80, (uint8_t) (20 + k * 15)),
                       at (block * 13 + k * 37));
    midi.addEvent (juce::MidiMessage::noteOff (1, 30 + ((block + 40) * 7) % 80), at (100));
    midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 811) % 16384), at (block * 5));
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, (block * 11) % 128), at (numSamples / 2));
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, (block / 20) % 2 ? 127 : 0), at (numSamples - 1));
    if (mappedControllers)
    {
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 18 + tovimbra::delayLength, (block * 3) % 128), at (80));
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 18 + tovimbra::highcutFreq, (block * 5) % 128), at (90));
    }
    return midi;
}

using RealtimeFixture = ProcessorFixture;

struct AllocationCase
{
    const char* what;
    int announced;             // the block size prepareToPlay is given
    std::vector<int> lengths;  // the blocks' lengths, in turn
};

std::ostream& operator<< (std::ostream& os, const AllocationCase& c) { return os << c.what; }

class Allocations : public RealtimeFixture, public ::testing::WithParamInterface<AllocationCase> {};

// After the first block (which may still set up JUCE's own state) no block
// allocates: notes and stealing, pedal, bend, wheel, host parameter writes,
// controllers, and a host tempo that names a new delay length every block.
// Every buffer is made before its block, outside the measurement.
TEST_P (Allocations, BlocksAllocateNothingAfterTheFirst)
{
    const auto& c = GetParam();
    FixedTempoPlayHead playHead;
    playHead.bpm = 133.0;
    processor->setPlayHead (&playHead);
    processor->getParameters()[tovimbra::delaySyncToHost]->setValue (1.0f);
    prepare (48000.0, c.announced);

    constexpr int blocks = 200;
    std::vector<juce::AudioBuffer<float>> buffers;
    for (int length : c.lengths)
        buffers.emplace_back (2, length);
    std::vector<juce::MidiBuffer> midi;
    for (int b = 0; b < blocks; ++b)
        midi.push_back (busyBlock (b, c.lengths[(size_t) b % c.lengths.size()]));

    process (buffers[0], midi[0]);
    size_t allocations = 0;
    for (int b = 1; b < blocks; ++b)
    {
        playHead.bpm = 60.0 + b;
        processor->getParameters()[b % tovimbra::delaySyncToHost]->setValue ((float) (b % 10) / 10.0f);
        auto& buffer = buffers[(size_t) b % buffers.size()];
        allocation_counter::Scope scope;
        process (buffer, midi[(size_t) b]);
        allocations += scope.allocations();
        EXPECT_EQ (scope.allocations(), 0u) << "block " << b << " of " << buffer.getNumSamples();
    }
    processor->setPlayHead (nullptr);
    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (processor->getChannel().voicesInUse(), 0);
}

INSTANTIATE_TEST_SUITE_P (Realtime, Allocations, ::testing::Values (
    AllocationCase { "blocks of 512", 512, { 512 } },
    AllocationCase { "blocks of 64", 64, { 64 } },
    AllocationCase { "blocks shorter than announced, an empty one among them", 1024, { 1024, 17, 512, 0, 1, 1024, 333 } }));

TEST_F (RealtimeFixture, BlocksTakeNoLockButTheCallbackLock)
{
    prepare (48000.0, 256);
    const void* callbackLock = callbackLockMutex (*processor);
    ASSERT_NE (callbackLock, nullptr);

    juce::AudioBuffer<float> buffer (2, 256);
    for (int block = 0; block < 50; ++block)
    {
        auto midi = busyBlock (block, 256, false);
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
