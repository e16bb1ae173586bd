#pragma once

#include "JsonWriter.h"
#include "PluginLoader.h"
#include "UiScript.h"
#include "XInput.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <mutex>
#include <vector>

// A plug-in's editor in a real top-level window, used as a person uses it:
// the script's actions arrive as X input events, while an audio thread runs
// the plug-in's blocks in real time. Everything the plug-in reports to the
// host (parameter changes, begin and end of gestures) is recorded in order.
class EditorSession : private juce::AudioProcessorListener,
                      private juce::ComponentListener
{
public:
    // The input's connection is opened before the plug-in loads: it prepares
    // the display for the plug-in's windows.
    EditorSession (LoadedPlugin& plugin, XInput& input, int sampleRate, int blockSize);
    ~EditorSession() override;

    void open();
    void close();
    void resize (int width, int height);
    void run (const UiScript& script);
    void shot (const juce::File& file);

    // The editor's size, the final parameter values and what the host saw.
    void writeResult (JsonWriter& json);

private:
    struct Event
    {
        enum class Kind { value, begin, end } kind;
        int index;
        float value;
    };
    class HostWindow;
    class AudioThread;

    void perform (const UiAction& action);
    juce::Point<int> toScreen (int x, int y) const;
    void settle (int milliseconds);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    LoadedPlugin& plugin;
    XInput& input;
    std::unique_ptr<HostWindow> window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<AudioThread> audio;

    std::mutex eventsLock;
    std::vector<Event> events;
};
