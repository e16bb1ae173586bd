// Speed and memory of the sound engine alone (no JUCE): the channel driven the
// way the processor drives it, with a chosen number of sounding voices.
//   ./bench_engine --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Counting allocator: bytes and blocks handed out by operator new while armed.
namespace
{
std::atomic<bool> countingArmed { false };
std::atomic<size_t> countedBytes { 0 };
std::atomic<size_t> countedBlocks { 0 };

void* allocate (size_t size)
{
    if (countingArmed.load (std::memory_order_relaxed))
    {
        countedBytes += size;
        ++countedBlocks;
    }
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (size_t size) { return allocate (size); }
void* operator new[] (size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, size_t) noexcept { std::free (p); }
void operator delete[] (void* p, size_t) noexcept { std::free (p); }

namespace
{
void noLock (bool, void*) {}

// A channel at twice hostRate with `voices` notes held (they sit in their
// sustain stage), rendered in blocks of hostBlock host samples.
class EngineRig
{
public:
    EngineRig (double hostRate, int hostBlock, int voices)
        : channel (&noLock, nullptr, 88200.0f), hostRate (hostRate), hostBlock (hostBlock)
    {
        channel.setSampleRate (2.0 * hostRate);
        for (int v = 0; v < voices; ++v)
            channel.noteOn (1, 36 + 2 * v, 0.8f, 0, true);
        // Past every attack and decay, into the steady state.
        for (int i = 0; i < (int) (0.5 * hostRate) / hostBlock + 1; ++i)
            block();
    }

    void block()
    {
        const double rampSeconds = 2.0 * hostBlock / hostRate;
        for (int i = 0; i < tovimbra::parameterCount; ++i)
            channel.setParameter (i, tovimbra::parameterTable[i].defaultValue, rampSeconds);
        channel.beginBlock (0);
        // As the processor renders a block: all its engine samples at once.
        channel.renderSamples (0, 2 * hostBlock, left.data(), right.data());
        sink += left[0] + right[0];
    }

    InstrumentChannel channel;
    double hostRate;
    int hostBlock;
    std::vector<float> left = std::vector<float> ((size_t) (2 * hostBlock)), right = left;
    float sink = 0.0f;
};

// Args: host rate (Hz), host block (samples), sounding voices.
void BM_EngineRealTimeFactor (benchmark::State& state)
{
    const double hostRate = (double) state.range (0);
    const int hostBlock = (int) state.range (1);
    const int voices = (int) state.range (2);
    EngineRig rig (hostRate, hostBlock, voices);
    if (rig.channel.voicesInUse() != voices)
        state.SkipWithError ("voices did not stay in use");

    for (auto _ : state)
        rig.block();
    benchmark::DoNotOptimize (rig.sink);

    // Audio seconds per CPU second: the real-time factor on one core.
    const double audioSeconds = (double) state.iterations() * hostBlock / hostRate;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    // Engine samples per second, so that its inverse is the cost of one engine sample.
    state.counters["engine_samples"] = benchmark::Counter ((double) state.iterations() * 2 * hostBlock, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void engineArguments (benchmark::internal::Benchmark* b)
{
    for (int rate : { 44100, 48000, 96000 })
        for (int block : { 64, 512 })
            for (int voices : { 0, 1, 8, 24 })
                b->Args ({ rate, block, voices });
}

BENCHMARK (BM_EngineRealTimeFactor)->Apply (engineArguments)->ArgNames ({ "rate", "block", "voices" })->Unit (benchmark::kMicrosecond);

// 24 voices at 48 kHz/512 rendered in each kind of voice group: 3 eights
// (AVX-512), 2 pairs of fours (AVX2), 1 fours, 0 alone. A kind this processor
// lacks falls back to the next one; see groups_in_use.
void BM_EngineVoiceGroups (benchmark::State& state)
{
    EngineRig rig (48000.0, 512, 24);
    rig.channel.limitVoiceGroups ((VoiceLanes::Groups) state.range (0));
    for (auto _ : state)
        rig.block();
    benchmark::DoNotOptimize (rig.sink);
    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations() * 512 / 48000.0, benchmark::Counter::kIsRate);
    state.counters["groups_in_use"] = (double) rig.channel.voiceLanes().groupsInUse();
}

BENCHMARK (BM_EngineVoiceGroups)->DenseRange (0, 3)->ArgName ("kind")->Unit (benchmark::kMicrosecond);

// 24 voices at 48 kHz/512 with the modulation wheel halfway: the vibrato moves
// every voice's pitch, and with it its high cut's cutoff, every sample.
void BM_EngineVibrato (benchmark::State& state)
{
    EngineRig rig (48000.0, 512, 24);
    rig.channel.controllerChange (1, 1, 0.5f, 0, true);
    rig.block();
    for (auto _ : state)
        rig.block();
    benchmark::DoNotOptimize (rig.sink);
    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations() * 512 / 48000.0, benchmark::Counter::kIsRate);
}

BENCHMARK (BM_EngineVibrato)->Unit (benchmark::kMicrosecond);

// Cost of one voice for one engine sample: 24 voices minus none, per voice.
void BM_EngineCostPerVoiceSample (benchmark::State& state)
{
    const int voices = (int) state.range (0);
    EngineRig rig (48000.0, 512, voices);
    for (auto _ : state)
        rig.block();
    benchmark::DoNotOptimize (rig.sink);
    state.counters["ns_per_engine_sample"] = benchmark::Counter ((double) state.iterations() * 1024, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (BM_EngineCostPerVoiceSample)->Arg (0)->Arg (24)->ArgName ("voices")->Unit (benchmark::kMicrosecond);

// Memory of one engine instance: its own size plus every heap block its
// construction allocates (sine table, delay and chorus buffers, voices, bank).
void BM_EngineMemoryPerInstance (benchmark::State& state)
{
    size_t bytes = 0, blocks = 0;
    for (auto _ : state)
    {
        countedBytes = 0;
        countedBlocks = 0;
        countingArmed = true;
        auto channel = std::make_unique<InstrumentChannel> (&noLock, nullptr, 88200.0f);
        countingArmed = false;
        bytes = countedBytes;
        blocks = countedBlocks;
        benchmark::DoNotOptimize (channel.get());
    }
    state.counters["bytes"] = (double) bytes;
    state.counters["heap_blocks"] = (double) blocks;
    state.counters["sizeof_channel"] = (double) sizeof (InstrumentChannel);
}

BENCHMARK (BM_EngineMemoryPerInstance)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace

BENCHMARK_MAIN();
