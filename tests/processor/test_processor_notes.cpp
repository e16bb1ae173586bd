// The processor's noteOn and noteOff, called from outside the audio
// callback: they queue the note under the audio-callback lock, so it plays
// from the first sample of the next block, and they wait while a block runs.
#include "ProcessorFixture.h"
#include "RepeatingThread.h"
#include "processor/ParameterTable.h"
#include "synth/InstrumentChannel.h"
#include "synth/InstrumentVoice.h"

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace tovimbra;

namespace
{
class NoteEntry : public ::testing::Test
{
protected:
    TempAppDataRoot appData;
};
} // namespace

TEST_F (NoteEntry, NotesPlayFromTheFirstSampleOfTheNextBlock)
{
    PlayedProcessor p (48000.0, 64);
    p.set (chorus, 0.0f); // the chorus would delay the first sound by its depth
    auto& channel = p.processor.getChannel();
    p.block (64);

    p.processor.noteOn (69, 1.0f);
    p.processor.noteOn (72, 0.5f);
    EXPECT_EQ (channel.voicesInUse(), 0) << "queued until the next block";
    p.block (64);
    EXPECT_NE (p.processor.getOversamplingBuffer().getSample (0, 0), 0.0f);
    auto* a = channel.voiceForNoteMap (69);
    auto* c = channel.voiceForNoteMap (72);
    ASSERT_NE (a, nullptr);
    ASSERT_NE (c, nullptr);
    EXPECT_TRUE (a->isHeld());
    EXPECT_EQ (a->getValue (0), 440.0f);
    EXPECT_EQ (a->getValue (1), 1.0f);
    EXPECT_EQ (c->getValue (1), 0.5f);

    p.processor.noteOff (69, 0.0f);
    EXPECT_TRUE (a->isHeld()) << "released at the next block";
    p.block (64);
    EXPECT_FALSE (a->isHeld());
    EXPECT_EQ (channel.voiceForNoteMap (69), nullptr);
    EXPECT_TRUE (c->isHeld());

    // A note on and off before the next block: both arrive in that order in
    // its first sample, so the voice is released from level 0 and ends there.
    p.processor.noteOn (60, 1.0f);
    p.processor.noteOff (60, 0.0f);
    p.block (64);
    EXPECT_EQ (channel.voiceForNoteMap (60), nullptr);
    EXPECT_EQ (channel.voicesInUse(), 2);
    int held = 0;
    for (int i = 0; i < InstrumentChannel::voiceCount; ++i)
        held += channel.voice (i).isHeld() ? 1 : 0;
    EXPECT_EQ (held, 1);
}

TEST_F (NoteEntry, NotesWaitWhileABlockHoldsTheCallbackLock)
{
    PlayedProcessor p (48000.0, 64);
    std::promise<void> locked, release;
    std::thread audio ([&]
    {
        const juce::ScopedLock lock (p.processor.getCallbackLock());
        locked.set_value();
        release.get_future().wait();
    });
    locked.get_future().wait();

    auto entry = std::async (std::launch::async, [&] { p.processor.noteOn (60, 1.0f); });
    // Cannot pass falsely: a note entry that took no lock would be done at once.
    const auto status = entry.wait_for (std::chrono::milliseconds (200));
    release.set_value();
    audio.join();
    entry.wait();
    EXPECT_EQ (status, std::future_status::timeout);

    p.block (64);
    EXPECT_NE (p.processor.getChannel().voiceForNoteMap (60), nullptr);
}

// The message thread plays and releases notes while the audio thread runs
// block after block: no note is lost between the queue and a block's sort.
// Each round waits for a block to take its events in, so the queue never
// fills (a full queue drops events by design).
TEST_F (NoteEntry, NotesFromAnotherThreadWhileBlocksRunAreNotLost)
{
    PlayedProcessor p (48000.0, 32);
    juce::AudioBuffer<float> buffer (2, 32);
    std::atomic<int> blocks { 0 };
    {
        RepeatingThread audio ([&]
        {
            juce::MidiBuffer none;
            const juce::ScopedLock lock (p.processor.getCallbackLock());
            p.processor.processBlock (buffer, none);
            ++blocks;
        });
        auto nextBlocks = [&]
        {
            const int seen = blocks.load();
            while (blocks.load() < seen + 2)
                std::this_thread::yield();
        };
        for (int round = 0; round < 300; ++round)
        {
            for (int k = 0; k < 24; ++k)
            {
                p.processor.noteOn (30 + k, 0.8f);
                if (round % 3 == 0)
                    p.processor.noteOff (30 + k, 0.0f);
            }
            if (round % 3 != 0)
                for (int k = 0; k < 24; ++k)
                    p.processor.noteOff (30 + k, 0.0f);
            if (round % 2 == 0)
                nextBlocks();
        }
        // The last round stays held.
        for (int k = 0; k < 24; ++k)
            p.processor.noteOn (70 + k, 0.8f);
        nextBlocks();
    }

    auto& channel = p.processor.getChannel();
    EXPECT_EQ (channel.voicesInUse(), 24);
    for (int k = 0; k < 24; ++k)
    {
        auto* voice = channel.voiceForNoteMap (70 + k);
        ASSERT_NE (voice, nullptr) << "note " << 70 + k;
        EXPECT_TRUE (voice->isHeld()) << "note " << 70 + k;
    }
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ (channel.voiceForNoteMap (30 + k), nullptr) << "note " << 30 + k;
}
