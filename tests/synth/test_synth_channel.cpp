// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/SynthBase.h"
#include "ParameterValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using SynthBase::Channel;
using SynthBase::Voice;

// A voice that only keeps count: no sound, finishes when told to.
class TestVoice : public Voice
{
public:
    // The voice starts with held false and both counters at 0. The channel pointer passed on lets
    // isSustained read the channel's pedal.
    explicit TestVoice (Channel* owner) : Voice (owner) {}

    // Index 0 is the frequency and 1 the velocity, matching what dispatchEvent sends. Other
    // indices are ignored here and read back as 0.
    void setValue (int which, float value) override
    {
        if (which == 0)
            frequency = value;
        else if (which == 1)
            velocity = value;
    }
    void setValueAlt (int which, float value) override { setValue (which, value); }
    float getValue (int which) override { return which == 0 ? frequency : which == 1 ? velocity : 0.0f; }
    // The voice counts as sustained while the channel's pedal reads 0.5 or more. The pedal tests
    // cross this threshold with 1.0 and 0.0.
    bool isSustained() override { return channel->getSustain() >= 0.5f; }
    void start() override
    {
        held = true;
        ++starts;
    }
    void stop() override
    {
        held = false;
        ++stops;
    }
    bool isHeld() override { return held; }
    // Writes level times (channel + 1), so with the default 0.5 the left output is 0.5 and the
    // right 1.0. The true return, given once after finishNext is set, is what the finished-voice
    // test expects the channel to free and unmap.
    bool renderSample (int numChannels, float* frame) override
    {
        for (int c = 0; c < numChannels; ++c)
            frame[c] = level * (float) (c + 1);
        if (finishNext)
        {
            finishNext = false;
            held = false;
            return true;
        }
        return false;
    }

    float frequency = 0.0f;
    float velocity = 0.0f;
    float level = 0.5f;   // left output; the right one is twice it
    bool held = false;
    // Set by a test so that the next renderSample reports the voice finished.
    bool finishNext = false;
    // Counting calls lets tests tell a stop, a restart or a skipped restart apart.
    int starts = 0;
    int stops = 0;
};

// Marks events that the test channel only records.
constexpr int32_t markerEvent = 99;

struct Dispatched
{
    SynthEvent event;
    int sample;   // sample index passed to renderSample when it fired
};

// One record per call of an overridden MIDI handler, taken before any event is queued.
struct MidiCall
{
    std::string kind;
    int midiChannel;
    int number;     // note or controller
    float value;    // velocity, controller value or bend
    int time;
    bool alreadyLocked;
};

// A snapshot taken on every lock and unlock call. It lets a test tell whether queueing or the
// hand-over to rendering happened while the lock was held.
struct LockRecord
{
    bool lock;
    int queueCount;
    int renderCount;
};

// Three parameters, one per curve.
const ParameterInfo testParameters[] = {
    { "Delay Tempo", 0, 0.333f, floatValue (60.0f), floatValue (240.0f) },
    { "Steps", 1, 0.5f, intValue (0), intValue (5) },
    { "Squared", 2, 0.5f, floatValue (0.0f), floatValue (1.0f) },
};

// A channel that turns notes into events as the product does, and records
// whatever the framework hands to it.
class TestChannel : public Channel
{
public:
    // Passes lockFunction with this as user data, so every lock call lands in lockLog. Reserving
    // up front keeps the recording vectors from reallocating during a render. As the set-up test
    // shows, setUp takes the voices and reports each parameter through parameterChanged.
    explicit TestChannel (int voices = 4, double rate = 88200.0)
        : Channel (rate, &TestChannel::lockFunction, this)
    {
        lockLog.reserve (64);
        dispatched.reserve (8192);
        std::vector<std::unique_ptr<Voice>> pool;
        for (int i = 0; i < voices; ++i)
            pool.push_back (std::make_unique<TestVoice> (this));
        setUp (std::move (pool));
    }

    // Product-like event creators.
    void noteOn (int midiChannel, int note, float velocity, int time, bool alreadyLocked) override
    {
        midiCalls.push_back ({ "on", midiChannel, note, velocity, time, alreadyLocked });
        // Event fields are type, time, note, value1 and value2. The frequency is 440 * 2^((note -
        // 69) / 12), so note 69 gives 440 Hz and note 81 gives 880 Hz.
        pushEvent ({ SynthEvent::noteOn, time, note, 440.0 * std::pow (2.0, (note - 69) / 12.0), velocity }, alreadyLocked);
    }
    void noteOff (int midiChannel, int note, float velocity, int time, bool alreadyLocked) override
    {
        midiCalls.push_back ({ "off", midiChannel, note, velocity, time, alreadyLocked });
        pushEvent ({ SynthEvent::noteOff, time, note, 0.0, velocity }, alreadyLocked);
    }
    void pitchBendChange (int midiChannel, float value, int time, bool alreadyLocked) override
    {
        midiCalls.push_back ({ "bend", midiChannel, 0, value, time, alreadyLocked });
        pushEvent ({ SynthEvent::pitchBend, time, 0, value, 0.0 }, false);
    }
    void controllerChange (int midiChannel, int controller, float value, int time, bool alreadyLocked) override
    {
        midiCalls.push_back ({ "cc", midiChannel, controller, value, time, alreadyLocked });
        // Only controller 64, the sustain pedal, becomes an event; other controllers are only
        // recorded.
        if (controller == 64)
            pushEvent ({ SynthEvent::sustainPedal, time, 0, value, 0.0 }, false);
    }

