#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Modulated delay for the chorus: the read position swings depth samples
// about a centre depth samples behind the write position, at 1.2 Hz. Returns
// the delayed signal alone; at depth 0 the output equals the input.
struct ChorusLine
{
    static constexpr int defaultSize = 200000; // samples

    float* buffer;                // owned, size samples, zero-filled
    int size = defaultSize;
    float depthSeconds = 0.001f;  // used only when the rate changes
    int depth = 0;                // samples: centre delay and swing
    int writeIndex = 0;
    int readIndex = 0;
    float sampleRate = 44100.0f;  // Hz
    double lfoFrequency = (double) 1.2f; // Hz
    double lfoPhase = 0.0;        // radians, [0, 2π)

    ChorusLine();
    ~ChorusLine();
    ChorusLine (const ChorusLine&) = delete;
    ChorusLine& operator= (const ChorusLine&) = delete;

    // depthSamples is kept within 0..size-1, so the read position stays in the buffer.
    void setDepth (int depthSamples);
    void setSampleRate (float rate);
    float process (float x)
    {
        // (index + 1) mod size; setSampleRate may leave the read index at size.
        if (++readIndex >= size)
            readIndex -= size;
        if (++writeIndex >= size)
            writeIndex -= size;
        buffer[writeIndex] = x;

        // The LFO's phases do not depend on the input: their sines come from
        // a short table worked out ahead, used only while the phase, the
        // frequency and the rate are exactly those it was made for.
        const float s = lfoSine();
        const float pos = s * (float) depth + (float) size + (float) readIndex;

        // pos is at least size - depth > 0 here; there the truncation is the
        // floor. Anything else takes the general form.
        int i;
        double frac;
        if (pos >= 0.0f && pos < 2147483648.0f)
        {
            i = (int) pos;
            frac = (double) pos - (double) i;
        }
        else
        {
            frac = (double) pos - std::floor ((double) pos);
            i = (int) pos;
        }
        while (i >= size)
            i -= size;
        const int following = i + 1 == size ? 0 : i + 1;
        return (float) ((1.0 - frac) * buffer[i] + frac * buffer[following]);
    }

    // The LFO phase after one step of increment (frequency / rate · 2π): the
    // sum rounded to single precision, then its single-precision remainder by
    // 2π (the increment is far below 2π).
    static double advancePhase (double phase, double increment)
    {
        const float advanced = (float) (increment + phase);
        return (double) (advanced >= 0.0f && advanced < twoPiFloat ? advanced
                         : advanced >= twoPiFloat && advanced < 2.0f * twoPiFloat ? advanced - twoPiFloat
                                                                                  : std::fmod (advanced, twoPiFloat));
    }

    static constexpr double twoPi = 6.283185307179586;
    static constexpr float twoPiFloat = 6.2831855f;
    static constexpr int sinesAhead = 16;

private:
    // sin of the single-precision LFO phase, then the phase advanced.
    float lfoSine()
    {
        const int k = aheadNext;
        if (k < sinesAhead && sameBits (lfoPhase, aheadPhases[k]) && sameBits (lfoFrequency, aheadFrequency)
            && sameBits (sampleRate, aheadRate))
        {
            aheadNext = k + 1;
            lfoPhase = aheadPhases[k + 1];
            return aheadSines[k];
        }
        fillAhead();
        aheadNext = 1;
        lfoPhase = aheadPhases[1];
        return aheadSines[0];
    }

    // The next sinesAhead phases from lfoPhase on, their sines, and the phase after them.
    void fillAhead();

    template <typename T>
    static bool sameBits (T a, T b)
    {
        return std::memcmp (&a, &b, sizeof (T)) == 0;
    }

    double aheadPhases[sinesAhead + 1] = {};
    float aheadSines[sinesAhead] = {};
    double aheadFrequency = 0.0;
    float aheadRate = 0.0f;
    int aheadNext = sinesAhead; // none left
};
