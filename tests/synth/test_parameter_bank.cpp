// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/ParameterBank.h"
#include "ParameterValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace
{

// Lets unique_ptr hand the bank back through parameterBankDestroy, so each bank is released when
// its test ends, including when an ASSERT returns early.
struct BankDeleter
{
    void operator() (ParameterBank* bank) const { parameterBankDestroy (bank); }
};
using BankPtr = std::unique_ptr<ParameterBank, BankDeleter>;

// Wraps the bank that parameterBankCreate returns for count slots at sampleRate, so it is
// destroyed together with the BankPtr.
BankPtr makeBank (uint32_t count, float sampleRate)
{
    return BankPtr (parameterBankCreate (count, sampleRate));
}

// A one-slot bank whose ramps last rampSamples engine samples.
BankPtr rampingBank (float from, float rampSamples, int32_t curve = 0)
{
    // At a rate of 4 samples per second, a ramp of rampSamples / 4 seconds spans rampSamples
    // steps. For example, rampSamples 4 gives 1 second, and a full 0 to 1 move then advances 0.25
    // per step. The 0..1 range makes the mapped value equal to the position on curve 0.
    auto bank = makeBank (1, 4.0f);
    parameterBankInitSlot (bank.get(), 0, "p", curve, from, floatValue (0.0f), floatValue (1.0f));
    parameterBankAddRamp (bank.get(), 0, rampSamples / 4.0f);
    return bank;
}

} // namespace

// A fresh bank must report its slot count and rate. Its changed and ramp lists start empty, and
// every slot is zeroed, including a null name.
TEST (ParameterBank, CreateGivesZeroFilledSlotsAndEmptyLists)
{
    auto bank = makeBank (5, 88200.0f);
    EXPECT_EQ (bank->count, 5u);
    EXPECT_EQ (bank->changedCount, 0u);
    EXPECT_EQ (bank->rampCount, 0u);
    EXPECT_EQ (bank->sampleRate, 88200.0f);
    for (uint32_t i = 0; i < bank->count; ++i)
    {
        EXPECT_EQ (bank->slots[i].target, 0.0f);
        EXPECT_EQ (bank->slots[i].ramping, 0);
        EXPECT_EQ (bank->slots[i].changed, 0);
        EXPECT_EQ (bank->slots[i].name, nullptr);
    }
}

TEST (ParameterBank, InitSlotStartsAtTheDefault)
{
    auto bank = makeBank (1, 88200.0f);
    // Static so the pointer outlives the call. The slot is expected to keep this exact pointer, as
    // the pointer comparison below checks, not a copy of the text.
    static const char* const name = "Delay Tempo";
    parameterBankInitSlot (bank.get(), 0, name, 0, 0.333f, floatValue (60.0f), floatValue (240.0f));
    const ParameterSlot& slot = bank->slots[0];
    EXPECT_EQ (slot.name, name);
    EXPECT_EQ (slot.target, 0.333f);
    EXPECT_EQ (slot.position, 0.333f);
    EXPECT_EQ (slot.ramping, 0);
    EXPECT_EQ (slot.inRampList, 0);
    // The default 0.333 maps linearly into 60..240: 60 + 0.333 * 180 = 119.94.
    EXPECT_NEAR (slot.targetValue.f, 119.94f, 1e-4f);
    EXPECT_EQ (slot.value.f, slot.targetValue.f);
}

// One row per float mapping check. Curve 0 maps the normalised target linearly into
// minimum..maximum; curve 2 maps its square.
struct FloatCurveCase
{
    int32_t curve;
    float minimum, maximum;
    float target;
    float mapped;     // expected targetValue
    float unmapArg;   // a value to unmap
    float unmapped;   // its expected normalised form
};

std::ostream& operator<< (std::ostream& os, const FloatCurveCase& c)
{
    return os << "curve " << c.curve << " " << c.minimum << ".." << c.maximum << " target " << c.target;
}

class FloatCurves : public ::testing::TestWithParam<FloatCurveCase> {};

