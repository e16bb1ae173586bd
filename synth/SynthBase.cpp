// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/SynthBase.h"

#include <algorithm>

namespace SynthBase
{

namespace
{

// The voice must be in the list headed by head; with no previous it was the head, so the head
// moves on. Its links are cleared so it can join another list cleanly.
void unlink (Voice*& head, Voice* voice)
{
    if (voice->previous != nullptr)
        voice->previous->next = voice->next;
    else
        head = voice->next;
    if (voice->next != nullptr)
        voice->next->previous = voice->previous;
    voice->next = nullptr;
    voice->previous = nullptr;
}

// New voices go to the front, so a list runs from newest to oldest; obtainVoice's stealing scan
// depends on that order.
void pushFront (Voice*& head, Voice* voice)
{
    voice->previous = nullptr;
    voice->next = head;
    if (head != nullptr)
        head->previous = voice;
    head = voice;
}

// Stable and in place: equal times keep their arrival order, nothing is
// allocated, and a queue that arrives in time order costs one pass.
void sortByTime (SynthEvent* events, int count)
{
    for (int i = 1; i < count; ++i)
    {
        // An element already in order is skipped at once, which is what makes a sorted queue cost
        // one pass.
        if (events[i - 1].time <= events[i].time)
            continue;
        const SynthEvent moving = events[i];
        int j = i;
        // The strict comparison stops at equal times, so earlier arrivals stay ahead.
        while (j > 0 && events[j - 1].time > moving.time)
        {
            events[j] = events[j - 1];
            --j;
        }
        events[j] = moving;
    }
}

} // namespace

Channel::Channel (double rate, LockCallback lock, void* userData)
    : sampleRate (rate), lockUserData (userData), lockCallback (lock)
{
}

Channel::~Channel()
{
    // The free and used lists only point into allVoices, so they are emptied before the owning
    // pointers release the voices.
    parameterBankDestroy (parameterBank);
    parameterBank = nullptr;
    voicePool.freeList = nullptr;
    voicePool.usedList = nullptr;
    voicePool.allVoices.clear();
}

void Channel::setUp (std::vector<std::unique_ptr<Voice>> voices)
{
    hostTempo = 0.0;
    sustain = 0.0f;
    parameterBankDestroy (parameterBank);
    parameterBank = nullptr;
    std::fill (std::begin (noteMap), std::end (noteMap), nullptr);
    queueCount = 0;
    renderCount = 0;
    renderIndex = 0;
    nextEventTime = INT32_MAX;
    blockStart = 0;
    // setSampleRate returns at once for an unchanged rate, and the bank is null here anyway; the
    // new bank below is built with sampleRate.
    setSampleRate (sampleRate);
    numOutputs = 2;
    voicePool.allVoices.reserve (voicePool.allVoices.size() + voices.size());
    for (auto& voice : voices)
        addVoice (std::move (voice));

    const int count = parameterCount();
    parameterBank = parameterBankCreate ((uint32_t) count, (float) sampleRate);
    // Each slot starts at its default, and parameterChanged hears every initial value so the
    // engine begins in step with the bank.
    for (int i = 0; i < count; ++i)
    {
        const ParameterInfo info = parameterInfo (i);
        parameterBankInitSlot (parameterBank, i, info.name, info.curve, info.defaultValue, info.minimum, info.maximum);
        parameterChanged (i, parameterBank->slots[i].value);
    }
}

void Channel::addVoice (std::unique_ptr<Voice> voice)
{
    Voice* v = voice.get();
    voicePool.allVoices.push_back (std::move (voice));
    // New voices start free and on the free list.
    v->free = 1;
    pushFront (voicePool.freeList, v);
}

Voice* Channel::obtainVoice()
{
    if (voicePool.freeList == nullptr)
    {
        // Steal the voice obtained longest ago that is no longer held, or the
        // oldest of all when every voice is held.
        Voice* victim = nullptr;
        Voice* last = nullptr;
        // The used list runs newest to oldest, so the last not-held voice seen is the oldest not
        // held, and last is the oldest of all.
        for (Voice* v = voicePool.usedList; v != nullptr; v = v->next)
        {
            last = v;
            if (! v->isHeld())
                victim = v;
        }
        if (victim == nullptr)
            victim = last;
        if (victim == nullptr)
            return nullptr; // a channel without voices
        unlink (voicePool.usedList, victim);
        victim->free = 1;
        pushFront (voicePool.freeList, victim);
    }

    Voice* voice = voicePool.freeList;
    unlink (voicePool.freeList, voice);
    voice->free = 0;
    pushFront (voicePool.usedList, voice);
    // Counts every change to the used list.
    ++usedListChanges;
    return voice;
}

Voice* Channel::voiceForNote (int note)
{
    if (note < 0 || note >= noteCount)
        return nullptr;

    // A monophonic channel moves the newest held voice to the new key, clearing its old key's
    // entry.
    if (isMonophonic())
    {
        Voice* front = voicePool.usedList;
        if (front != nullptr && front->isHeld())
        {
            noteMap[front->note] = nullptr;
            front->note = note;
            noteMap[note] = front;
            return front;
        }
    }

    // A key that already has a voice gets that voice again.
    if (noteMap[note] != nullptr)
        return noteMap[note];

    // Read before obtainVoice, since a steal is only possible when the free list is empty.
    const bool wasFree = voicePool.freeList != nullptr;
    Voice* voice = obtainVoice();
    if (voice == nullptr)
        return nullptr;
    noteMap[note] = voice;

    const int oldNote = voice->note;
    // A stolen voice still held for another note is stopped; for example, stealing a voice playing
    // note 60 for note 64 stops it and clears key 60 if that key still maps to it.
    if (! wasFree && oldNote != note && voice->isHeld())
    {
        // Only the stolen voice's own key gives way; another voice that plays
        // the same old note (a re-strike under the pedal) keeps sounding.
        if (noteMap[oldNote] == voice)
        {
            if (voice->isHeld())
                voice->stop();
            noteMap[oldNote] = nullptr;
        }
        // A stolen voice that is sustained is stopped as well.
        if (voice->isSustained())
            voice->stop();
    }

    voice->note = note;
    return voice;
}

Voice* Channel::releaseVoiceForNote (int note)
{
    if (note < 0 || note >= noteCount)
        return nullptr;
    Voice* voice = noteMap[note];
    noteMap[note] = nullptr;
    // The key's entry is cleared either way; a sustained voice is not handed back, so it keeps
    // sounding until the pedal lifts.
    if (voice == nullptr || voice->isSustained())
        return nullptr;
    return voice;
}

Voice* Channel::heldVoiceAt (int n)
{
    // Counts only held voices, newest first, so n = 0 is the most recently obtained held voice.
    int seen = 0;
    for (Voice* v = voicePool.usedList; v != nullptr; v = v->next)
    {
        if (! v->isHeld())
            continue;
        if (seen == n)
            return v;
        ++seen;
    }
    return nullptr;
}

void Channel::setSustain (float value)
{
    sustain = value;
    // Above one half the pedal is down and nothing changes; releasing it stops each held voice
    // whose key is up.
    if (value > 0.5f)
        return;

    for (Voice* v = voicePool.usedList; v != nullptr; v = v->next)
    {
        if (! v->isHeld())
            continue;
        if (noteMap[v->note] == nullptr)
        {
            v->stop();
            continue;
        }
        // When the key is still down, the other voices on that note (re-strikes kept by the pedal)
        // stop, leaving this one.
        for (Voice* other = voicePool.usedList; other != nullptr; other = other->next)
            if (other != v && other->note == v->note)
                other->stop();
    }
}

float Channel::getSustain() { return sustain; }
bool Channel::isMonophonic() { return false; }
double Channel::pitchBend() { return 0.0; }
double Channel::modWheel() { return 0.0; }

void Channel::handleMidi (uint8_t status, uint8_t data1, uint8_t data2, int time, bool alreadyLocked)
{
    // A data byte with its top bit set is a malformed message: a note above
    // 127 would reach past the note map and the frequency table.
    if (data1 >= 128 || data2 >= 128)
        return;

    const int midiChannel = status & 0x0F;
    switch (status >> 4)
    {
        case 0x8:
            noteOff (midiChannel, data1, (float) data2 / 127.0f, time, alreadyLocked);
            break;
        case 0x9:
            // A note-on with velocity 0 is treated as a note-off at full release velocity.
            if (data2 == 0)
                noteOff (midiChannel, data1, 1.0f, time, alreadyLocked);
            else
                noteOn (midiChannel, data1, (float) data2 / 127.0f, time, alreadyLocked);
            break;
        case 0xB:
            controllerChange (midiChannel, data1, (float) data2 / 127.0f, time, alreadyLocked);
            break;
        case 0xE:
        {
            // The 14-bit bend is data2·128 + data1: 0 gives -1, 16383 gives 1, and the centre 8192
            // gives about 0.00006.
            const float bend = (float) (data2 * 128 + data1) / 16383.0f * 2.0f - 1.0f;
            pitchBendChange (midiChannel, bend, time, alreadyLocked);
            break;
        }
        default:
            break;
    }
}

void Channel::setParameter (int index, float normalised, double rampSeconds)
{
    // Discrete parameters never ramp; they are set at once.
    if (! parameterBankIsContinuous (parameterBank, index))
    {
        setParameterNow (index, normalised);
        return;
    }
    // The slot must be in the ramp list before the set, or the set would jump instead of ramping.
    parameterBankAddRamp (parameterBank, index, (float) rampSeconds);
    parameterBankSet (parameterBank, index, normalised, true);
    parameterBankMarkChanged (parameterBank, index);
}

void Channel::setParameterNow (int index, float normalised)
{
    parameterBankSet (parameterBank, index, normalised, false);
    parameterBankMarkChanged (parameterBank, index);
}

void Channel::setParameterPlain (int index, ParameterValue value, double rampSeconds)
{
    // The plain value is turned back into a normalised one through the slot's curve before the
    // usual set.
    setParameter (index, parameterSlotUnmap (parameterBank->slots[index], value), rampSeconds);
}

void Channel::setParameterPlainNow (int index, ParameterValue value)
{
    setParameterNow (index, parameterSlotUnmap (parameterBank->slots[index], value));
}

float Channel::getParameter (int index, bool smoothed)
{
    // The smoothed reading unmaps the ramping value; otherwise the normalised target is returned.
    if (smoothed)
        return parameterSlotUnmap (parameterBank->slots[index], getParameterValue (index));
    return getParameterNormalised (index);
}

float Channel::getParameterNormalised (int index) { return parameterBank->slots[index].target; }
ParameterValue Channel::getParameterTarget (int index) { return parameterBank->slots[index].targetValue; }
ParameterValue Channel::getParameterValue (int index) { return parameterBank->slots[index].value; }

void Channel::pushEvent (const SynthEvent& event, bool alreadyLocked)
{
    // The lock is taken only when the caller does not hold it and a callback exists; once the
    // queue holds queueCapacity events, further events are dropped.
    const bool locking = ! alreadyLocked && lockCallback != nullptr;
    if (locking)
        lockCallback (true, lockUserData);
    if (queueCount < queueCapacity)
        eventQueue[queueCount++] = event;
    if (locking)
        lockCallback (false, lockUserData);
}

void Channel::pushEventLocked (const SynthEvent& event)
{
    const SynthEvent copy = event;
    pushEvent (copy, false);
}

void Channel::processEffects (float*)
{
    // Changes marked since the last sample are cleared here, so beginBlock only reports those
    // marked after the last sample of the previous block.
    if (parameterBank->changedCount != 0) // usually nothing was set since the last sample
        parameterBankClearChanged (parameterBank);
}

void Channel::setSampleRate (double rate)
{
    if (rate == sampleRate)
        return;
    sampleRate = rate;
    // A new rate resets every slot to its target, since ramps were counted at the old rate.
    if (parameterBank != nullptr)
        parameterBankSetSampleRate (parameterBank, (float) rate);
}

void Channel::beginBlock (int start)
{
    uint32_t changedCount = 0;
    // Each parameter marked since the last take is passed on with its smoothed value.
    const int32_t* changed = parameterBankTakeChanged (parameterBank, changedCount);
    for (uint32_t k = 0; k < changedCount; ++k)
    {
        const int index = changed[k];
        parameterChanged (index, parameterBank->slots[index].value);
    }

    blockStart = start;

    if (queueCount > 0)
    {
        if (lockCallback != nullptr)
            lockCallback (true, lockUserData);
        // Sorted and copied under the lock, so new events can enter the queue while the block
        // renders from renderList.
        sortByTime (eventQueue, queueCount);
        std::copy (eventQueue, eventQueue + queueCount, renderList);
        renderCount = queueCount;
        queueCount = 0;
        if (lockCallback != nullptr)
            lockCallback (false, lockUserData);
    }
    else
    {
        renderCount = 0;
    }
    renderIndex = 0;
    // INT32_MAX stands for no pending event in this block.
    nextEventTime = renderCount > 0 ? renderList[0].time : INT32_MAX;
}

void Channel::renderSample (int sampleIndex, float* out)
{
    renderOneSample (*this, sampleIndex, out);
}

void Channel::renderSamples (int firstIndex, int count, float* left, float* right)
{
    renderRun (*this, firstIndex, count, left, right);
}

void Channel::renderVoicesOneByOne (int channels, float* out)
{
    float frame[maxFrameChannels];
    Voice* voice = voicePool.usedList;
    while (voice != nullptr)
    {
        // The next voice is read first because retiring this one unlinks it and clears its links.
        Voice* const following = voice->next;
        // Each voice renders into a zeroed frame and the frame is added to out; channels must not
        // exceed maxFrameChannels.
        for (int c = 0; c < channels; ++c)
            frame[c] = 0.0f;
        const bool finished = voice->renderSample (channels, frame);
        for (int c = 0; c < channels; ++c)
            out[c] += frame[c];
        if (finished)
            retireVoice (voice);
        voice = following;
    }
}

bool Channel::renderVoices (int, float*)
{
    // The base renders no voices together and reports false.
    return false;
}

void Channel::retireVoice (Voice* voice)
{
    ++usedListChanges;
    unlink (voicePool.usedList, voice);
    voice->free = 1;
    pushFront (voicePool.freeList, voice);
    // The key entry is cleared only if it still points to this voice, since the key may already
    // belong to another voice.
    if (voice->note >= 0 && voice->note < noteCount && noteMap[voice->note] == voice)
        noteMap[voice->note] = nullptr;
}

} // namespace SynthBase
