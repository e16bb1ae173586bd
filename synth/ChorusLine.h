#pragma once

#include "synth/VectorSine.h"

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

    // processRun's longest run.
    static constexpr int longestRun = 16;


    ChorusLine();
    ~ChorusLine();
    ChorusLine (const ChorusLine&) = delete;
    ChorusLine& operator= (const ChorusLine&) = delete;

    // depthSamples is kept within 0..size-1, so the read position stays in the buffer.
    void setDepth (int depthSamples);
    void setSampleRate (float rate);
    float process (float x)
    {
        const bool silent = write (x);
        const float s = silent ? 0.0f : std::sin ((float) lfoPhase);
        lfoPhase = advance (lfoPhase, lfoStep());
        return silent ? 0.0f : read (s);
    }

    // process on x[0..n) in turn, in place, n at most longestRun, where the
    // caller has worked out the LFO's phases: phases[k] for sample k, from
    // phases[0] = lfoPhase on by advance (phase, lfoStep()), and phases[n].
    // Their sines are taken all at once: at the start unless the line is in
    // a long silence, else at the run's first sound.
    void processRun (float* x, int n, const double* phases)
    {
        runPhases = phases;
        runCount = n;
        runSinesReady = false;
        if (zeroRun < size)
            takeRunSines();
        for (int k = 0; k < n; ++k)
        {
            if (write (x[k]))
            {
                x[k] = 0.0f;
                continue;
            }
            if (! runSinesReady)
                takeRunSines();
            x[k] = read (runSines[k]);
        }
        lfoPhase = phases[n];
    }

    // The LFO's advance per sample, in radians.
    double lfoStep() const { return lfoFrequency / (double) sampleRate * twoPi; }

    // The phase after phase: the sum in double converted to single precision,
    // then its single-precision remainder by 2π (the advance is far below 2π).
    static double advance (double phase, double step)
    {
        const float advanced = (float) (step + phase);
        return (double) (advanced >= 0.0f && advanced < twoPiFloat ? advanced
                         : advanced >= twoPiFloat && advanced < 2.0f * twoPiFloat ? advanced - twoPiFloat
                                                                                  : std::fmod (advanced, twoPiFloat));
    }

    static constexpr double twoPi = 6.283185307179586;
    static constexpr float twoPiFloat = 6.2831855f;

private:
    static uint32_t bitsOf (float x)
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    // The run in progress: its phases, and their sines once taken.
    const double* runPhases = nullptr;
    int runCount = 0;
    bool runSinesReady = false;
    float runSines[longestRun] = {};

    void takeRunSines()
    {
        for (int k = 0; k < runCount; ++k)
            runSines[k] = (float) runPhases[k];
        VectorSine::compute (runSines, runSines, runCount);
        runSinesReady = true;
    }

    // process's first half: both indices on, x into the buffer; returns
    // whether the output is silent. Once the last size inputs were all +0,
    // every sample in the buffer is, and so is the output wherever the LFO
    // points (a blend of two +0 samples by weights in 0..1): only the LFO
    // needs to move on.
    bool write (float x)
    {
        // (index + 1) mod size; setSampleRate may leave the read index at size.
        if (++readIndex >= size)
            readIndex -= size;
        if (++writeIndex >= size)
            writeIndex -= size;
        buffer[writeIndex] = x;

        if (bitsOf (x) != 0)
            zeroRun = 0;
        else if (zeroRun < size)
            ++zeroRun;
        return zeroRun >= size;
    }

    // process's second half where the output is not silent: the buffer read
    // at the LFO's sine s.
    float read (float s) const
    {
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
};