TEST_P (FloatCurves, MapAndUnmap)
{
    const auto& c = GetParam();
    ParameterSlot slot {};
    slot.curve = c.curve;
    slot.minimum = floatValue (c.minimum);
    slot.maximum = floatValue (c.maximum);
    slot.target = c.target;
    // -99 is a sentinel. The mapping must leave value untouched, since for float curves only ramp
    // steps move it.
    slot.value = floatValue (-99.0f);
    parameterSlotMap (slot);
    EXPECT_NEAR (slot.targetValue.f, c.mapped, 1e-4f);
    EXPECT_EQ (slot.value.f, -99.0f) << "float curves leave the smoothed value to the ramp";
    // Unmap inverts the curve. Linear: (150 - 60) / 180 = 0.5. Squared: sqrt ((19 - 10) / 10) =
    // 0.9486833.
    EXPECT_NEAR (parameterSlotUnmap (slot, floatValue (c.unmapArg)), c.unmapped, 1e-6f);
}

// In the last curve 2 row, 10 + 0.5² * 10 = 12.5. The 0.0001..1 row checks that a target of 0
// lands exactly on the minimum.
INSTANTIATE_TEST_SUITE_P (ParameterBank, FloatCurves, ::testing::Values (
    FloatCurveCase { 0, 60.0f, 240.0f, 0.333f, 119.94f, 150.0f, 0.5f },
    FloatCurveCase { 0, 0.0001f, 1.0f, 0.0f, 0.0001f, 1.0f, 1.0f },
    FloatCurveCase { 0, 0.0f, 10.0f, 1.0f, 10.0f, 2.5f, 0.25f },
    FloatCurveCase { 2, 0.0f, 1.0f, 0.5f, 0.25f, 0.25f, 0.5f },
    FloatCurveCase { 2, 10.0f, 20.0f, 0.5f, 12.5f, 19.0f, 0.9486833f }));

struct IntCurveCase
{
    int32_t minimum, maximum;
    float target;
    int32_t mapped;
};

std::ostream& operator<< (std::ostream& os, const IntCurveCase& c)
{
    return os << c.minimum << ".." << c.maximum << " target " << c.target;
}

class IntegerCurve : public ::testing::TestWithParam<IntCurveCase> {};

// Curve 1 computes minimum + target * (maximum - minimum) and truncates the result, so -3 + 0.1 *
// 6 = -2.4 becomes -2 rather than -3. Unlike the float curves, it writes value as well.
TEST_P (IntegerCurve, MapTruncatesTowardZeroAndWritesTheValue)
{
    const auto& c = GetParam();
    ParameterSlot slot {};
    slot.curve = 1;
    slot.minimum = intValue (c.minimum);
    slot.maximum = intValue (c.maximum);
    slot.target = c.target;
    parameterSlotMap (slot);
    EXPECT_EQ (slot.targetValue.i, c.mapped);
    EXPECT_EQ (slot.value.i, c.mapped) << "an integer slot always sits at its target";
}

INSTANTIATE_TEST_SUITE_P (ParameterBank, IntegerCurve, ::testing::Values (
    IntCurveCase { 0, 5, 0.5f, 2 },      // 2.5
    IntCurveCase { 0, 5, 1.0f, 5 },
    IntCurveCase { 0, 5, 0.0f, 0 },
    IntCurveCase { -3, 3, 0.9f, 2 },     // 2.4
    IntCurveCase { -3, 3, 0.1f, -2 },    // -2.4: toward zero, not down
    IntCurveCase { 1, 4, 0.99f, 3 }));   // 3.97

// Integer unmap is (v - minimum) / (maximum - minimum): 2 / 5 = 0.4, and (1 + 2) / 4 = 0.75.
TEST (ParameterBank, IntegerUnmapAndUnknownCurves)
{
    ParameterSlot slot {};
    slot.curve = 1;
    slot.minimum = intValue (0);
    slot.maximum = intValue (5);
    EXPECT_FLOAT_EQ (parameterSlotUnmap (slot, intValue (2)), 0.4f);
    slot.minimum = intValue (-2);
    slot.maximum = intValue (2);
    EXPECT_FLOAT_EQ (parameterSlotUnmap (slot, intValue (1)), 0.75f);

    // Any other curve writes nothing and unmaps to 0.
    slot.curve = 7;
    // 12345 and 678 are sentinels showing that curve 7 leaves both fields alone.
    slot.target = 0.5f;
    slot.targetValue = intValue (12345);
    slot.value = intValue (678);
    parameterSlotMap (slot);
    EXPECT_EQ (slot.targetValue.i, 12345);
    EXPECT_EQ (slot.value.i, 678);
    EXPECT_EQ (parameterSlotUnmap (slot, intValue (1)), 0.0f);
}

