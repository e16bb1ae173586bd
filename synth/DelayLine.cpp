#include "synth/DelayLine.h"

namespace
{
constexpr int fadeSamples = 500;
constexpr float outputGainStep = 0.002f; // per sample: 0 to 1 over 500 samples
} // namespace

DelayLine::DelayLine()
    : buffer (new float[capacity]())
{
}

DelayLine::~DelayLine()
{
    delete[] buffer;
}

void DelayLine::setLength (int newLength)
{
    if (newLength < 1)
        newLength = 1;
    else if (newLength > capacity)
        newLength = capacity;

    if (newLength != length)
    {
        length = newLength;
        refillRemaining = newLength;
    }
}

float DelayLine::process (float x)
{
    const uint64_t size = (uint64_t) length;
    index = (index + 1) % size;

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
    return buffer[(index + 1) % size] * outputGain;
}
