/*
 * Reports a 4/4 transport playing at the fixed tempo from the sample position. Example: at 48000
 * Hz and 120 bpm, position 96000 is 2 s, or 4 quarters, so bar 1 begins at quarter 4.
 */
#include "HostPlayHead.h"

#include <cmath>

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    const double seconds = (double) position / sampleRate;
    const double quarters = seconds * bpm / 60.0;
    constexpr int quartersPerBar = 4;

    PositionInfo info;
    info.setBpm (bpm);
    info.setTimeSignature (TimeSignature { 4, 4 });
    info.setTimeInSamples (position);
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (quarters);
    info.setPpqPositionOfLastBarStart (std::floor (quarters / quartersPerBar) * quartersPerBar);
    info.setBarCount ((juce::int64) std::floor (quarters / quartersPerBar));
    info.setIsPlaying (true);
    return info;
}