// A target of 4 over 0..2000000000 gives 8e9, which is beyond int32. The result is expected to
// saturate at INT32_MAX, and at INT32_MIN for -4, rather than convert out of range.
TEST (ParameterBank, IntegerMapOfAnOutOfRangeTargetStaysDefined)
{
    ParameterSlot slot {};
    slot.curve = 1;
    slot.minimum = intValue (0);
    slot.maximum = intValue (2000000000);
    slot.target = 4.0f;
    parameterSlotMap (slot);
    EXPECT_EQ (slot.targetValue.i, INT32_MAX);
    slot.target = -4.0f;
    parameterSlotMap (slot);
    EXPECT_EQ (slot.targetValue.i, INT32_MIN);
}

// One ramp scenario. positions holds the position after each step, and stepsStillRamping is how
// many of those steps still report ramping.
struct RampCase
{
    const char* what;
    int32_t curve;
    float from, to;
    float rampSamples;
    std::vector<float> positions;   // after each step; the last one ends the ramp
    int stepsStillRamping;          // steps after which ramping is still 1
};

std::ostream& operator<< (std::ostream& os, const RampCase& c) { return os << c.what; }

class Ramps : public ::testing::TestWithParam<RampCase> {};

TEST_P (Ramps, StepsTowardTheTargetAndStopExactlyThere)
{
    const auto& c = GetParam();
    auto bank = rampingBank (c.from, c.rampSamples, c.curve);
    // Setting with a ramp only arms it: the position stays at from until the first step.
    parameterBankSet (bank.get(), 0, c.to, true);
    const ParameterSlot& slot = bank->slots[0];
    EXPECT_EQ (slot.ramping, 1);
    EXPECT_EQ (slot.position, c.from);
    EXPECT_EQ (slot.target, c.to);

    for (size_t k = 0; k < c.positions.size(); ++k)
    {
        parameterBankStep (bank.get());
        // On curve 2 over 0..1 the value is the position squared; on curve 0 it equals the
        // position.
        const float expectedValue = c.curve == 2 ? c.positions[k] * c.positions[k] : c.positions[k];
        EXPECT_NEAR (slot.position, c.positions[k], 1e-6f) << c.what << ", step " << k + 1;
        EXPECT_NEAR (slot.value.f, expectedValue, 1e-6f) << c.what << ", step " << k + 1;
        // Ramping clears one step after the position first lands exactly on the target. When an
        // overshoot is clamped, it clears in that same step.
        EXPECT_EQ (slot.ramping, (int) k + 1 <= c.stepsStillRamping ? 1 : 0) << c.what << ", step " << k + 1;
    }
    EXPECT_EQ (slot.position, c.to) << c.what;
    // An ended ramp resets its step to 0.
    EXPECT_EQ (slot.step, 0.0f) << c.what;

    // Once ended, further steps change nothing.
    const float value = slot.value.f;
    for (int k = 0; k < 3; ++k)
        parameterBankStep (bank.get());
    EXPECT_EQ (slot.value.f, value) << c.what;
    EXPECT_EQ (slot.position, c.to) << c.what;
}

// In the overshoot cases, 2.5 samples give a step of 1 / 2.5 = 0.4. Positions go 0.4, 0.8, then
// 1.2 clamped to 1.0, which ends the ramp at step 3. The exact 4-sample ramps reach the target at
// step 4 and end at step 5.
INSTANTIATE_TEST_SUITE_P (ParameterBank, Ramps, ::testing::Values (
    RampCase { "0 to 1 in 4", 0, 0.0f, 1.0f, 4.0f, { 0.25f, 0.5f, 0.75f, 1.0f, 1.0f }, 4 },
    RampCase { "1 to 0 in 4", 0, 1.0f, 0.0f, 4.0f, { 0.75f, 0.5f, 0.25f, 0.0f, 0.0f }, 4 },
    RampCase { "overshoot up", 0, 0.0f, 1.0f, 2.5f, { 0.4f, 0.8f, 1.0f }, 2 },
    RampCase { "overshoot down", 0, 1.0f, 0.0f, 2.5f, { 0.6f, 0.2f, 0.0f }, 2 },
    RampCase { "squared curve", 2, 0.0f, 1.0f, 4.0f, { 0.25f, 0.5f, 0.75f, 1.0f, 1.0f }, 4 }));

