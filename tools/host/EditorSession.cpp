/*
 * Shows a plug-in's editor in a bare top-level window at a fixed screen spot. It drives the editor
 * with synthetic pointer and key input from a script, saves screen grabs, and records the
 * parameter events the plug-in reports. The constructor starts a thread that feeds silent blocks
 * to the plug-in. open creates the editor and window, run checks and performs the script's
 * actions, and writeResult reports size, automatable parameters and events. The message queue is
 * pumped by hand between steps, and the events list, filled by listener callbacks, is read by
 * writeResult under one mutex.
 */
#include "EditorSession.h"

#include "HostError.h"

#include <thread>

namespace juce
{
// Declared here so messages can be dispatched one at a time from this code.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
// Where the host window sits on the screen.
constexpr int windowX = 20, windowY = 20;

void pumpFor (int milliseconds)
{
    // The loop runs at least once, so settle (0) still drains the queue a single time.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    do
    {
        // Keeps dispatching while calls report a message handled, then sleeps 1 ms and checks the
        // deadline again.
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    } while (juce::Time::getMillisecondCounter() < end);
}
} // namespace

// The host's top-level window: the editor fills it.
class EditorSession::HostWindow : public juce::Component
{
public:
    HostWindow()
    {
        setOpaque (true);
        setTopLeftPosition (windowX, windowY);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

// Renders silent blocks at the pace of real time, as a host's audio device does.
class EditorSession::AudioThread : public juce::Thread
{
public:
    AudioThread (juce::AudioPluginInstance& p, int rate, int block)
        : juce::Thread ("audio"), instance (p), sampleRate (rate), blockSize (block),
          buffer (juce::jmax (2, p.getTotalNumOutputChannels()), block)
    {
        instance.setNonRealtime (false);
        instance.prepareToPlay ((double) sampleRate, blockSize);
    }

    ~AudioThread() override
    {
        stopThread (2000);
        instance.releaseResources();
    }

    void run() override
    {
        // Each block is paced by its length in time: 512 samples at 48000 Hz is about 10.67 ms.
        // The schedule advances by that much each pass, and waits under 1 ms round up to 1. When a
        // block runs late, the schedule restarts from now instead of rushing to catch up.
        const double blockMilliseconds = 1000.0 * blockSize / sampleRate;
        double next = juce::Time::getMillisecondCounterHiRes();
        juce::MidiBuffer midi;
        while (! threadShouldExit())
        {
            // The buffer and MIDI are cleared each pass, so every block the plug-in gets is silent
            // and carries no events.
            buffer.clear();
            midi.clear();
            instance.processBlock (buffer, midi);
            next += blockMilliseconds;
            const double remaining = next - juce::Time::getMillisecondCounterHiRes();
            if (remaining > 0)
                wait (remaining > 1 ? (int) remaining : 1);
            else
                next = juce::Time::getMillisecondCounterHiRes();
        }
    }

private:
    juce::AudioPluginInstance& instance;
    int sampleRate, blockSize;
    juce::AudioBuffer<float> buffer;
};

EditorSession::EditorSession (LoadedPlugin& p, XInput& x, int sampleRate, int blockSize)
    : plugin (p), input (x)
{
    // The check throws before any listener is added or thread started.
    if (! plugin.instance->hasEditor())
        throw HostError ("the plug-in has no editor");
    plugin.instance->addListener (this);
    audio = std::make_unique<AudioThread> (*plugin.instance, sampleRate, blockSize);
    audio->startThread (juce::Thread::Priority::high);
}

EditorSession::~EditorSession()
{
    // The editor is torn down while the audio thread still runs. Then the thread is stopped and
    // the plug-in's resources released, and the listener is removed last.
    close();
    audio.reset();
    plugin.instance->removeListener (this);
}

void EditorSession::open()
{
    // A second open while an editor exists does nothing.
    if (editor != nullptr)
        return;
    editor.reset (plugin.instance->createEditor());
    if (editor == nullptr)
        throw HostError ("the plug-in did not create its editor");

    window = std::make_unique<HostWindow>();
    // The window is at least 1 x 1, even for a zero-size editor.
    window->setSize (juce::jmax (1, editor->getWidth()), juce::jmax (1, editor->getHeight()));
    window->addAndMakeVisible (*editor);
    editor->setTopLeftPosition (0, 0);
    // The listener makes componentMovedOrResized keep the window matching later editor sizes.
    editor->addComponentListener (this);
    window->addToDesktop (0);
    window->setVisible (true);
    settle (300);
}

void EditorSession::close()
{
    if (editor == nullptr)
        return;
    // Park the pointer away from the window, as a person's hand leaves it.
    input.moveTo (1590, 1190);
    settle (20);
    // The listener is removed and the editor taken out of the window before anything is destroyed,
    // and the editor goes before the window that held it.
    editor->removeComponentListener (this);
    window->removeChildComponent (editor.get());
    editor.reset();
    window.reset();
    settle (50);
}

void EditorSession::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (wasResized && window != nullptr && &component == editor.get())
        window->setSize (juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()));
}

void EditorSession::resize (int width, int height)
{
    if (editor == nullptr)
        return;
    // The window follows through componentMovedOrResized once the editor takes the new size.
    editor->setSize (width, height);
    settle (200);
}

void EditorSession::settle (int milliseconds)
{
    pumpFor (milliseconds);
}

juce::Point<int> EditorSession::toScreen (int x, int y) const
{
    return { windowX + x, windowY + y };
}

