// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/ParameterBank.h"

#include <cmath>

namespace
{

// Float to int32 toward zero; values beyond int32 (or NaN) saturate instead of
// being undefined, so a stray host value cannot poison an integer slot.
int32_t truncateToInt32 (float x)
{
    // 2147483648.0f is exactly 2^31, so every float from there up, including infinity, would
    // overflow the cast and saturates to INT32_MAX instead.
    if (x >= 2147483648.0f)
        return INT32_MAX;
    // -2147483904.0f is the next float below -2^31, so every value above it, -2^31 itself
    // included, truncates into range.
    if (x > -2147483904.0f)
        return (int32_t) x;
    // Only NaN fails both tests and also x == x, giving 0; anything left is at or below
    // -2147483904.0f and gives INT32_MIN.
    return x != x ? 0 : INT32_MIN;
}

// Puts a ramping slot in the active list, so that the next step applies it.
inline void activate (ParameterBank* bank, int index)
{
    ParameterSlot& slot = bank->slots[index];
    // The inActiveList flag keeps a slot from being listed twice, so activeList never holds more
    // than count entries.
    if (slot.ramping != 0 && slot.inActiveList == 0)
    {
        slot.inActiveList = 1;
        bank->activeList[bank->activeCount++] = index;
    }
}

// The float curves, shared by mapping a target and by the per-sample ramp.
inline float curveValue (int32_t curve, float minimum, float maximum, float normalised)
{
    // For min 0 and max 100, normalised 0.5 gives 25 on the squared curve (2) and 50 on the linear
    // one; any other curve value falls through to linear here.
    if (curve == 2)
        return (maximum - minimum) * (normalised * normalised) + minimum;
    return (maximum - minimum) * normalised + minimum;
}

} // namespace

ParameterBank* parameterBankCreate (uint32_t count, float sampleRate)
{
    // The arrays are value-initialised, so every slot's flags start at 0; each list is sized count
    // because a flag admits each slot at most once.
    auto* bank = new ParameterBank {};
    bank->slots = new ParameterSlot[count] {};
    bank->changedList = new int32_t[count] {};
    bank->rampList = new int32_t[count] {};
    bank->scratch = new float[count] {};
    bank->activeList = new int32_t[count] {};
    bank->activeCount = 0;
    bank->changedCount = 0;
    bank->rampCount = 0;
    bank->sampleRate = sampleRate;
    bank->count = count;
    return bank;
}

void parameterBankDestroy (ParameterBank* bank)
{
    // Destroying null does nothing, so a channel can destroy its bank before the first one exists.
    if (bank == nullptr)
        return;
    delete[] bank->slots;
    delete[] bank->changedList;
    delete[] bank->rampList;
    delete[] bank->scratch;
    delete[] bank->activeList;
    delete bank;
}

void parameterBankInitSlot (ParameterBank* bank, int index, const char* name, int32_t curve,
                            float defaultValue, ParameterValue minimum, ParameterValue maximum)
{
    ParameterSlot& slot = bank->slots[index];
    slot.name = name;
    slot.curve = curve;
    slot.changed = 0;
    slot.inRampList = 0;
    slot.target = defaultValue;
    slot.position = defaultValue;
    slot.step = 0.0f;
    slot.rampSeconds = 0.0f;
    slot.ramping = 0;
    slot.minimum = minimum;
    slot.maximum = maximum;
    // target and position both start at the default, so no ramp runs; for the integer curve the
    // map already copies the value, and the next line does the same for the float curves.
    parameterSlotMap (slot);
    slot.value = slot.targetValue;
}

void parameterBankSetRange (ParameterBank* bank, int index, ParameterValue minimum, ParameterValue maximum)
{
    ParameterSlot& slot = bank->slots[index];
    slot.minimum = minimum;
    slot.maximum = maximum;
    // The target is remapped into the new range; a ramping slot rejoins the active list so its
    // next step recomputes the smoothed value in the new range.
    parameterSlotMap (slot);
    activate (bank, index);
}

void parameterBankSetRampSeconds (ParameterBank* bank, int index, float seconds)
{
    // Only stored; it takes effect at the next ramped set.
    bank->slots[index].rampSeconds = seconds;
}

void parameterBankAddRamp (ParameterBank* bank, int index, float seconds)
{
    ParameterSlot& slot = bank->slots[index];
    // The flag keeps rampList free of duplicates; a later call only changes the ramp time.
    if (slot.inRampList == 0)
    {
        slot.inRampList = 1;
        bank->rampList[bank->rampCount++] = index;
    }
    slot.rampSeconds = seconds;
}

void parameterBankSet (ParameterBank* bank, int index, float normalised, bool withRamp)
{
    ParameterSlot& slot = bank->slots[index];
    slot.target = normalised;
    // A ramp runs only for slots that were added with parameterBankAddRamp; every other set jumps.
    if (withRamp && slot.inRampList == 1)
    {
        // A ramp shorter than one sample (a host block of 0 samples asks for
        // 0 seconds) takes one: its step stays finite.
        const float rampSamples = slot.rampSeconds * bank->sampleRate;
        // The step covers the remaining distance in whole engine samples: 0.01 s at 48000 Hz is
        // 480 samples, so from position 0 to target 1 each step adds 1/480.
        slot.step = (normalised - slot.position) / (rampSamples >= 1.0f ? rampSamples : 1.0f);
        slot.ramping = 1;
        parameterSlotMap (slot);
        activate (bank, index);
    }
    else
    {
        // Without a ramp the position jumps and the smoothed value equals the target at once.
        slot.position = normalised;
        slot.step = 0.0f;
        slot.ramping = 0;
        parameterSlotMap (slot);
        slot.value = slot.targetValue;
    }
}

