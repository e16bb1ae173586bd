#pragma once

#include "synth/ParameterBank.h"
#include "synth/SynthEvent.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// The polyphonic synthesis core, independent of any instrument: a channel owns
// a fixed set of voices, a time-stamped event queue, the note-to-voice map,
// voice allocation with stealing, the sustain pedal, the parameter smoothing
// bank and the per-sample render loop. Sample indices are engine samples
// counted from the start of the current block.
namespace SynthBase
{

class Channel;

class Voice
{
public:
    explicit Voice (Channel* owner) : channel (owner) {}
    virtual ~Voice() = default;

    virtual void setValue (int which, float value) = 0;      // 0 frequency (Hz), 1 velocity (0..1)
    virtual void setValueAlt (int which, float value) = 0;   // the same contract as setValue
    virtual float getValue (int which) = 0;
    virtual void setSampleRate (double rate) { sampleRate = rate; }
    virtual bool isSustained() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isHeld() = 0;
    // Writes one sample into numChannels entries of frame; true once finished.
    virtual bool renderSample (int numChannels, float* frame) = 0;

    double sampleRate = 44100.0;  // Hz
    Channel* channel = nullptr;
    int32_t note = 0;
    int32_t free = 1;             // 1 while in the free list
    Voice* next = nullptr;        // links of the free or used list
    Voice* previous = nullptr;
};

// Intrusive free and used lists over every voice; usedList runs most recently
// obtained first.
struct VoicePool
{
    std::vector<std::unique_ptr<Voice>> allVoices;
    Voice* freeList = nullptr;
    Voice* usedList = nullptr;
};

// The lock that guards the event queue (the processor's audio-callback lock).
using LockCallback = void (*) (bool lock, void* userData);

class Channel
{
public:
    static constexpr int queueCapacity = 4096;
    static constexpr int noteCount = 128;

    Channel (double sampleRate, LockCallback lockCallback, void* lockUserData);
    virtual ~Channel();

    Channel (const Channel&) = delete;
    Channel& operator= (const Channel&) = delete;

    virtual Voice* voiceForNote (int note);
    virtual Voice* releaseVoiceForNote (int note);
    virtual Voice* heldVoiceAt (int n);
    virtual void setSustain (float value);
    virtual float getSustain();
    virtual bool isMonophonic();
    virtual double pitchBend();
    virtual double modWheel();
    virtual void noteOn (int midiChannel, int note, float velocity, int time, bool alreadyLocked) = 0;
    virtual void noteOff (int midiChannel, int note, float velocity, int time, bool alreadyLocked) = 0;
    virtual void pitchBendChange (int midiChannel, float value, int time, bool alreadyLocked) = 0;
    virtual void controllerChange (int midiChannel, int controller, float value, int time, bool alreadyLocked) = 0;
    virtual void handleMidi (uint8_t status, uint8_t data1, uint8_t data2, int time, bool alreadyLocked);
    virtual void setParameter (int index, float normalised, double rampSeconds);
    virtual void setParameterNow (int index, float normalised);
    virtual void setParameterPlain (int index, ParameterValue value, double rampSeconds);
    virtual void setParameterPlainNow (int index, ParameterValue value);
    virtual float getParameter (int index, bool smoothed);
    virtual float getParameterNormalised (int index);
    virtual ParameterValue getParameterTarget (int index);
    virtual ParameterValue getParameterValue (int index);
    virtual int parameterCount() = 0;
    virtual ParameterInfo parameterInfo (int index) = 0;
    virtual void parameterChanged (int index, ParameterValue value) = 0;
    virtual void dispatchEvent (const SynthEvent& event) = 0;
    virtual void pushEvent (const SynthEvent& event, bool alreadyLocked);
    virtual void pushEventLocked (const SynthEvent& event);
    virtual void processEffects (float* frame);
    virtual void setSampleRate (double rate);
    // A derived channel may render all its voices in use for one engine
    // sample at once: it adds them into out in the used list's order, retires
    // those that finished (retireVoice, in that order) and returns true. The
    // base returns false, and renderSample then renders voice by voice.
    virtual bool renderVoices (int numChannels, float* out);

