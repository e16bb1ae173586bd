/*
 * Records up to four parameter indices that one press has open, reports each begin once, and ends
 * them all together through the delegate captured at the first begin.
 */
#include "MKGestureSet.h"

MKGestureSet::MKGestureSet (MKParameterComponent& c) : control (c) {}

MKGestureSet::~MKGestureSet()
{
    endAll();
}

void MKGestureSet::begin (int index)
{
    if (isOpen (index) || count == maxIndices)
        return;

    if (count == 0)
        delegate = control.getDelegate();
    indices[(size_t) count++] = index;
    if (delegate != nullptr)
        delegate->gestureStarted (&control, index);
}

bool MKGestureSet::isOpen (int index) const noexcept
{
    for (int i = 0; i < count; ++i)
        if (indices[(size_t) i] == index)
            return true;
    return false;
}

void MKGestureSet::endAll()
{
    // Copied to locals and cleared before any call, since a delegate may destroy this set.
    const auto open = indices;
    const int n = count;
    auto* const endTo = delegate;
    auto* const source = &control;
    count = 0;
    delegate = nullptr;

    if (endTo != nullptr)
        for (int i = 0; i < n; ++i)
            endTo->gestureEnded (source, open[(size_t) i]);
}