void EditorSession::run (const UiScript& script)
{
    const int numParameters = plugin.instance->getParameters().size();
    // Every param index is checked before any action runs, so an index at or past the parameter
    // count fails the script without touching the editor.
    for (const auto& action : script.actions)
        if (action.kind == UiAction::Kind::param && action.count >= numParameters)
            throw HostError ("script line " + std::to_string (action.line) + ": parameter index "
                             + std::to_string (action.count) + " is out of range (the plug-in has "
                             + std::to_string (numParameters) + " parameters)");

    for (const auto& action : script.actions)
        perform (action);
    settle (100);
}

void EditorSession::perform (const UiAction& a)
{
    using Kind = UiAction::Kind;
    const auto at = toScreen (a.x, a.y);
    switch (a.kind)
    {
        case Kind::move:
            input.moveTo (at.x, at.y);
            settle (30);
            break;

        case Kind::click:
            input.moveTo (at.x, at.y);
            settle (30);
            input.button (1, true);
            settle (30);
            input.button (1, false);
            settle (60);
            break;

        case Kind::doubleClick:
            input.moveTo (at.x, at.y);
            settle (30);
            for (int i = 0; i < 2; ++i)
            {
                input.button (1, true);
                settle (20);
                input.button (1, false);
                settle (20);
            }
            settle (60);
            break;

        case Kind::drag:
        {
            const auto to = toScreen (a.x2, a.y2);
            input.moveTo (at.x, at.y);
            settle (30);
            input.button (1, true);
            settle (30);
            for (int i = 1; i <= a.count; ++i)
            {
                // The drag moves in equal steps using integer division: from x 100 to 200 with
                // count 4 it visits 125, 150, 175 and 200. With count 0, the press and release
                // happen at the start point.
                input.moveTo (at.x + (to.x - at.x) * i / a.count, at.y + (to.y - at.y) * i / a.count);
                settle (15);
            }
            input.button (1, false);
            settle (60);
            break;
        }

        case Kind::wheel:
            input.moveTo (at.x, at.y);
            settle (30);
            for (int i = 0; i < std::abs (a.count); ++i)
            {
                // Each notch is one press and release of button 4 for a positive count, or button
                // 5 for a negative one.
                const int button = a.count > 0 ? 4 : 5;
                input.button (button, true);
                input.button (button, false);
                settle (15);
            }
            settle (60);
            break;

        case Kind::key:
            if (! input.key (a.text.toStdString()))
                throw HostError ("script line " + std::to_string (a.line) + ": unknown key \""
                                 + a.text.toStdString() + "\"");
            settle (60);
            break;

        case Kind::type:
            if (! input.type (a.text))
                throw HostError ("script line " + std::to_string (a.line) + ": cannot type \""
                                 + a.text.toStdString() + "\"");
            settle (60);
            break;

        case Kind::hold:
            // Any text other than "alt" passes false.
            input.holdAlt (a.text == "alt");
            settle (30);
            break;

        case Kind::wait:
            settle (a.count);
            break;

        case Kind::param:
            // Host automation: the host changes the value; the plug-in's editor follows.
            plugin.instance->getParameters()[a.count]->setValue (a.value);
            settle (100);
            break;

        case Kind::resize:
            resize (a.count, a.height);
            break;

        case Kind::reopen:
            close();
            open();
            break;

        case Kind::shot:
            shot (juce::File (a.text));
            break;
    }
}

void EditorSession::shot (const juce::File& file)
{
    if (editor == nullptr)
        throw HostError ("no editor is open for the shot");
    settle (300);   // the plug-in's last paint, which may run on its own thread
    // The grab covers the window's fixed screen position, sized to the editor.
    const auto image = input.grab ({ windowX, windowY, editor->getWidth(), editor->getHeight() });
    // The PNG goes to a ".part" sibling first and is moved onto the target name only after it was
    // fully written. A failure at either step throws.
    const auto temporary = file.getSiblingFile (file.getFileName() + ".part");
    {
        juce::FileOutputStream out (temporary);
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
            throw HostError ("cannot write the shot: " + file.getFullPathName().toStdString());
    }
    if (! temporary.moveFileTo (file))
        throw HostError ("cannot write the shot: " + file.getFullPathName().toStdString());
}

void EditorSession::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    // Callbacks may arrive on whichever thread changed the parameter, so the list is guarded by
    // the lock that writeResult also takes.
    std::lock_guard<std::mutex> lock (eventsLock);
    events.push_back ({ Event::Kind::value, index, value });
}

void EditorSession::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    std::lock_guard<std::mutex> lock (eventsLock);
    events.push_back ({ Event::Kind::begin, index, 0.0f });
}

void EditorSession::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    std::lock_guard<std::mutex> lock (eventsLock);
    events.push_back ({ Event::Kind::end, index, 0.0f });
}

void EditorSession::writeResult (JsonWriter& json)
{
    json.member ("width", editor != nullptr ? editor->getWidth() : 0)
        .member ("height", editor != nullptr ? editor->getHeight() : 0);

    // The parameters a host automates, in either format as each parameter
    // itself says (a VST3's hidden MIDI controller parameters are not).
    json.key ("parameters").beginArray();
    const auto& parameters = plugin.instance->getParameters();
    // Indices are positions in the full parameter list, so they match what param actions use, even
    // though non-automatable parameters are left out.
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i]->isAutomatable())
            json.beginObject()
                .member ("index", i)
                .member ("name", parameters[i]->getName (1024))
                .member ("value", parameters[i]->getValue())
                .endObject();
    json.endArray();

    // The lock is held while the events are written, so no callback can append mid-write.
    std::lock_guard<std::mutex> lock (eventsLock);
    json.key ("events").beginArray();
    for (const auto& e : events)
    {
        json.beginObject();
        if (e.kind == Event::Kind::value)
            json.member ("event", "value").member ("index", e.index).member ("value", e.value);
        else
            json.member ("event", e.kind == Event::Kind::begin ? "begin" : "end").member ("index", e.index);
        json.endObject();
    }
    json.endArray();
}