// One second at 4 samples per second is a step of 0.25 of the range. targetValue is already 240,
// and the first step puts the value at 60 + 0.25 * 180 = 105.
TEST (ParameterBank, RampUsesTheRangeOfTheSlot)
{
    auto bank = makeBank (1, 4.0f);
    parameterBankInitSlot (bank.get(), 0, "tempo", 0, 0.0f, floatValue (60.0f), floatValue (240.0f));
    parameterBankAddRamp (bank.get(), 0, 1.0f);
    parameterBankSet (bank.get(), 0, 1.0f, true);
    EXPECT_EQ (bank->slots[0].targetValue.f, 240.0f) << "the target value follows at once";
    EXPECT_EQ (bank->slots[0].value.f, 60.0f) << "the value follows sample by sample";
    parameterBankStep (bank.get());
    EXPECT_FLOAT_EQ (bank->slots[0].value.f, 105.0f);
}

// Slot 0 is in the ramp list but is set without a ramp. Slot 1 asks for a ramp but was never
// added. Both must jump: no ramping, a zero step, position at the target and value at the mapped
// target.
TEST (ParameterBank, SetWithoutRampOrOutsideTheRampListJumps)
{
    auto bank = makeBank (2, 4.0f);
    for (int i = 0; i < 2; ++i)
        parameterBankInitSlot (bank.get(), i, "p", 0, 0.0f, floatValue (0.0f), floatValue (1.0f));
    parameterBankAddRamp (bank.get(), 0, 1.0f);

    parameterBankSet (bank.get(), 0, 0.8f, false);
    parameterBankSet (bank.get(), 1, 0.6f, true); // never added to the ramp list
    for (int i = 0; i < 2; ++i)
    {
        const ParameterSlot& slot = bank->slots[i];
        EXPECT_EQ (slot.ramping, 0);
        EXPECT_EQ (slot.step, 0.0f);
        EXPECT_EQ (slot.position, slot.target);
        EXPECT_EQ (slot.value.f, slot.targetValue.f);
    }
    EXPECT_FLOAT_EQ (bank->slots[0].value.f, 0.8f);
    EXPECT_FLOAT_EQ (bank->slots[1].value.f, 0.6f);
}

TEST (ParameterBank, RampsShorterThanASampleStayFiniteAndReachTheTarget)
{
    // A host block of 0 samples asks for a ramp of 0 seconds; an unchanged
    // target would make its step 0/0, a new one an infinite step.
    struct Case { float from, to, rampSamples; };
    // The cases cover zero-length ramps with equal and unequal ends, a NaN length with an
    // unchanged target, and a quarter-sample ramp whose step of 0.7 / 0.25 = 2.8 overshoots at
    // once. Each needs a finite step and must sit exactly on the target after three steps.
    for (const Case c : { Case { 0.3f, 0.3f, 0.0f }, Case { 0.0f, 1.0f, 0.0f }, Case { 1.0f, 0.2f, 0.0f },
                          Case { 0.5f, 0.5f, std::nanf ("") }, Case { 0.0f, 0.7f, 0.25f } })
    {
        auto bank = rampingBank (c.from, c.rampSamples);
        parameterBankSet (bank.get(), 0, c.to, true);
        const ParameterSlot& slot = bank->slots[0];
        EXPECT_TRUE (std::isfinite (slot.step)) << c.from << " to " << c.to << " in " << c.rampSamples;
        for (int k = 0; k < 3; ++k)
            parameterBankStep (bank.get());
        EXPECT_EQ (slot.position, c.to) << c.from << " to " << c.to << " in " << c.rampSamples;
        EXPECT_EQ (slot.value.f, c.to) << c.from << " to " << c.to << " in " << c.rampSamples;
    }
}