    int parameterCount() override { return 3; }
    ParameterInfo parameterInfo (int index) override { return testParameters[index]; }
    // Records each value handed over, both at set-up and at block starts.
    void parameterChanged (int index, ParameterValue value) override { changes.push_back ({ index, value }); }

    // currentSample is the index render set last, so each record tells on which sample the event
    // fired.
    void dispatchEvent (const SynthEvent& event) override
    {
        dispatched.push_back ({ event, currentSample });
        switch (event.type)
        {
            case SynthEvent::noteOn:
                // A voice already held for this note is left alone, so re-striking a held key
                // neither restarts it nor changes its values.
                if (Voice* v = voiceForNote (event.note); v != nullptr && ! v->isHeld())
                {
                    v->setValue (0, (float) event.value1);
                    v->setValue (1, (float) event.value2);
                    v->start();
                }
                break;
            case SynthEvent::noteOff:
                if (Voice* v = releaseVoiceForNote (event.note))
                    v->stop();
                break;
            case SynthEvent::sustainPedal:
                setSustain ((float) event.value1);
                break;
            default:
                break;
        }
    }

    // Captures the summed voice frame before the base effects stage works on it, and counts the
    // calls.
    void processEffects (float* frame) override
    {
        effectsInput[0] = frame[0];
        effectsInput[1] = frame[1];
        ++effectsCalls;
        Channel::processEffects (frame);
    }

    // Renders samples [first, first + count) of a block started at blockStart.
    void render (int count, int first = 0)
    {
        for (int i = first; i < first + count; ++i)
        {
            float out[2] = { 0.0f, 0.0f };
            currentSample = i;
            renderSample (i, out);
            lastOut[0] = out[0];
            lastOut[1] = out[1];
        }
    }

    // One block holding a single event at time 0.
    void strike (int note, float velocity = 1.0f)
    {
        noteOn (0, note, velocity, 0, true);
        beginBlock (0);
        render (1);
    }
    void release (int note)
    {
        noteOff (0, note, 0.5f, 0, true);
        beginBlock (0);
        render (1);
    }
    void pedal (float value)
    {
        controllerChange (0, 64, value, 0, true);
        beginBlock (0);
        render (1);
    }

    // The tag goes in the note field, where dispatchedTags reads it back. Type 99 falls through to
    // the default branch of dispatchEvent and is only recorded.
    void pushMarker (int time, int tag, bool alreadyLocked = true)
    {
        pushEvent ({ markerEvent, time, tag, 0.0, 0.0 }, alreadyLocked);
    }

    std::vector<int> dispatchedTags() const
    {
        std::vector<int> tags;
        for (const auto& d : dispatched)
            tags.push_back (d.event.note);
        return tags;
    }

    // The casts hold because the constructor fills the pool with TestVoice objects only.
    TestVoice* voice (int i) { return static_cast<TestVoice*> (voicePool.allVoices[(size_t) i].get()); }
    TestVoice* mapped (int note) { return static_cast<TestVoice*> (noteMap[note]); }
    std::vector<Voice*> usedOrder() const { return listOrder (voicePool.usedList); }
    std::vector<Voice*> freeOrder() const { return listOrder (voicePool.freeList); }
    ParameterBank* bank() { return parameterBank; }
    int queued() const { return queueCount; }

    std::vector<Dispatched> dispatched;
    std::vector<MidiCall> midiCalls;
    std::vector<std::pair<int, ParameterValue>> changes;
    std::vector<LockRecord> lockLog;
    float effectsInput[2] = {};
    float lastOut[2] = {};
    int effectsCalls = 0;
    int currentSample = 0;

private:
    // Stores whether this call locks or unlocks, together with queueCount and renderCount at that
    // moment.
    static void lockFunction (bool lock, void* userData)
    {
        auto* self = static_cast<TestChannel*> (userData);
        self->lockLog.push_back ({ lock, self->queueCount, self->renderCount });
    }

    // Walks the next links from head and checks that each following voice links back. This tests
    // both the list order and the double links.
    static std::vector<Voice*> listOrder (Voice* head)
    {
        std::vector<Voice*> order;
        for (Voice* v = head; v != nullptr; v = v->next)
        {
            if (v->next != nullptr)
                EXPECT_EQ (v->next->previous, v) << "broken back link";
            order.push_back (v);
        }
        return order;
    }
};

class MonoTestChannel : public TestChannel
{
public:
    // A monophonic channel moves its held voice to a new note instead of taking another voice.
    bool isMonophonic() override { return true; }
};

} // namespace

// ---------------------------------------------------------------- set-up

