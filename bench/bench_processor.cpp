// Real-time factor of the whole processBlock (parameter hand-over, MIDI, the
// engine at twice the host rate, decimation, peaks) with 0 to 24 sounding
// voices of the default patch, at three host rates and two block sizes, in
// voice groups of eight (AVX-512) and of two fours (AVX2); and the memory one
// processor instance holds. Take it on a quiet core:
//   taskset -c 3 ./bench_processor --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "processor/TovimbraAudioProcessor.h"
#include "synth/InstrumentChannel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace
{
// The processor scans its preset folders: keep it away from the machine's own.
struct TemporaryAppData
{
    TemporaryAppData()
    {
        char pattern[] = "/tmp/tovimbra-bench-XXXXXX";
        if (const char* folder = mkdtemp (pattern))
        {
            path = folder;
            setenv ("TOVIMBRA_APPDATA_ROOT", folder, 1);
        }
    }
    ~TemporaryAppData()
    {
        if (! path.isEmpty())
            juce::File (path).deleteRecursively();
    }
    juce::String path;
};

TemporaryAppData& appData()
{
    static TemporaryAppData data;
    return data;
}

class ProcessorRig
{
public:
    ProcessorRig (double rate, int block, int voices)
        : processor ((appData(), std::make_unique<TovimbraAudioProcessor>())), buffer (2, block)
    {
        processor->setRateAndBufferSizeDetails (rate, block);
        processor->prepareToPlay (rate, block);
        juce::MidiBuffer notes;
        for (int v = 0; v < voices; ++v)
            notes.addEvent (juce::MidiMessage::noteOn (1, 36 + 2 * v, (juce::uint8) 100), 0);
        process (notes);
        for (int i = 0; i < (int) (0.5 * rate) / block + 1; ++i)
            process (empty);
    }

    void process (juce::MidiBuffer& midi)
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->processBlock (buffer, midi);
    }

    std::unique_ptr<TovimbraAudioProcessor> processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer empty;
};

// Args: host rate (Hz), host block (samples), sounding voices, kind of voice
// groups (VoiceLanes::Groups: 3 eights, 2 pairs of fours; a kind this
// processor lacks falls back to the next one, see groups_in_use).
void BM_ProcessBlockRealTimeFactor (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const int block = (int) state.range (1);
    const int voices = (int) state.range (2);
    ProcessorRig rig (rate, block, voices);
    auto& channel = rig.processor->getChannel();
    channel.limitVoiceGroups ((VoiceLanes::Groups) state.range (3));
    if (channel.voicesInUse() != voices)
        state.SkipWithError ("voices did not stay in use");

    for (auto _ : state)
        rig.process (rig.empty);
    benchmark::DoNotOptimize (rig.buffer.getReadPointer (0)[0]);

    // Audio seconds per CPU second: the real-time factor on one core; and
    // CPU milliseconds per second of one sounding voice.
    const double audioSeconds = (double) state.iterations() * block / rate;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    if (voices > 0)
        state.counters["cpu_ms_per_voice_second"] = benchmark::Counter (audioSeconds * voices / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["groups_in_use"] = (double) channel.voiceLanes().groupsInUse();
}

void processorArguments (benchmark::internal::Benchmark* b)
{
    for (int kind : { (int) VoiceLanes::Groups::eights, (int) VoiceLanes::Groups::pairsOfFours })
        for (int rate : { 44100, 48000, 96000 })
            for (int block : { 64, 512 })
                for (int voices : { 0, 1, 2, 4, 8, 16, 24 })
                    b->Args ({ rate, block, voices, kind });
}

// 84 cases: a shorter minimum time per repetition keeps `make bench` to minutes.
BENCHMARK (BM_ProcessBlockRealTimeFactor)
    ->Apply (processorArguments)
    ->ArgNames ({ "rate", "block", "voices", "kind" })
    ->MinTime (0.2)
    ->Unit (benchmark::kMicrosecond);

// Heap bytes one processor instance holds after construction (the C
// library's count of bytes in use before and after), plus its own size.
void BM_ProcessorMemoryPerInstance (benchmark::State& state)
{
    appData();
    double bytes = 0.0;
    for (auto _ : state)
    {
        const auto before = mallinfo2();
        auto processor = std::make_unique<TovimbraAudioProcessor>();
        processor->prepareToPlay (48000.0, 512);
        const auto after = mallinfo2();
        bytes = (double) (after.uordblks + after.hblkhd) - (double) (before.uordblks + before.hblkhd);
        benchmark::DoNotOptimize (processor.get());
    }
    state.counters["heap_bytes"] = bytes;
    state.counters["sizeof_processor"] = (double) sizeof (TovimbraAudioProcessor);
}

BENCHMARK (BM_ProcessorMemoryPerInstance)->Unit (benchmark::kMillisecond)->Iterations (3);
} // namespace

BENCHMARK_MAIN();
