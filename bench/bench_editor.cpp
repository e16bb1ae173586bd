// The editor's costs on the message thread: opening it (construction, the
// archive, the first layout with its background render, the first paint),
// the idle 16 ms tick with the product's 31 controls (refresh walk, meters,
// tempo knob), the meters' repaint that every tick asks for, and one
// background render at the wide size.
//   ./bench_editor --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "processor/TovimbraAudioProcessor.h"
#include "ui/editor/TovimbraAudioProcessorEditor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <memory>

namespace
{
// The build tree's product folder: the generated archive and factory banks.
struct Fixture
{
    Fixture()
    {
        setenv ("TOVIMBRA_APPDATA_ROOT", TOVIMBRA_BUILD_APPDATA_ROOT_PATH, 1);
        // Display-free: everything measured here paints into images.
        setenv ("DISPLAY", ":none", 1);
        processor = std::make_unique<TovimbraAudioProcessor>();
    }
    juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<TovimbraAudioProcessor> processor;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_EditorOpen (benchmark::State& state)
{
    auto& processor = *fixture().processor;
    for (auto _ : state)
    {
        TovimbraAudioProcessorEditor editor (processor);
        auto image = editor.createComponentSnapshot (editor.getLocalBounds());
        benchmark::DoNotOptimize (image);
    }
}
BENCHMARK (BM_EditorOpen)->Unit (benchmark::kMillisecond);

void BM_EditorIdleTick (benchmark::State& state)
{
    TovimbraAudioProcessorEditor editor (*fixture().processor);
    editor.stopTimer();
    // Idle: nothing moves, the meters are dark and stay dark, so nothing is
    // repainted; at one tick every 16 ms the share of a core is 62.5 x this.
    for (auto _ : state)
        editor.timerCallback();
}
BENCHMARK (BM_EditorIdleTick)->Unit (benchmark::kMicrosecond);

void BM_MetersRepaint (benchmark::State& state)
{
    TovimbraAudioProcessorEditor editor (*fixture().processor);
    editor.stopTimer();
    auto& meters = editor.getMeters();
    juce::Image target (juce::Image::ARGB, meters.getWidth(), meters.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (target);
        meters.paintEntireComponent (g, false);
    }
}
BENCHMARK (BM_MetersRepaint)->Unit (benchmark::kMicrosecond);

void BM_BackgroundRenderWide (benchmark::State& state)
{
    TovimbraAudioProcessorEditor editor (*fixture().processor);
    editor.stopTimer();
    for (auto _ : state)
        editor.resized();   // the wide layout and its background render
}
BENCHMARK (BM_BackgroundRenderWide)->Unit (benchmark::kMillisecond);
}

BENCHMARK_MAIN();