// An unchanged target gives a zero step. The slot keeps ramping at its position instead of ending
// the ramp.
TEST (ParameterBank, ZeroStepKeepsRampingInPlace)
{
    auto bank = rampingBank (0.3f, 4.0f);
    parameterBankSet (bank.get(), 0, 0.3f, true);
    for (int k = 0; k < 10; ++k)
        parameterBankStep (bank.get());
    EXPECT_EQ (bank->slots[0].ramping, 1);
    EXPECT_EQ (bank->slots[0].position, 0.3f);
}

// The step skips ramps that can no longer move; whatever a step would still
// change (the first step after a set, a new range) must happen all the same.
TEST (ParameterBank, ZeroStepRampStillTakesItsValueAtTheNextStep)
{
    // After the range changes to 2..4, the next step maps position 0.5 to 2 + 0.5 * 2 = 3. A new
    // target of 0.7 then steps (0.7 - 0.5) / 4 = 0.05, reaching 0.55 and a value of 2 + 0.55 * 2 =
    // 3.1.
    auto bank = rampingBank (0.5f, 4.0f);
    ParameterSlot& slot = bank->slots[0];
    parameterBankSet (bank.get(), 0, 0.5f, true);
    parameterBankStep (bank.get());
    EXPECT_EQ (slot.value.f, 0.5f);

    parameterBankSetRange (bank.get(), 0, floatValue (2.0f), floatValue (4.0f));
    EXPECT_EQ (slot.value.f, 0.5f) << "a range change alone leaves the smoothed value";
    parameterBankStep (bank.get());
    EXPECT_EQ (slot.value.f, 3.0f) << "the next step maps the position in the new range";

    // A new target after many idle steps ramps again from where it stands.
    for (int k = 0; k < 5; ++k)
        parameterBankStep (bank.get());
    parameterBankSet (bank.get(), 0, 0.7f, true);
    parameterBankStep (bank.get());
    EXPECT_FLOAT_EQ (slot.position, 0.55f);
    EXPECT_FLOAT_EQ (slot.value.f, 3.1f);
}

// Adding a slot twice keeps its first place in rampList but takes the newer ramp time.
TEST (ParameterBank, RampListKeepsFirstRampOrderAndEachIndexOnce)
{
    auto bank = makeBank (4, 88200.0f);
    for (int i = 0; i < 4; ++i)
        parameterBankInitSlot (bank.get(), i, "p", 0, 0.0f, floatValue (0.0f), floatValue (1.0f));
    parameterBankAddRamp (bank.get(), 2, 0.1f);
    parameterBankAddRamp (bank.get(), 0, 0.1f);
    parameterBankAddRamp (bank.get(), 2, 0.5f);
    ASSERT_EQ (bank->rampCount, 2u);
    EXPECT_EQ (bank->rampList[0], 2);
    EXPECT_EQ (bank->rampList[1], 0);
    EXPECT_EQ (bank->slots[2].rampSeconds, 0.5f) << "the latest ramp time wins";
    parameterBankSetRampSeconds (bank.get(), 2, 0.25f);
    EXPECT_EQ (bank->slots[2].rampSeconds, 0.25f);
}

