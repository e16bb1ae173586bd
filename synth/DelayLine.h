#pragma once

#include <cstdint>

// Feedback delay whose length is counted in engine samples. After every length
// change it is silent for the new length while it refills (the first 500
// samples faded in), then its output gain rises back to 1 over 500 samples.
struct DelayLine
{
    static constexpr int capacity = 600000; // samples

    float* buffer;              // owned, capacity samples, zero-filled
    int length = 1;             // samples, 1..capacity
    int refillRemaining = 0;    // samples left in the refill after a length change
    float outputGain = 1.0f;
    float feedback = 0.0f;
    uint64_t index = 1;         // write position

    DelayLine();
    ~DelayLine();
    DelayLine (const DelayLine&) = delete;
    DelayLine& operator= (const DelayLine&) = delete;

    // newLength in samples; kept within 1..capacity, so that no length reads
    // or writes outside the buffer. The same length does not restart the refill.
    void setLength (int newLength)
    {
        if (newLength != length) // the same length changes nothing
            changeLength (newLength);
    }
    float process (float x)
    {
        const uint64_t size = (uint64_t) length;
        // (index + 1) mod length, without a division while index stays below length.
        if (++index >= size)
            index %= size;

        if (refillRemaining > 0)
        {
            --refillRemaining;
            if (refillRemaining == 0)
                outputGain = 0.0f;
            const float fade = refillRemaining > length - fadeSamples
                                   ? (float) (length - refillRemaining) / (float) fadeSamples
                                   : 1.0f;
            buffer[index] = fade * x;
            return 0.0f;
        }

        if (outputGain < 1.0f)
            outputGain = outputGain + outputGainStep;
        buffer[index] = feedback * buffer[index] + x;
        const uint64_t tap = index + 1 == size ? 0 : index + 1;
        return buffer[tap] * outputGain;
    }

    static constexpr int fadeSamples = 500;
    static constexpr float outputGainStep = 0.002f; // per sample: 0 to 1 over 500 samples

private:
    // setLength's work when the length asked differs (kept out of the per-sample path).
    void changeLength (int newLength);
};
