#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

// The parsed and range-checked command line of tovimbra-host. Parsing throws
// HostError with a one-line message for anything it cannot accept.
struct HostCommandLine
{
    enum class Command { help, info, render, ui };

    Command command = Command::help;
    juce::File plugin;

    // render only
    juce::File midiFile;
    juce::File outFile;
    int sampleRate = 48000;                           // Hz
    int blockSize = 512;                              // samples per processBlock call
    std::optional<double> bpm;                        // play-head tempo; no play head when absent
    double tailSeconds = 2.0;                         // rendered after the last MIDI event
    std::vector<std::pair<int, float>> parameters;    // host index, normalised value
    std::optional<juce::File> stateIn;
    std::optional<juce::File> stateOut;

    // ui only
    std::optional<int> editorWidth, editorHeight;     // pixels; the editor's own size when absent
    std::optional<juce::File> script;
    std::optional<juce::File> shot;
    static constexpr int maximumEditorSide = 8192;

    static constexpr int minimumRate = 8000, maximumRate = 384000;
    static constexpr int minimumBlock = 1, maximumBlock = 8192;
    static constexpr double maximumTailSeconds = 600.0;
    static constexpr double minimumBpm = 1.0, maximumBpm = 999.0;

    // args excludes the program name.
    static HostCommandLine parse (const juce::StringArray& args);

    static juce::String usage();
};
