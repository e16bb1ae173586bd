#pragma once

// The sine of VectorSine, written once over a lane-width type V (see
// VoiceGroupSteps.h) and included only by the files built for one
// instruction set each; everything here has internal linkage.

#include "synth/VectorSineKernel.h"

#include <cstdint>

namespace
{
// The reduction and polynomial of the library's sinf: the argument, widened
// to double, is reduced by multiples of π/2 with one fused multiply-add; a
// quadrant's sine or cosine polynomial in double follows, then one rounding
// to single precision. The constants are those of that implementation.
namespace SineConstants
{
constexpr double halfPiInverseScaled = 0x1.45f306dc9c883p+23; // 2/π · 2^24
constexpr double halfPi = 0x1.921fb54442d18p0;
constexpr double c0 = 0x1p0, c1 = -0x1.ffffffd0c621cp-2, c2 = 0x1.55553e1068f19p-5,
                 c3 = -0x1.6c087e89a359dp-10, c4 = 0x1.99343027bf8c3p-16;
constexpr double s1 = -0x1.555545995a603p-3, s2 = 0x1.1107605230bc4p-7, s3 = -0x1.994eb3774cf24p-13;

// Exponent bits and the top of the mantissa, as the library classifies its input.
constexpr int32_t tinyTop = 0x397;   // below 2^-12 the sine is the argument itself
constexpr int32_t rangeTop = 0x42f;  // 120 and beyond (and non-numbers): the library's other paths
} // namespace SineConstants

template <class V>
inline typename V::F sineOf (typename V::F y)
{
    using namespace SineConstants;
    using D = typename V::D;
    using I = typename V::I;
    const I top = V::bitAnd (V::template shiftRightLogical<20> (V::asInts (y)), V::set (0x7ff));
    const D x = V::toDouble (y);

    const I n = V::template shiftRightArithmetic<24> (V::add (V::truncateToInt (V::mul (x, V::set (halfPiInverseScaled))), V::set (0x800000)));
    const D r = V::mulSubtract (V::toDouble (n), V::set (halfPi), x);
    const D r2 = V::mul (r, r);

    // Quadrants 1 and 2 negate the sine polynomial's argument; quadrants
    // 2 and 3 negate the cosine polynomial (exact sign flips).
    const I one = V::set (1), two = V::set (2);
    const auto flipSine = V::equal (V::bitAnd (V::add (n, one), two), two);
    const auto flipCosine = V::equal (V::bitAnd (n, two), two);
    const auto odd = V::equal (V::bitAnd (n, one), one);

    const D xs = V::negateWhere (flipSine, r);
    const D sinePoly = V::mulAdd (r2, V::set (s3), V::set (s2));
    const D x3 = V::mul (r2, xs);
    const D x7 = V::mul (r2, x3);
    const D sineLow = V::mulAdd (x3, V::set (s1), xs);
    const D sine = V::mulAdd (sinePoly, x7, sineLow);

    const D x4 = V::mul (r2, r2);
    const D cosineLow = V::mulAdd (r2, V::set (c1), V::set (c0));
    const D cosineHigh = V::mulAdd (r2, V::set (c4), V::set (c3));
    const D x6 = V::mul (r2, x4);
    const D cosineMid = V::mulAdd (x4, V::set (c2), cosineLow);
    const D cosine = V::negateWhere (flipCosine, V::mulAdd (cosineHigh, x6, cosineMid));

    const typename V::F single = V::blend (V::less (top, V::set (tinyTop + 1)), V::toFloat (V::blend (odd, sine, cosine)), y);

    // Large arguments and non-numbers take the library's own paths.
    const unsigned large = V::bits (V::greater (top, V::set (rangeTop - 1)));
    if (__builtin_expect (large != 0, 0))
    {
        alignas (32) float arguments[V::width], results[V::width];
        V::store (arguments, y);
        V::store (results, single);
        VectorSineKernel::libraryLanes (arguments, results, large, V::width);
        return V::load (results);
    }
    return single;
}

// out[i] = sinf (in[i]): V::width at a time, the few left over by the library.
template <class V>
inline void sinesOf (const float* in, float* out, int count)
{
    int i = 0;
    for (; i + V::width <= count; i += V::width)
        V::storeUnaligned (out + i, sineOf<V> (V::loadUnaligned (in + i)));
    if (i < count)
        VectorSineKernel::libraryLanes (in + i, out + i, (1u << (count - i)) - 1u, count - i);
}
} // namespace
