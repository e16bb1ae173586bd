#pragma once

#include "synth/ResonantLowpass.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

// Two bilinear filters stepped side by side: the delay path's left and right
// filters of one kind. Each lane is BilinearLowpass::filter exactly (the same
// operations in the same order, in double precision), on the coefficients
// copied from that side's record; the history lives here.
struct BilinearPair
{
    alignas (16) double a0[2] = {}, a1[2] = {}, a2[2] = {}, b1[2] = {}, b2[2] = {};
    alignas (16) double x1[2] = {}, x2[2] = {}; // input history
    alignas (16) double y1[2] = {}, y2[2] = {}; // output history

    void takeCoefficients (const BilinearLowpass& left, const BilinearLowpass& right)
    {
        const BilinearLowpass* sides[2] = { &left, &right };
        keepsZero = true;
        for (int k = 0; k < 2; ++k)
        {
            a0[k] = sides[k]->a0;
            a1[k] = sides[k]->a1;
            a2[k] = sides[k]->a2;
            b1[k] = sides[k]->b1;
            b2[k] = sides[k]->b2;
            keepsZero = keepsZero && a0[k] >= 0.0 && a1[k] >= 0.0 && a2[k] >= 0.0 && std::isfinite (a0[k])
                        && std::isfinite (a1[k]) && std::isfinite (a2[k]) && std::isfinite (b1[k]) && std::isfinite (b2[k]);
        }
    }

    void clearHistory()
    {
        for (int k = 0; k < 2; ++k)
            x1[k] = x2[k] = y1[k] = y2[k] = 0.0;
    }

    // The low-pass step on both sides: y converted to single precision.
    void lowpass (float& left, float& right)
    {
#if defined(__SSE2__)
        if (atRest (left, right))
            return;
        const __m128 x = _mm_setr_ps (left, right, 0.0f, 0.0f);
        const __m128 y = _mm_cvtpd_ps (filter (x));
        left = _mm_cvtss_f32 (y);
        right = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1));
#else
        left = (float) filterLane (0, left);
        right = (float) filterLane (1, right);
#endif
    }

    // The delay high-pass step on both sides: y in single precision minus x.
    void highpass (float& left, float& right)
    {
#if defined(__SSE2__)
        if (atRest (left, right))
            return;
        const __m128 x = _mm_setr_ps (left, right, 0.0f, 0.0f);
        const __m128 y = _mm_sub_ps (_mm_cvtpd_ps (filter (x)), x);
        left = _mm_cvtss_f32 (y);
        right = _mm_cvtss_f32 (_mm_shuffle_ps (y, y, 1));
#else
        left = (float) filterLane (0, left) - left;
        right = (float) filterLane (1, right) - right;
#endif
    }

private:
    // The coefficients are such that inputs and history all +0 give y = +0
    // on both sides (a0, a1, a2 not negative, all finite: every product is
    // ±0, and a sum or difference that starts from +0 stays +0).
    bool keepsZero = false;

#if defined(__SSE2__)
    // Inputs and history all +0 with such coefficients: the step would give
    // +0 on both sides and leave the history as it is, so it is skipped.
    // (The inputs first: while sound passes, that is the one test made.)
    bool atRest (float left, float right) const
    {
        uint32_t inputs[2];
        std::memcpy (&inputs[0], &left, sizeof (float));
        std::memcpy (&inputs[1], &right, sizeof (float));
        if ((inputs[0] | inputs[1]) != 0 || ! keepsZero)
            return false;
        const __m128i history = _mm_or_si128 (_mm_or_si128 (_mm_castpd_si128 (_mm_load_pd (x1)), _mm_castpd_si128 (_mm_load_pd (x2))),
                                              _mm_or_si128 (_mm_castpd_si128 (_mm_load_pd (y1)), _mm_castpd_si128 (_mm_load_pd (y2))));
        return _mm_movemask_epi8 (_mm_cmpeq_epi32 (history, _mm_setzero_si128())) == 0xFFFF;
    }

    __m128d filter (__m128 xSingle)
    {
        const __m128d x = _mm_cvtps_pd (xSingle);
        const __m128d oldX1 = _mm_load_pd (x1), oldY1 = _mm_load_pd (y1);
        // a0·x + a1·x1 + a2·x2 - b1·y1 - b2·y2, left to right.
        __m128d y = _mm_mul_pd (_mm_load_pd (a0), x);
        y = _mm_add_pd (y, _mm_mul_pd (_mm_load_pd (a1), oldX1));
        y = _mm_add_pd (y, _mm_mul_pd (_mm_load_pd (a2), _mm_load_pd (x2)));
        y = _mm_sub_pd (y, _mm_mul_pd (_mm_load_pd (b1), oldY1));
        y = _mm_sub_pd (y, _mm_mul_pd (_mm_load_pd (b2), _mm_load_pd (y2)));
        _mm_store_pd (x2, oldX1);
        _mm_store_pd (x1, x);
        _mm_store_pd (y2, oldY1);
        _mm_store_pd (y1, _mm_cvtps_pd (_mm_cvtpd_ps (y)));
        return y;
    }
#else
    double filterLane (int k, float x)
    {
        const double y = a0[k] * x + a1[k] * x1[k] + a2[k] * x2[k] - b1[k] * y1[k] - b2[k] * y2[k];
        x2[k] = x1[k];
        x1[k] = x;
        y2[k] = y1[k];
        y1[k] = (float) y;
        return y;
    }
#endif
};
