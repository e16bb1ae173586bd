/*
 * Allocates the chorus buffer zero-filled and places the read index depth samples behind the write
 * index whenever the depth or the rate changes.
 */
#include "synth/ChorusLine.h"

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
    // (writeIndex + size - depth) mod size, with writeIndex and depth below size.
    readIndex = writeIndex + size - depthSamples;
    if (readIndex >= size)
        readIndex -= size;
}

void ChorusLine::setSampleRate (float rate)
{
    writeIndex = 0;
    sampleRate = rate;
    // At 44100 Hz, 44100 · 0.001 · 0.5 = 22.05, so depth is 22 and readIndex is 199978. At depth 0
    // readIndex is size, which write wraps to 0.
    const float samples = rate * depthSeconds * 0.5f;
    depth = (samples >= 0.0f && samples < (float) size) ? (int) samples : 0;
    readIndex = size - depth;
}
