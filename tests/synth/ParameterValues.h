// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synth/ParameterBank.h"

// ParameterValue literals for the engine's tests.
inline ParameterValue floatValue (float f)
{
    ParameterValue v;
    v.f = f;
    return v;
}

inline ParameterValue intValue (int32_t i)
{
    ParameterValue v;
    v.i = i;
    return v;
}
