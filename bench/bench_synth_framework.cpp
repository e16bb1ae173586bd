// SPDX-License-Identifier: GPL-3.0-or-later
// The synth channel framework's own cost, apart from any instrument: the
// smoothing step, the event check and the voice loop per engine sample, and
// the block start's sort of the event queue.
#include "synth/SynthBase.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

// A voice that costs next to nothing, so that the framework's overhead shows.
class SilentVoice : public SynthBase::Voice
{
public:
    using Voice::Voice;
    void setValue (int, float) override {}
    void setValueAlt (int, float) override {}
    float getValue (int) override { return 0.0f; }
    bool isSustained() override { return false; }
    void start() override { held = true; }
    void stop() override { held = false; }
    bool isHeld() override { return held; }
    bool renderSample (int numChannels, float* frame) override
    {
        for (int c = 0; c < numChannels; ++c)
            frame[c] = 0.001f;
        return false;
    }
    bool held = false;
};

class BenchChannel : public SynthBase::Channel
{
public:
    explicit BenchChannel (int voices) : Channel (88200.0, nullptr, nullptr)
    {
        std::vector<std::unique_ptr<SynthBase::Voice>> pool;
        for (int i = 0; i < voices; ++i)
            pool.push_back (std::make_unique<SilentVoice> (this));
        setUp (std::move (pool));
    }

    void noteOn (int, int note, float velocity, int time, bool alreadyLocked) override
    {
        pushEvent ({ SynthEvent::noteOn, time, note, 440.0, velocity }, alreadyLocked);
    }
    void noteOff (int, int note, float velocity, int time, bool alreadyLocked) override
    {
        pushEvent ({ SynthEvent::noteOff, time, note, 440.0, velocity }, alreadyLocked);
    }
    void pitchBendChange (int, float, int, bool) override {}
    void controllerChange (int, int, float, int, bool) override {}
    int parameterCount() override { return 31; }
    ParameterInfo parameterInfo (int) override
    {
        ParameterInfo info {};
        info.name = "p";
        info.curve = 0;
        info.defaultValue = 0.5f;
        info.minimum.f = 0.0f;
        info.maximum.f = 1.0f;
        return info;
    }
    void parameterChanged (int, ParameterValue) override {}
    void dispatchEvent (const SynthEvent& event) override
    {
        if (event.type == SynthEvent::noteOn)
        {
            if (auto* v = voiceForNote (event.note); v != nullptr && ! v->isHeld())
                v->start();
        }
        else if (event.type == SynthEvent::noteOff)
        {
            if (auto* v = releaseVoiceForNote (event.note))
                v->stop();
        }
    }
};

// One host block of N samples as the processor runs it: 31 ramped sets, the
// block start and 2N engine samples with every voice sounding.
void BM_FrameworkBlock (benchmark::State& state)
{
    const int hostBlock = (int) state.range (0);
    const int voices = (int) state.range (1);
    BenchChannel channel (voices);
    for (int i = 0; i < voices; ++i)
        channel.noteOn (0, 40 + i, 1.0f, 0, true);
    channel.beginBlock (0);
    float out[2];
    channel.renderSample (0, out);

    float target = 0.0f;
    for (auto _ : state)
    {
        target = target > 0.5f ? 0.1f : 0.9f;
        for (int p = 0; p < 31; ++p)
            channel.setParameter (p, target, 2.0 * hostBlock / 44100.0);
        channel.beginBlock (0);
        for (int i = 0; i < 2 * hostBlock; ++i)
        {
            out[0] = out[1] = 0.0f;
            channel.renderSample (i, out);
        }
        benchmark::DoNotOptimize (out[0]);
    }
    state.SetItemsProcessed (state.iterations() * 2 * hostBlock);
}
BENCHMARK (BM_FrameworkBlock)->Args ({ 512, 24 })->Args ({ 64, 24 })->Args ({ 512, 0 });

// Block start with a full queue, in time order (as MIDI arrives) or reversed
// (the insertion sort's worst case).
void BM_BlockStartSort (benchmark::State& state)
{
    const bool reversed = state.range (0) != 0;
    BenchChannel channel (0);
    for (auto _ : state)
    {
        for (int i = 0; i < SynthBase::Channel::queueCapacity; ++i)
            channel.pushEvent ({ 99, reversed ? SynthBase::Channel::queueCapacity - i : i, 0, 0.0, 0.0 }, true);
        channel.beginBlock (0);
    }
    state.SetItemsProcessed (state.iterations() * SynthBase::Channel::queueCapacity);
}
BENCHMARK (BM_BlockStartSort)->Arg (0)->Arg (1);

} // namespace

BENCHMARK_MAIN();
