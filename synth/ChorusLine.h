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

    // The LFO's next phases and their sines, worked out lfoAhead samples at
    // a time (VectorSine takes them together): aheadPhase[aheadIndex] is the
    // phase the next sample starts from, aheadSine[aheadIndex] its sine. They
    // hold only while the phase, frequency and rate they were worked out
    // from stay as they were; a change from outside starts them afresh.
    static constexpr int lfoAhead = 16;
    double aheadPhase[lfoAhead + 1] = {};
    float aheadSine[lfoAhead] = {};
    int aheadIndex = lfoAhead;  // lfoAhead: none left
    double aheadFrequency = 0.0;
    float aheadRate = 0.0f;

    ChorusLine();
    ~ChorusLine();
    ChorusLine (const ChorusLine&) = delete;
    ChorusLine& operator= (const ChorusLine&) = delete;

    // depthSamples is kept within 0..size-1, so the read position stays in the buffer.
    void setDepth (int depthSamples);
    void setSampleRate (float rate);
    float process (float x)
    {
        if (write (x))
        {
            lfoPhase = advance (lfoPhase, lfoStep());
            return 0.0f;
        }
        if (! aheadHolds (1))
            workOutAhead();
        const float s = aheadSine[aheadIndex];
        lfoPhase = aheadPhase[++aheadIndex];
        return read (s);
    }

    // process on x[0..n) in turn, in place, n at most lfoAhead; the LFO's
    // sines worked out for all of them at once.
    void processRun (float* x, int n)
    {
        // A run silent throughout needs no sine at all.
        bool quiet = zeroRun >= size;
        for (int k = 0; k < n && quiet; ++k)
            quiet = bitsOf (x[k]) == 0;
        if (quiet)
        {
            const double step = lfoStep();
            for (int k = 0; k < n; ++k)
            {
                write (x[k]);
                lfoPhase = advance (lfoPhase, step);
                x[k] = 0.0f;
            }
            return;
        }
        if (! aheadHolds (n))
            workOutAhead();
        for (int k = 0; k < n; ++k)
        {
            const bool silent = write (x[k]);
            const float s = aheadSine[aheadIndex];
            lfoPhase = aheadPhase[++aheadIndex];
            x[k] = silent ? 0.0f : read (s);
        }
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

    // Whether the sines worked out ahead serve the next n samples: enough of
    // them left, worked out from the phase, frequency and rate as they are.
    bool aheadHolds (int n) const
    {
        return aheadIndex + n <= lfoAhead && aheadPhase[aheadIndex] == lfoPhase && aheadFrequency == lfoFrequency
               && aheadRate == sampleRate;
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

    // The next lfoAhead phases from lfoPhase on, and their sines.
    void workOutAhead();
};
