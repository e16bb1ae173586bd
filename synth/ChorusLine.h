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
    // Inputs in a row that were +0 (up to size); the buffer starts zero-filled.
    int zeroRun = defaultSize;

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

        // Once the last size inputs were all +0, every sample in the buffer
        // is, and so is the output wherever the LFO points (a blend of two
        // +0 samples by weights in 0..1): only the LFO needs to move on.
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        if (bits != 0)
            zeroRun = 0;
        else if (zeroRun < size)
            ++zeroRun;
        const bool silent = zeroRun >= size;

        const float s = silent ? 0.0f : std::sin ((float) lfoPhase);
        const float pos = s * (float) depth + (float) size + (float) readIndex;

        // The single-precision remainder by 2π; the advance is far below 2π.
        const float advanced = (float) (lfoFrequency / (double) sampleRate * twoPi + lfoPhase);
        lfoPhase = (double) (advanced >= 0.0f && advanced < twoPiFloat ? advanced
                             : advanced >= twoPiFloat && advanced < 2.0f * twoPiFloat ? advanced - twoPiFloat
                                                                                      : std::fmod (advanced, twoPiFloat));
        if (silent)
            return 0.0f;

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

    static constexpr double twoPi = 6.283185307179586;
    static constexpr float twoPiFloat = 6.2831855f;
};