    // Called by the processor on the audio thread.
    void beginBlock (int blockStart);
    void renderSample (int sampleIndex, float* out);
    // renderSample for count engine samples from firstIndex on, each into a
    // zeroed frame whose first two values go to left[i] and right[i] (right
    // may be null). The same as calling renderSample in a loop, without the
    // call per sample.
    void renderSamples (int firstIndex, int count, float* left, float* right);

    // Written by the processor before each block: 0 without a host tempo,
    // else the host tempo within 60..240 BPM.
    double hostTempo = 0.0;

protected:
    void setUp (std::vector<std::unique_ptr<Voice>> voices);
    void addVoice (std::unique_ptr<Voice> voice);
    Voice* obtainVoice();
    // A finished voice leaves the used list for the front of the free list
    // and the note map.
    void retireVoice (Voice* voice);
    // renderSample's work and renderSamples' loop for a channel of type
    // Self; for a final Self the calls to its overrides are direct.
    template <typename Self>
    static void renderOneSample (Self& self, int sampleIndex, float* out);
    // renderOneSample's first two steps: the bank's step, then every event due.
    template <typename Self>
    static void stepAndDispatch (Self& self, int sampleIndex);
    template <typename Self>
    static void renderRun (Self& self, int firstIndex, int count, float* left, float* right);
    static constexpr int maxFrameChannels = 8;
    // renderSample's voice-by-voice path, for a channel whose renderVoices declines.
    void renderVoicesOneByOne (int channels, float* out);

    SynthEvent eventQueue[queueCapacity];
    SynthEvent renderList[queueCapacity];
    int queueCount = 0;
    int renderCount = 0;
    int renderIndex = 0;
    int blockStart = 0;
    int32_t nextEventTime = INT32_MAX; // time of renderList[renderIndex], INT32_MAX when none is left
    VoicePool voicePool;
    uint64_t usedListChanges = 0; // counts every change of voicePool.usedList
    double sampleRate;            // Hz, the engine rate
    int numOutputs = 2;
    Voice* noteMap[noteCount] = {};
    ParameterBank* parameterBank = nullptr;
    float sustain = 0.0f;         // pedal 0..1
    void* lockUserData;
    LockCallback lockCallback;

    friend class Voice;
};

template <typename Self>
inline void Channel::stepAndDispatch (Self& self, int sampleIndex)
{
    // A step with no slot left to move changes nothing.
    if (self.parameterBank->activeCount != 0)
        parameterBankStep (self.parameterBank);

    // Everything due by now fires, so an event whose time no sample matched
    // (negative, or skipped) neither blocks the rest nor gets lost.
    const int t = sampleIndex - self.blockStart;
    while (self.nextEventTime <= t)
    {
        self.dispatchEvent (self.renderList[self.renderIndex]);
        ++self.renderIndex;
        self.nextEventTime = self.renderIndex < self.renderCount ? self.renderList[self.renderIndex].time : INT32_MAX;
    }
}

template <typename Self>
inline void Channel::renderOneSample (Self& self, int sampleIndex, float* out)
{
    stepAndDispatch (self, sampleIndex);

    const int channels = std::min (self.numOutputs, maxFrameChannels);
    if (! self.renderVoices (channels, out))
        self.renderVoicesOneByOne (channels, out);

    self.processEffects (out);
}

template <typename Self>
inline void Channel::renderRun (Self& self, int firstIndex, int count, float* left, float* right)
{
    for (int i = 0; i < count; ++i)
    {
        float out[maxFrameChannels] = { 0.0f, 0.0f };
        renderOneSample (self, firstIndex + i, out);
        left[i] = out[0];
        if (right != nullptr)
            right[i] = out[1];
    }
}

} // namespace SynthBase