// Slot 0 ramps over 1000 samples at 1000 Hz, so after 10 steps its value is near 0.1 of 0..10. The
// new rate snaps each slot to its mapped target: 10, then 0.5² = 0.25, then truncated 0.5 * 5 = 2.
// Scratch is expected to hold each target too.
TEST (ParameterBank, RateChangeSnapsEverySlotAndEndsEveryRamp)
{
    auto bank = makeBank (3, 1000.0f);
    parameterBankInitSlot (bank.get(), 0, "a", 0, 0.0f, floatValue (0.0f), floatValue (10.0f));
    parameterBankInitSlot (bank.get(), 1, "b", 2, 1.0f, floatValue (0.0f), floatValue (1.0f));
    parameterBankInitSlot (bank.get(), 2, "c", 1, 0.0f, intValue (0), intValue (5));
    for (int i = 0; i < 2; ++i)
        parameterBankAddRamp (bank.get(), i, 1.0f);
    parameterBankSet (bank.get(), 0, 1.0f, true);
    parameterBankSet (bank.get(), 1, 0.5f, true);
    parameterBankSet (bank.get(), 2, 0.5f, false);
    for (int k = 0; k < 10; ++k)
        parameterBankStep (bank.get());
    ASSERT_EQ (bank->slots[0].ramping, 1);
    ASSERT_LT (bank->slots[0].value.f, 1.0f);

    parameterBankSetSampleRate (bank.get(), 2000.0f);
    EXPECT_EQ (bank->sampleRate, 2000.0f);
    EXPECT_EQ (bank->slots[0].value.f, 10.0f);
    EXPECT_EQ (bank->slots[1].value.f, 0.25f);
    EXPECT_EQ (bank->slots[2].value.i, 2);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (bank->slots[i].ramping, 0) << i;
        EXPECT_EQ (bank->slots[i].position, bank->slots[i].target) << i;
        EXPECT_EQ (bank->scratch[i], bank->slots[i].target) << i;
    }
    EXPECT_EQ (bank->rampCount, 2u) << "slots stay in the ramp list";
}

// Target 0.5 remaps to 100 + 0.5 * 100 = 150, while the value keeps the old 0 + 0.5 * 10 = 5.
TEST (ParameterBank, SetRangeRemapsTheTarget)
{
    auto bank = makeBank (1, 1000.0f);
    parameterBankInitSlot (bank.get(), 0, "a", 0, 0.5f, floatValue (0.0f), floatValue (10.0f));
    parameterBankSetRange (bank.get(), 0, floatValue (100.0f), floatValue (200.0f));
    EXPECT_EQ (bank->slots[0].targetValue.f, 150.0f);
    EXPECT_EQ (bank->slots[0].value.f, 5.0f) << "a float slot's value is left to the ramp";
}

// Marking 3 twice still lists it once. Taking the list returns the indices in marking order,
// resets the count and clears each slot's changed flag.
TEST (ParameterBank, ChangedListHoldsEachIndexOnceInMarkingOrder)
{
    auto bank = makeBank (4, 1000.0f);
    parameterBankMarkChanged (bank.get(), 3);
    parameterBankMarkChanged (bank.get(), 1);
    parameterBankMarkChanged (bank.get(), 3);
    uint32_t count = 99;
    const int32_t* list = parameterBankTakeChanged (bank.get(), count);
    ASSERT_EQ (count, 2u);
    EXPECT_EQ (list[0], 3);
    EXPECT_EQ (list[1], 1);
    EXPECT_EQ (bank->changedCount, 0u);
    EXPECT_EQ (bank->slots[3].changed, 0);
    EXPECT_EQ (bank->slots[1].changed, 0);

    // Taken indices can be marked again; clearing empties the list.
    parameterBankMarkChanged (bank.get(), 3);
    EXPECT_EQ (bank->changedCount, 1u);
    parameterBankClearChanged (bank.get());
    EXPECT_EQ (bank->changedCount, 0u);
    EXPECT_EQ (bank->slots[3].changed, 0);
    // Once the list has been cleared, take reports a count of 0.
    parameterBankTakeChanged (bank.get(), count);
    EXPECT_EQ (count, 0u);
}

// Any curve other than 1 counts as continuous here.
TEST (ParameterBank, OnlyTheIntegerCurveIsNotContinuous)
{
    auto bank = makeBank (3, 1000.0f);
    parameterBankInitSlot (bank.get(), 0, "a", 0, 0.0f, floatValue (0.0f), floatValue (1.0f));
    parameterBankInitSlot (bank.get(), 1, "b", 1, 0.0f, intValue (0), intValue (1));
    parameterBankInitSlot (bank.get(), 2, "c", 2, 0.0f, floatValue (0.0f), floatValue (1.0f));
    EXPECT_TRUE (parameterBankIsContinuous (bank.get(), 0));
    EXPECT_FALSE (parameterBankIsContinuous (bank.get(), 1));
    EXPECT_TRUE (parameterBankIsContinuous (bank.get(), 2));
}