void parameterBankSetAll (ParameterBank* bank, const float* normalisedValues)
{
    for (uint32_t i = 0; i < bank->count; ++i)
        parameterBankSet (bank, (int) i, normalisedValues[i], false);
}

float* parameterBankCopyTargets (ParameterBank* bank)
{
    // scratch is a buffer separate from the slots, so the caller can hand it back to
    // parameterBankSetAll while the slots are rewritten.
    for (uint32_t i = 0; i < bank->count; ++i)
        bank->scratch[i] = bank->slots[i].target;
    return bank->scratch;
}

void parameterBankSetSampleRate (ParameterBank* bank, float sampleRate)
{
    bank->sampleRate = sampleRate;
    // Steps were counted in samples of the old rate, so every target is set again without a ramp:
    // running ramps stop and values land on their targets.
    parameterBankSetAll (bank, parameterBankCopyTargets (bank));
}

void parameterBankStep (ParameterBank* bank)
{
    // Only slots in the active list can change; one stepped with a step of 0
    // stays where this step leaves it, so it leaves the list until its next set.
    int32_t* list = bank->activeList;
    const uint32_t n = bank->activeCount;
    uint32_t kept = 0;
    for (uint32_t k = 0; k < n; ++k)
    {
        const int32_t index = list[k];
        ParameterSlot& slot = bank->slots[index];
        if (slot.ramping != 0)
        {
            slot.position = slot.position + slot.step;
            // Overshooting snaps to the target and ends the ramp: position 0.9 with step 0.3 and
            // target 1 reaches 1.2, so it becomes 1.
            if ((slot.step > 0.0f && slot.position > slot.target) || (slot.step < 0.0f && slot.position < slot.target))
            {
                slot.position = slot.target;
                slot.ramping = 0;
                slot.step = 0.0f;
            }
            // Integer slots are skipped because the map already sets their value.
            if (slot.curve == 0 || slot.curve == 2)
                slot.value.f = curveValue (slot.curve, slot.minimum.f, slot.maximum.f, slot.position);
        }
        // kept never exceeds k, so writing list[kept] compacts the list in place without
        // overwriting an entry not yet read.
        if (slot.ramping != 0 && slot.step != 0.0f)
            list[kept++] = index;
        else
            slot.inActiveList = 0;
    }
    bank->activeCount = kept;
}

void parameterBankMarkChanged (ParameterBank* bank, int index)
{
    ParameterSlot& slot = bank->slots[index];
    // The changed flag keeps changedList free of duplicates between clears.
    if (slot.changed == 0)
    {
        slot.changed = 1;
        bank->changedList[bank->changedCount++] = index;
    }
}

const int32_t* parameterBankTakeChanged (ParameterBank* bank, uint32_t& count)
{
    // The count is read before clearing; clearing only resets flags and the count, so the returned
    // entries stay readable until the next mark.
    count = bank->changedCount;
    parameterBankClearChanged (bank);
    return bank->changedList;
}

void parameterBankClearChanged (ParameterBank* bank)
{
    for (uint32_t k = 0; k < bank->changedCount; ++k)
        bank->slots[bank->changedList[k]].changed = 0;
    bank->changedCount = 0;
}

bool parameterBankIsContinuous (const ParameterBank* bank, int index)
{
    // Only the integer curve counts as discrete.
    return bank->slots[index].curve != 1;
}

void parameterSlotMap (ParameterSlot& slot)
{
    switch (slot.curve)
    {
        case 0:
        case 2:
            slot.targetValue.f = curveValue (slot.curve, slot.minimum.f, slot.maximum.f, slot.target);
            break;
        case 1:
        {
            // Subtracting as unsigned avoids signed overflow; for min 0, max 5 and target 0.5 the
            // mapped value is 2.5, truncated to 2.
            const int32_t range = (int32_t) ((uint32_t) slot.maximum.i - (uint32_t) slot.minimum.i);
            slot.targetValue.i = truncateToInt32 ((float) range * slot.target + (float) slot.minimum.i);
            // Integer slots take their value at once, with no smoothing.
            slot.value = slot.targetValue;
            break;
        }
        default:
            break;
    }
}

float parameterSlotUnmap (const ParameterSlot& slot, ParameterValue value)
{
    switch (slot.curve)
    {
        case 0:
            return (value.f - slot.minimum.f) / (slot.maximum.f - slot.minimum.f);
        case 1:
        {
            const int32_t range = (int32_t) ((uint32_t) slot.maximum.i - (uint32_t) slot.minimum.i);
            return ((float) value.i - (float) slot.minimum.i) / (float) range;
        }
        case 2:
            // The inverse of the squared curve: with min 0 and max 100, a value of 25 gives sqrt
            // 0.25 = 0.5.
            return std::sqrt ((value.f - slot.minimum.f) / (slot.maximum.f - slot.minimum.f));
        default:
            return 0.0f;
    }
}
