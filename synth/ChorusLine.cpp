#include "synth/ChorusLine.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr float twoPiFloat = 6.2831855f;
} // namespace

ChorusLine::ChorusLine()
    : buffer (new float[defaultSize]())
{
}

ChorusLine::~ChorusLine()
{
    delete[] buffer;
}

void ChorusLine::setDepth (int depthSamples)
{
    if (depthSamples < 0)
        depthSamples = 0;
    else if (depthSamples > size - 1)
        depthSamples = size - 1;
    depth = depthSamples;
    readIndex = (writeIndex + size - depthSamples) % size;
}

void ChorusLine::setSampleRate (float rate)
{
    writeIndex = 0;
    sampleRate = rate;
    const float samples = rate * depthSeconds * 0.5f;
    depth = (samples >= 0.0f && samples < (float) size) ? (int) samples : 0;
    readIndex = size - depth;
}

float ChorusLine::process (float x)
{
    readIndex = (readIndex + 1) % size;
    writeIndex = (writeIndex + 1) % size;
    buffer[writeIndex] = x;

    const float s = std::sin ((float) lfoPhase);
    const float pos = s * (float) depth + (float) size + (float) readIndex;

    const float advanced = (float) (lfoFrequency / (double) sampleRate * twoPi + lfoPhase);
    lfoPhase = (double) std::fmod (advanced, twoPiFloat);

    const double frac = (double) pos - std::floor ((double) pos);
    const int i = ((int) pos) % size;
    return (float) ((1.0 - frac) * buffer[i] + frac * buffer[(i + 1) % size]);
}
