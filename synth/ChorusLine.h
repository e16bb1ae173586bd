#pragma once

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
    float process (float x);
};