TEST (SynthChannel, SetUpBuildsTheBankAtTheDefaultsAndReportsEveryParameter)
{
    // Expected reports: 60 + 0.333 * 180 = 119.94; 0 + 0.5 * 5 = 2.5, truncated to 2; and 0.5² =
    // 0.25 on the squared curve.
    TestChannel channel;
    ASSERT_EQ (channel.changes.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (channel.changes[(size_t) i].first, i);
    EXPECT_NEAR (channel.changes[0].second.f, 119.94f, 1e-4f);
    EXPECT_EQ (channel.changes[1].second.i, 2);
    EXPECT_EQ (channel.changes[2].second.f, 0.25f);

    EXPECT_NEAR (channel.getParameterTarget (0).f, 119.94f, 1e-4f);
    EXPECT_EQ (channel.getParameterNormalised (0), 0.333f);
    EXPECT_EQ (channel.bank()->sampleRate, 88200.0f);
    EXPECT_EQ (channel.bank()->slots[0].name, testParameters[0].name);
    EXPECT_EQ (channel.getSustain(), 0.0f);
    EXPECT_EQ (channel.hostTempo, 0.0);

    // All four voices start in the free list, and none are in use.
    EXPECT_EQ (channel.freeOrder().size(), 4u);
    EXPECT_TRUE (channel.usedOrder().empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (channel.voice (i)->free, 1);
}

// ---------------------------------------------------------------- MIDI

struct MidiCase
{
    uint8_t status, data1, data2;
    const char* kind;    // "" when the message must be ignored
    int midiChannel;
    int number;
    float value;
};

std::ostream& operator<< (std::ostream& os, const MidiCase& c)
{
    return os << std::hex << "0x" << (int) c.status << " 0x" << (int) c.data1 << " 0x" << (int) c.data2 << std::dec;
}

class HandleMidi : public ::testing::TestWithParam<MidiCase> {};

TEST_P (HandleMidi, MapsMessagesToTheChannelOperations)
{
    const auto& c = GetParam();
    TestChannel channel;
    // Time 14 and the held-lock flag must reach the handler unchanged.
    channel.handleMidi (c.status, c.data1, c.data2, 14, true);
    // An empty kind means the message must produce neither a handler call nor a queued event.
    if (std::string (c.kind).empty())
    {
        EXPECT_TRUE (channel.midiCalls.empty()) << "status " << (int) c.status;
        EXPECT_EQ (channel.queued(), 0);
        return;
    }
    ASSERT_EQ (channel.midiCalls.size(), 1u);
    const auto& call = channel.midiCalls[0];
    EXPECT_EQ (call.kind, c.kind);
    EXPECT_EQ (call.midiChannel, c.midiChannel);
    EXPECT_EQ (call.number, c.number);
    EXPECT_NEAR (call.value, c.value, 1e-7f);
    EXPECT_EQ (call.time, 14);
    EXPECT_TRUE (call.alreadyLocked);
}

// Velocities are data2 / 127, and a note on with velocity 0 becomes a note off at 1.0. Bend joins
// data1 + 128 * data2 into 0..16383 and maps it to 2v / 16383 - 1, so 0 gives -1, 16383 gives 1
// and 8192 gives 1/16383. A data byte above 127 makes the message ignored.
INSTANTIATE_TEST_SUITE_P (SynthChannel, HandleMidi, ::testing::Values (
    MidiCase { 0x90, 60, 127, "on", 0, 60, 1.0f },
    MidiCase { 0x9F, 61, 64, "on", 15, 61, 64.0f / 127.0f },
    MidiCase { 0x92, 60, 0, "off", 2, 60, 1.0f },          // velocity 0: note off at full velocity
    MidiCase { 0x80, 60, 64, "off", 0, 60, 64.0f / 127.0f },
    MidiCase { 0x80, 127, 0, "off", 0, 127, 0.0f },
    MidiCase { 0xB0, 64, 127, "cc", 0, 64, 1.0f },
    MidiCase { 0xB3, 1, 0, "cc", 3, 1, 0.0f },
    MidiCase { 0xE0, 0, 0, "bend", 0, 0, -1.0f },
    MidiCase { 0xE0, 127, 127, "bend", 0, 0, 1.0f },
    MidiCase { 0xE5, 0, 64, "bend", 5, 0, 1.0f / 16383.0f }, // the centre is not 0
    MidiCase { 0xA0, 60, 100, "", 0, 0, 0.0f },            // poly aftertouch
    MidiCase { 0xC0, 5, 0, "", 0, 0, 0.0f },               // program change
    MidiCase { 0xD0, 100, 0, "", 0, 0, 0.0f },             // channel pressure
    MidiCase { 0xF8, 0, 0, "", 0, 0, 0.0f },               // clock
    MidiCase { 0x40, 60, 100, "", 0, 0, 0.0f },            // a data byte as status
    MidiCase { 0x90, 200, 100, "", 0, 0, 0.0f },           // note byte above 127
    MidiCase { 0x90, 128, 0, "", 0, 0, 0.0f },
    MidiCase { 0x80, 255, 0, "", 0, 0, 0.0f },
    MidiCase { 0x90, 60, 200, "", 0, 0, 0.0f },
    MidiCase { 0xB0, 128, 1, "", 0, 0, 0.0f },
    MidiCase { 0xE0, 0, 128, "", 0, 0, 0.0f }));

TEST (SynthChannel, CentredPitchBendIsNotZero)
{
    TestChannel channel;
    // Bytes 0x00 and 0x40 give 8192, one step above the midpoint of 0..16383, so the bend maps to
    // 1 / 16383, about 0.000061.
    channel.handleMidi (0xE0, 0, 64, 0, true);
    ASSERT_EQ (channel.midiCalls.size(), 1u);
    EXPECT_NE (channel.midiCalls[0].value, 0.0f);
    EXPECT_NEAR (channel.midiCalls[0].value, 0.000061f, 1e-6f);
}

// ---------------------------------------------------------------- queue

TEST (SynthChannel, QueueHolds4096EventsAndDropsThe4097th)
{
    TestChannel channel;
    // queueCapacity + 1 pushes at times 0..6, all within the 8 rendered samples; the last push
    // finds the queue full and is dropped. The tags are sorted because dispatch follows time, not
    // arrival.
    for (int i = 0; i <= SynthBase::Channel::queueCapacity; ++i)
        channel.pushMarker (i % 7, i);
    EXPECT_EQ (channel.queued(), 4096);
    channel.beginBlock (0);
    channel.render (8);
    ASSERT_EQ (channel.dispatched.size(), 4096u);
    auto tags = channel.dispatchedTags();
    std::sort (tags.begin(), tags.end());
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ (tags[(size_t) i], i);
}

TEST (SynthChannel, EventsFireAtTheirTimeInTimeOrder)
{
    TestChannel channel;
    // Expected order: tag 3 at sample 0, tag 1 at sample 4, then tags 0 and 2 both at sample 5 in
    // arrival order.
    channel.pushMarker (5, 0);
    channel.pushMarker (4, 1);
    channel.pushMarker (5, 2);
    channel.pushMarker (0, 3);
    channel.beginBlock (0);
    channel.render (8);
    ASSERT_EQ (channel.dispatched.size(), 4u);
    const int tags[] = { 3, 1, 0, 2 };
    const int samples[] = { 0, 4, 5, 5 };
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ (channel.dispatched[k].event.note, tags[k]) << k;
        EXPECT_EQ (channel.dispatched[k].sample, samples[k]) << k;
    }
}

TEST (SynthChannel, EqualTimesKeepArrivalOrder)
{
    TestChannel channel;
    std::vector<std::pair<int, int>> pushed; // time, tag
    uint32_t seed = 12345;
    for (int tag = 0; tag < 300; ++tag)
    {
        // A fixed linear congruential sequence gives repeatable times in 0..9. A stable sort by
        // time then gives the order the queue must reproduce.
        seed = seed * 1664525u + 1013904223u;
        const int time = (int) ((seed >> 16) % 10);
        pushed.push_back ({ time, tag });
        channel.pushMarker (time, tag);
    }
    channel.beginBlock (0);
    channel.render (10);

    std::stable_sort (pushed.begin(), pushed.end(), [] (auto& a, auto& b) { return a.first < b.first; });
    ASSERT_EQ (channel.dispatched.size(), pushed.size());
    for (size_t k = 0; k < pushed.size(); ++k)
    {
        EXPECT_EQ (channel.dispatched[k].event.note, pushed[k].second) << k;
        EXPECT_EQ (channel.dispatched[k].sample, pushed[k].first) << k;
    }
}

TEST (SynthChannel, EventsBeyondTheBlockNeverFireAndAreDiscarded)
{
    TestChannel channel;
    channel.pushMarker (2, 0);
    // Time 100 lies past the 10-sample block, so it is not dispatched. The 200-sample block that
    // follows shows it was dropped rather than carried over.
    channel.pushMarker (100, 1);
    channel.pushMarker (3, 2);
    channel.beginBlock (0);
    channel.render (10);
    EXPECT_EQ (channel.dispatchedTags(), (std::vector<int> { 0, 2 }));

    channel.pushMarker (1, 3);
    channel.beginBlock (0);
    channel.render (200);
    EXPECT_EQ (channel.dispatchedTags(), (std::vector<int> { 0, 2, 3 }));
}

TEST (SynthChannel, EventsWithTimesNoSampleMatchesStillFire)
{
    // Negative times fire on the first sample; a time skipped by the render
    // loop fires on the next sample rendered, and later events still follow.
    TestChannel channel;
    // Times are relative to blockStart 100, and samples 100, 103, 106 and 109 are rendered. So -3
    // fires at 100, 2 (sample 102) fires at 103, and 7 and 9 (samples 107 and 109) both fire at
    // 109.
    channel.pushMarker (7, 0);
    channel.pushMarker (-3, 1);
    channel.pushMarker (2, 2);
    channel.pushMarker (9, 3);
    channel.beginBlock (100);
    for (int i = 100; i < 112; i += 3)
        channel.render (1, i);
    ASSERT_EQ (channel.dispatchedTags(), (std::vector<int> { 1, 2, 0, 3 }));
    EXPECT_EQ (channel.dispatched[0].sample, 100);
    EXPECT_EQ (channel.dispatched[1].sample, 103);
    EXPECT_EQ (channel.dispatched[2].sample, 109);
    EXPECT_EQ (channel.dispatched[3].sample, 109);
}

TEST (SynthChannel, ANoteOffBeforeTheBlockIsNotLost)
{
    TestChannel channel;
    channel.strike (60);
    TestVoice* v = channel.mapped (60);
    ASSERT_NE (v, nullptr);
    // Time -1 lies before the block, but the note off must still stop the voice on the first
    // sample.
    channel.noteOff (0, 60, 0.5f, -1, true);
    channel.pushMarker (4, 0);
    channel.beginBlock (0);
    channel.render (8);
    EXPECT_FALSE (v->held);
    EXPECT_EQ (v->stops, 1);
    EXPECT_EQ (channel.dispatched.back().event.type, markerEvent);
}

TEST (SynthChannel, EventsQueuedDuringABlockWaitForTheNext)
{
    TestChannel channel;
    channel.pushMarker (0, 0);
    channel.beginBlock (0);
    // Pushed after beginBlock, so it belongs to the next block's hand-over.
    channel.pushMarker (0, 1);
    channel.render (4);
    EXPECT_EQ (channel.dispatchedTags(), (std::vector<int> { 0 }));
    channel.beginBlock (0);
    channel.render (1);
    EXPECT_EQ (channel.dispatchedTags(), (std::vector<int> { 0, 1 }));
}

// ---------------------------------------------------------------- lock

TEST (SynthChannel, LockGuardsUnlockedPushesAndTheBlockSort)
{
    TestChannel channel;
    // Passing true claims the lock is already held, so the channel must not call the lock
    // function.
    channel.pushMarker (0, 0, true);
    EXPECT_TRUE (channel.lockLog.empty()) << "a caller holding the lock is not locked again";

    // An unlocked push locks, stores and unlocks: one event is queued at the lock and two at the
    // unlock.
    channel.pushMarker (0, 1, false);
    ASSERT_EQ (channel.lockLog.size(), 2u);
    EXPECT_TRUE (channel.lockLog[0].lock);
    EXPECT_EQ (channel.lockLog[0].queueCount, 1);
    EXPECT_FALSE (channel.lockLog[1].lock);
    EXPECT_EQ (channel.lockLog[1].queueCount, 2) << "the store happens inside the lock";

    // pushEventLocked takes the lock itself, adding a lock and an unlock around the third store.
    channel.pushEventLocked ({ markerEvent, 0, 2, 0.0, 0.0 });
    ASSERT_EQ (channel.lockLog.size(), 4u);
    EXPECT_EQ (channel.lockLog[3].queueCount, 3);

    channel.lockLog.clear();
    // beginBlock locks with 3 queued and none handed over. It unlocks with the queue emptied and 3
    // events ready to render.
    channel.beginBlock (0);
    ASSERT_EQ (channel.lockLog.size(), 2u);
    EXPECT_TRUE (channel.lockLog[0].lock);
    EXPECT_EQ (channel.lockLog[0].queueCount, 3);
    EXPECT_EQ (channel.lockLog[0].renderCount, 0);
    EXPECT_FALSE (channel.lockLog[1].lock);
    EXPECT_EQ (channel.lockLog[1].queueCount, 0);
    EXPECT_EQ (channel.lockLog[1].renderCount, 3) << "the sort and the hand-over happen inside the lock";

    channel.lockLog.clear();
    channel.beginBlock (0);
    EXPECT_TRUE (channel.lockLog.empty()) << "an empty queue needs no lock";
}

TEST (SynthChannel, PushIntoAFullQueueStillBalancesTheLock)
{
    TestChannel channel;
    // Fills the queue to capacity under a claimed lock, so only the overflowing unlocked push
    // makes lock calls. Even though that push is dropped, it must still unlock.
    for (int i = 0; i < SynthBase::Channel::queueCapacity; ++i)
        channel.pushMarker (0, i);
    channel.pushMarker (0, -1, false);
    ASSERT_EQ (channel.lockLog.size(), 2u);
    EXPECT_TRUE (channel.lockLog[0].lock);
    EXPECT_FALSE (channel.lockLog[1].lock);
    EXPECT_EQ (channel.queued(), 4096);
}

// ---------------------------------------------------------------- voices

struct StealCase
{
    const char* what;
    std::vector<int> actions;  // +note strikes, -note releases
    int expectedFrom;          // the note whose voice the final note 70 takes; -1 a free voice
};

std::ostream& operator<< (std::ostream& os, const StealCase& c) { return os << c.what; }

class VoiceAllocation : public ::testing::TestWithParam<StealCase> {};

// Each action strikes or releases in its own one-sample block. voiceOf and everUsed record the
// voices taken, so the voice of the final note 70 can be traced to its source.
TEST_P (VoiceAllocation, TakesFreeThenOldestReleasedThenOldest)
{
    const auto& c = GetParam();
    TestChannel channel (4);
    std::vector<TestVoice*> voiceOf (128, nullptr);
    std::vector<TestVoice*> everUsed;
    for (int a : c.actions)
    {
        if (a > 0)
        {
            channel.strike (a);
            voiceOf[(size_t) a] = channel.mapped (a);
            everUsed.push_back (channel.mapped (a));
        }
        else
        {
            channel.release (-a);
        }
    }
    channel.strike (70);
    TestVoice* v = channel.mapped (70);
    ASSERT_NE (v, nullptr) << c.what;
    EXPECT_TRUE (v->held) << c.what;
    EXPECT_EQ (v->note, 70) << c.what;
    EXPECT_EQ (channel.usedOrder().front(), v) << c.what << ": the newest voice leads the used list";
    // In the free-voice case, the voice must be one that was never used before.
    if (c.expectedFrom < 0)
        EXPECT_EQ (std::count (everUsed.begin(), everUsed.end(), v), 0) << c.what;
    else
        EXPECT_EQ (v, voiceOf[(size_t) c.expectedFrom]) << c.what;
}

// With four voices, a free voice is taken before any voice is stolen. When all are held, the
// oldest goes. A released voice is taken before held ones, the oldest released first.
INSTANTIATE_TEST_SUITE_P (SynthChannel, VoiceAllocation, ::testing::Values (
    StealCase { "free voice first", { 60, 61, -60 }, -1 },
    StealCase { "all held: the oldest", { 60, 61, 62, 63 }, 60 },
    StealCase { "the released one", { 60, 61, 62, 63, -62 }, 62 },
    StealCase { "the oldest released", { 60, 61, 62, 63, -62, -61 }, 61 },
    StealCase { "released beats older held", { 60, 61, 62, 63, -63 }, 63 }));

TEST (SynthChannel, StealingAHeldVoiceStopsItAndUnmapsItsOldNote)
{
    // With two voices, the third note must steal note 60's voice, the oldest held.
    TestChannel channel (2);
    channel.strike (60);
    channel.strike (61);
    TestVoice* old = channel.mapped (60);
    channel.strike (62);
    EXPECT_EQ (channel.mapped (62), old);
    EXPECT_EQ (channel.mapped (60), nullptr);
    EXPECT_EQ (old->stops, 1);
    // starts is 2: one for note 60 and one for note 62.
    EXPECT_EQ (old->starts, 2) << "stopped first, so the new note starts";
    EXPECT_TRUE (old->held);

    // The old key's release no longer reaches the voice.
    channel.release (60);
    EXPECT_TRUE (old->held);
    EXPECT_EQ (old->stops, 1);
}

TEST (SynthChannel, ReStrikingAMappedNoteReturnsTheSameVoice)
{
    TestChannel channel;
    channel.strike (60);
    TestVoice* v = channel.mapped (60);
    // On the second strike, voiceForNote returns the mapped voice, and dispatchEvent skips it
    // because it is held.
    channel.strike (60);
    EXPECT_EQ (channel.mapped (60), v);
    EXPECT_EQ (v->starts, 1) << "a held voice is not restarted";
    EXPECT_EQ (channel.usedOrder().size(), 1u);
}

TEST (SynthChannel, SustainPedalHoldsReleasedNotes)
{
    TestChannel channel;
    channel.pedal (1.0f);
    channel.strike (60);
    channel.strike (62);
    TestVoice* released = channel.mapped (60);
    TestVoice* down = channel.mapped (62);
    // With the pedal down, the release keeps the voice sounding but unmaps the note.
    channel.release (60);
    EXPECT_TRUE (released->held);
    EXPECT_EQ (released->stops, 0);
    EXPECT_EQ (channel.mapped (60), nullptr);

    // Lifting the pedal stops only the voices whose keys are up.
    channel.pedal (0.0f);
    EXPECT_FALSE (released->held);
    EXPECT_EQ (released->stops, 1);
    EXPECT_TRUE (down->held) << "a key still down keeps sounding";
    EXPECT_EQ (down->stops, 0);
}

TEST (SynthChannel, LiftingThePedalReleasesTheOlderOfTwoVoicesOfANote)
{
    TestChannel channel;
    channel.pedal (1.0f);
    channel.strike (60);
    TestVoice* first = channel.mapped (60);
    channel.release (60);
    // The second strike finds note 60 unmapped, so it takes a new voice.
    channel.strike (60);
    TestVoice* second = channel.mapped (60);
    ASSERT_NE (first, second);
    EXPECT_TRUE (first->held);
    EXPECT_TRUE (second->held);

    // Only the older, pedal-held voice is stopped; the newer one stays under the key.
    channel.pedal (0.0f);
    EXPECT_FALSE (first->held);
    EXPECT_TRUE (second->held);
    EXPECT_EQ (second->stops, 0);
}

TEST (SynthChannel, StealingAPedalDuplicateLeavesTheHeldKeySounding)
{
    // Two voices: the pedal keeps the first voice of note 60 while the key is
    // struck again on the second. A new note steals the first voice; the
    // second, under the player's finger, must keep sounding and stay mapped.
    TestChannel channel (2);
    channel.pedal (1.0f);
    channel.strike (60);
    TestVoice* duplicate = channel.mapped (60);
    channel.release (60);
    channel.strike (60);
    TestVoice* keyDown = channel.mapped (60);
    ASSERT_NE (duplicate, keyDown);

    // Both voices are busy, so note 62 steals the pedal-held duplicate.
    channel.strike (62);
    EXPECT_EQ (channel.mapped (62), duplicate);
    EXPECT_EQ (duplicate->stops, 1) << "the sustained duplicate is stopped";
    EXPECT_EQ (duplicate->starts, 2) << "and restarted with the new note";
    EXPECT_EQ (channel.mapped (60), keyDown);
    EXPECT_TRUE (keyDown->held);
    EXPECT_EQ (keyDown->stops, 0);

    // Lifting the pedal does not stop the voice whose key is still down; only that key's release
    // does.
    channel.pedal (0.0f);
    EXPECT_TRUE (keyDown->held);
    channel.release (60);
    EXPECT_FALSE (keyDown->held);
}

TEST (SynthChannel, AFinishedVoiceIsFreeAtOnceAndUnmapped)
{
    TestChannel channel;
    channel.strike (60);
    channel.strike (61);
    TestVoice* v = channel.mapped (60);
    // The voice reports finished on the next rendered sample.
    v->finishNext = true;
    channel.render (1);
    EXPECT_EQ (v->free, 1);
    EXPECT_EQ (channel.freeOrder().front(), v);
    const auto used = channel.usedOrder();
    EXPECT_EQ (std::count (used.begin(), used.end(), v), 0);
    EXPECT_EQ (channel.mapped (60), nullptr);
    EXPECT_NE (channel.mapped (61), nullptr);

    // Releasing the finished voice's note finds nothing mapped, so stop is never called.
    channel.release (60);
    EXPECT_EQ (v->stops, 0);
    channel.strike (64);
    EXPECT_EQ (channel.mapped (64), v) << "the front of the free list is taken first";
}

TEST (SynthChannel, HeldVoiceAtCountsHeldVoicesNewestFirst)
{
    TestChannel channel;
    channel.strike (60);
    channel.strike (61);
    channel.strike (62);
    TestVoice* v60 = channel.mapped (60);
    TestVoice* v62 = channel.mapped (62);
    // heldVoiceAt counts only held voices, newest first: 62, then 60, skipping the released 61.
    channel.release (61);
    EXPECT_EQ (channel.heldVoiceAt (0), v62);
    EXPECT_EQ (channel.heldVoiceAt (1), v60);
    EXPECT_EQ (channel.heldVoiceAt (2), nullptr);
}

TEST (SynthChannel, MonophonicChannelMovesItsHeldVoice)
{
    MonoTestChannel channel;
    channel.strike (60);
    TestVoice* v = channel.mapped (60);
    // The second note retunes the same voice, leaving a single voice in use.
    channel.strike (62);
    EXPECT_EQ (channel.mapped (62), v);
    EXPECT_EQ (channel.mapped (60), nullptr);
    EXPECT_EQ (v->note, 62);
    EXPECT_EQ (channel.usedOrder().size(), 1u);
}

TEST (SynthChannel, NotesOutsideTheMapGetNoVoice)
{
    TestChannel channel;
    // Notes outside 0..127 have no voice to find or release, and take none from the pool.
    for (int note : { -1, 128, 1000 })
    {
        EXPECT_EQ (channel.voiceForNote (note), nullptr) << note;
        EXPECT_EQ (channel.releaseVoiceForNote (note), nullptr) << note;
    }
    EXPECT_TRUE (channel.usedOrder().empty());
}

TEST (SynthChannel, AChannelWithoutVoicesIgnoresNotes)
{
    // With no voices, strikes map nothing and voiceForNote returns null.
    TestChannel channel (0);
    channel.strike (60);
    EXPECT_EQ (channel.mapped (60), nullptr);
    EXPECT_EQ (channel.voiceForNote (61), nullptr);
    EXPECT_EQ (channel.mapped (61), nullptr);
}

TEST (SynthChannel, RenderSumsTheVoicesBeforeTheEffects)
{
    TestChannel channel;
    channel.strike (60);
    channel.strike (64);
    channel.strike (67);
    channel.mapped (60)->level = 0.25f;
    // Reset because the strikes already rendered samples and ran the effects stage.
    channel.effectsCalls = 0;
    channel.render (1);
    // Two voices at 0.5 and one at 0.25; the right output is twice the left.
    EXPECT_FLOAT_EQ (channel.effectsInput[0], 1.25f);
    EXPECT_FLOAT_EQ (channel.effectsInput[1], 2.5f);
    EXPECT_EQ (channel.effectsCalls, 1);
}

// ---------------------------------------------------------------- parameters

TEST (SynthChannel, IntegerParametersNeverRamp)
{
    TestChannel channel;
    // On the integer slot over 0..5, target 1.0 gives 5 and 0.5 gives a truncated 2. Value and
    // target are equal at once, and the slot gets no ramp entry.
    channel.setParameter (1, 1.0f, 0.5);
    EXPECT_EQ (channel.getParameterValue (1).i, 5);
    EXPECT_EQ (channel.getParameterTarget (1).i, 5);
    EXPECT_EQ (channel.bank()->slots[1].inRampList, 0);
    EXPECT_EQ (channel.bank()->slots[1].ramping, 0);
    channel.setParameter (1, 0.5f, 0.5);
    EXPECT_EQ (channel.getParameterValue (1).i, 2);
}

TEST (SynthChannel, ParameterOperationsRampJumpAndRead)
{
    TestChannel channel;
    // Normalised 1.0 with a 0.25-second ramp maps the target to 240. The value and the smoothed
    // position stay at the default until samples render.
    channel.setParameter (0, 1.0f, 0.25);
    EXPECT_EQ (channel.bank()->slots[0].rampSeconds, 0.25f);
    EXPECT_EQ (channel.getParameterNormalised (0), 1.0f);
    EXPECT_EQ (channel.getParameterTarget (0).f, 240.0f);
    EXPECT_NEAR (channel.getParameterValue (0).f, 119.94f, 1e-4f) << "the value has not moved yet";
    // Passing true reads the smoothed normalised position; false reads the target.
    EXPECT_NEAR (channel.getParameter (0, true), 0.333f, 1e-5f);
    EXPECT_EQ (channel.getParameter (0, false), 1.0f);

    channel.render (1);
    EXPECT_GT (channel.getParameterValue (0).f, 119.94f);

    // 150 unmaps to (150 - 60) / 180 = 0.5 and takes effect without ramping.
    channel.setParameterPlainNow (0, floatValue (150.0f));
    EXPECT_EQ (channel.getParameterValue (0).f, 150.0f);
    EXPECT_EQ (channel.getParameterNormalised (0), 0.5f);

    // On the squared curve, 0.81 unmaps to sqrt 0.81 = 0.9 and starts a ramp.
    channel.setParameterPlain (2, floatValue (0.81f), 1.0);
    EXPECT_NEAR (channel.getParameterNormalised (2), 0.9f, 1e-6f);
    EXPECT_EQ (channel.bank()->slots[2].ramping, 1);
}

TEST (SynthChannel, BlockStartReportsChangedParametersOnce)
{
    TestChannel channel;
    channel.changes.clear();
    // Slot 2 is marked first and again later, with slot 0 in between. The block start must report
    // each slot once, in first-marking order.
    channel.setParameter (2, 1.0f, 0.1);
    channel.setParameterNow (0, 1.0f);
    channel.setParameter (2, 0.8f, 0.1);
    channel.beginBlock (0);
    ASSERT_EQ (channel.changes.size(), 2u);
    EXPECT_EQ (channel.changes[0].first, 2);
    EXPECT_EQ (channel.changes[0].second.f, 0.25f) << "the smoothed value, not the target";
    EXPECT_EQ (channel.changes[1].first, 0);
    EXPECT_EQ (channel.changes[1].second.f, 240.0f);

    channel.changes.clear();
    channel.beginBlock (0);
    EXPECT_TRUE (channel.changes.empty());

    // The effects stage also empties the list.
    channel.setParameterNow (0, 0.0f);
    // Rendering runs the effects stage, which takes the changed list, so the next block start has
    // nothing to report.
    channel.render (1);
    channel.beginBlock (0);
    EXPECT_TRUE (channel.changes.empty());
}

TEST (SynthChannel, RateChangeSnapsParametersButTheSameRateChangesNothing)
{
    TestChannel channel;
    // A one-second ramp at 88200 samples per second has barely started after 10 samples.
    channel.setParameter (0, 1.0f, 1.0);
    channel.render (10);
    const float midway = channel.getParameterValue (0).f;
    ASSERT_LT (midway, 240.0f);

    // Setting the rate the channel already runs at leaves the ramp and the value alone; only a new
    // rate snaps them.
    channel.setSampleRate (88200.0);
    EXPECT_EQ (channel.getParameterValue (0).f, midway);
    EXPECT_EQ (channel.bank()->slots[0].ramping, 1);

    channel.setSampleRate (96000.0);
    EXPECT_EQ (channel.bank()->sampleRate, 96000.0f);
    EXPECT_EQ (channel.getParameterValue (0).f, 240.0f);
    EXPECT_EQ (channel.bank()->slots[0].ramping, 0);
}

struct GlideCase
{
    int hostBlock;   // N host samples per block
    float from, to;  // normalised
};

std::ostream& operator<< (std::ostream& os, const GlideCase& c)
{
    return os << "N " << c.hostBlock << ", " << c.from << " to " << c.to;
}

class Glide : public ::testing::TestWithParam<GlideCase> {};

TEST_P (Glide, EveryBlockHalvesTheDistanceToTheTarget)
{
    // The processor's schedule: every block sets every parameter with a ramp
    // of two host blocks at the host rate, then renders 2N engine samples at
    // twice the host rate.
    const auto& c = GetParam();
    // The engine runs at 88200. A ramp of 2N / 44100 seconds spans 4N engine samples, so rendering
    // 2N covers half of it. Each block restarts the ramp from where it stands, halving the
    // distance again. Seven halvings leave 1/128 of the jump, which is under the 1% bound. For N =
    // 1, the ramp is 4 samples and 2 are rendered.
    const double hostRate = 44100.0;
    TestChannel channel (4, 2.0 * hostRate);
    channel.setParameterNow (0, c.from);
    const double rampSeconds = 2.0 * c.hostBlock / hostRate;
    const float jump = c.to - c.from;

    float distance = jump;
    for (int block = 1; block <= 7; ++block)
    {
        channel.setParameter (0, c.to, rampSeconds);
        // Slot 2 stays at 0.5, so its value holds at 0.5² = 0.25 in every block.
        channel.setParameter (2, 0.5f, rampSeconds); // an unchanged target keeps still
        channel.beginBlock (0);
        channel.render (2 * c.hostBlock);
        // The distance still left, measured from the smoothed position rather than the target.
        const float now = c.to - channel.getParameter (0, true);
        EXPECT_NEAR (now / distance, 0.5f, 1e-3f) << "block " << block;
        EXPECT_EQ (channel.getParameterValue (2).f, 0.25f);
        distance = now;
    }
    EXPECT_LT (std::fabs (distance), 0.01f * std::fabs (jump));
}

INSTANTIATE_TEST_SUITE_P (SynthChannel, Glide, ::testing::Values (
    GlideCase { 32, 0.0f, 1.0f },
    GlideCase { 64, 0.333f, 1.0f },
    GlideCase { 512, 1.0f, 0.1f },
    GlideCase { 1, 0.2f, 0.7f }));
