// tovimbra-host: loads a VST3 bundle or a VST 2 library, prints what a host
// sees of it, or renders a MIDI file through it into a WAV file.

#include "EditorSession.h"
#include "HostCommandLine.h"
#include "HostError.h"
#include "JsonOutput.h"
#include "JsonWriter.h"
#include "OfflineRenderer.h"
#include "PluginLoader.h"
#include "PluginState.h"
#include "Vst2Effect.h"
#include "Vst3Factory.h"
#include "Vst3ProgramLists.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
// The largest state file readStateFile accepts: 16 MiB, 16777216 bytes.
constexpr juce::int64 maximumStateBytes = 16 * 1024 * 1024;

// JUCE's VST 2 host narrates every load on the default logger (standard
// error); standard error carries our one-line errors only.
struct SilentLogger : juce::Logger
{
    // Discards every message while it is the current logger.
    void logMessage (const juce::String&) override {}
};

// Eight upper-case hex digits after 0x: 255 becomes 0x000000FF.
juce::String hex32 (int value)
{
    return "0x" + juce::String::toHexString (value).paddedLeft ('0', 8).toUpperCase();
}

// Adds members to the object the caller has open; when readVst3Factory yields nothing, these keys
// are absent rather than null.
void writeVst3Factory (JsonWriter& json, const juce::File& bundle)
{
    const auto factory = readVst3Factory (bundle);
    if (! factory)
        return;

    // Only the first class of each category gives the class id; a missing category yields an empty
    // string.
    const auto* component = factory->firstOfCategory ("Audio Module Class");
    const auto* controller = factory->firstOfCategory ("Component Controller Class");
    json.member ("vst3ClassId", component != nullptr ? component->classId : juce::String());
    json.member ("vst3ControllerClassId", controller != nullptr ? controller->classId : juce::String());

    json.key ("vst3Factory").beginObject()
        .member ("vendor", factory->vendor)
        .member ("url", factory->url)
        .member ("email", factory->email)
        .member ("flags", factory->flags)
        .endObject();

    json.key ("vst3Classes").beginArray();
    for (const auto& info : factory->classes)
        json.beginObject()
            .member ("classId", info.classId)
            .member ("category", info.category)
            .member ("name", info.name)
            .member ("subCategories", info.subCategories)
            .member ("version", info.version)
            .member ("sdkVersion", info.sdkVersion)
            .endObject();
    json.endArray();
}

// The buses as the host built them from what the format reported: for VST 2,
// from the pin properties and the speaker arrangement.
void writeBuses (JsonWriter& json, const juce::String& name, juce::AudioPluginInstance& instance, bool isInput)
{
    // One object per bus, in bus-index order, describing the bus's current layout and whether it
    // is enabled.
    json.key (name).beginArray();
    for (int i = 0; i < instance.getBusCount (isInput); ++i)
    {
        const auto* bus = instance.getBus (isInput, i);
        const auto layout = bus->getCurrentLayout();
        json.beginObject()
            .member ("name", bus->getName())
            .member ("layout", layout.getDescription())
            .member ("channels", layout.size())
            .member ("enabled", bus->isEnabled())
            .endObject();
    }
    json.endArray();
}

void writeSpeakerArrangement (JsonWriter& json, const juce::String& name,
                              const Vst2Effect::SpeakerArrangement& arrangement)
{
    json.key (name).beginObject()
        .member ("type", arrangement.type)
        .member ("channels", arrangement.numChannels);
    json.key ("speakers").beginArray();
    for (auto type : arrangement.speakerTypes)
        json.value (type);
    json.endArray().endObject();
}

// What the VST 2 plug-in itself says of its outputs, in the format's numbers.
void writeVst2Outputs (JsonWriter& json, juce::AudioPluginInstance& instance)
{
    json.key ("vst2OutputPins").beginArray();
    for (const auto& pin : Vst2Effect::outputPins (instance))
        json.beginObject()
            .member ("index", pin.index)
            .member ("label", pin.label)
            .member ("shortLabel", pin.shortLabel)
            .member ("flags", pin.flags)
            .member ("arrangementType", pin.arrangementType)
            .endObject();
    json.endArray();

    json.key ("vst2SpeakerArrangement");
    const auto arrangements = Vst2Effect::speakerArrangements (instance);
    // With no arrangement reported the key holds null, so the member is always present.
    if (! arrangements.reported)
    {
        json.null();
        return;
    }
    json.beginObject();
    writeSpeakerArrangement (json, "input", arrangements.input);
    writeSpeakerArrangement (json, "output", arrangements.output);
    json.endObject();
}

// Loads the plug-in at the default rate and block size and builds the whole document before
// writing it, so a HostError partway through leaves standard output empty.
void runInfo (const HostCommandLine& options, JsonOutput& output)
{
    auto plugin = loadPlugin (options.plugin, options.sampleRate, options.blockSize);
    auto& instance = *plugin->instance;
    const auto& description = plugin->description;

    JsonWriter json;
    json.beginObject()
        .member ("format", plugin->isVst3 ? "VST3" : "VST")
        .member ("name", description.name)
        .member ("manufacturer", description.manufacturerName)
        .member ("version", description.version)
        .member ("uid", hex32 (description.uniqueId));

    // The VST3 identity comes from the bundle's factory, the VST 2 one from the plug-in's own
    // vendor version.
    if (plugin->isVst3)
        writeVst3Factory (json, options.plugin);
    else
        json.member ("versionCode", hex32 (Vst2Effect::vendorVersion (instance)));

    json.member ("isInstrument", description.isInstrument)
        .member ("acceptsMidi", instance.acceptsMidi())
        .member ("producesMidi", instance.producesMidi())
        .member ("numInputChannels", instance.getTotalNumInputChannels())
        .member ("numOutputChannels", instance.getTotalNumOutputChannels());
    writeBuses (json, "inputBuses", instance, true);
    writeBuses (json, "outputBuses", instance, false);
    if (! plugin->isVst3)
        writeVst2Outputs (json, instance);

    json.member ("latencySamples", instance.getLatencySamples())
        .member ("tailSeconds", instance.getTailLengthSeconds())
        .member ("numPrograms", instance.getNumPrograms());

    if (plugin->isVst3)
    {
        json.key ("vst3ProgramLists").beginArray();
        for (const auto& list : readVst3ProgramLists (instance))
            json.beginObject().member ("name", list.name).member ("programCount", list.programCount).endObject();
        json.endArray();
    }

    // "default" is what the format tells a host; VST 2 has no such field, so
    // it is null there. "value" is the fresh instance's value.
    json.key ("parameters").beginArray();
    const auto& parameters = instance.getParameters();
    for (int i = 0; i < parameters.size(); ++i)
    {
        auto* parameter = parameters[i];
        json.beginObject()
            .member ("index", i)
            .member ("name", parameter->getName (1024));
        if (plugin->isVst3)
            json.member ("default", parameter->getDefaultValue());
        else
            json.key ("default").null();
        json.member ("value", parameter->getValue()).endObject();
    }
    json.endArray().endObject();

    output.write (json.toString());
}

// Empty and oversized files are rejected before any bytes are read.
juce::MemoryBlock readStateFile (const juce::File& file)
{
    const auto path = file.getFullPathName().toStdString();
    if (file.getSize() > maximumStateBytes)
        throw HostError ("state file too large: " + path);
    if (file.getSize() == 0)
        throw HostError ("state file is empty: " + path);

    juce::MemoryBlock block;
    if (! file.loadFileAsData (block))
        throw HostError ("cannot read the state file: " + path);
    return block;
}

void runRender (const HostCommandLine& options, JsonOutput& output)
{
    // Everything that can be checked without the plug-in is checked first.
    const auto events = OfflineRenderer::readMidiFile (options.midiFile, options.sampleRate);
    // Its result is not kept; the call is made here only so that its checks run before loading.
    OfflineRenderer::renderLength (events, options.sampleRate, options.tailSeconds);

    juce::MemoryBlock stateIn;
    if (options.stateIn)
        stateIn = readStateFile (*options.stateIn);

    // Loaded only after the MIDI file and the state file have been read.
    auto plugin = loadPlugin (options.plugin, options.sampleRate, options.blockSize);
    auto& instance = *plugin->instance;
    const auto& parameters = instance.getParameters();

    // All indices are checked before any is applied, so an out-of-range index leaves every
    // parameter unchanged; parse already ensured none is negative.
    for (const auto& [index, value] : options.parameters)
        if (index >= parameters.size())
            throw HostError ("--param index " + std::to_string (index) + " is out of range (the plug-in has "
                             + std::to_string (parameters.size()) + " parameters)");

    // The state first, so that --param can change what it restored.
    if (options.stateIn)
        PluginState::set (*plugin, stateIn);
    // Applied in command-line order, so for a repeated index the last --param wins.
    for (const auto& [index, value] : options.parameters)
        parameters[index]->setValue (value);

    const auto figures = OfflineRenderer::render (instance, events, options);

    // Taken after rendering, so the written state includes whatever rendering changed.
    if (options.stateOut)
    {
        const auto state = PluginState::get (*plugin);
        if (! options.stateOut->replaceWithData (state.getData(), state.getSize()))
            throw HostError ("cannot write the state file: " + options.stateOut->getFullPathName().toStdString());
    }

    // Written only after the state file, so a failed state write leaves standard output empty.
    JsonWriter json;
    json.beginObject()
        .member ("peak", figures.peak)
        .member ("rms", figures.rms)
        .member ("samples", figures.samples)
        .member ("channels", figures.channels)
        .member ("nonFinite", figures.nonFinite)
        .endObject();
    output.write (json.toString());
}

void runUi (const HostCommandLine& options, JsonOutput& output)
{
    // The script is read and checked before anything is loaded.
    const auto script = options.script ? UiScript::load (*options.script) : UiScript();

    // No X error handler: an X error of the plug-in ends this process with
    // Xlib's report and status 1, as it ends a host that has none.
    XInput input;
    // The XInput is constructed before the plug-in loads, as EditorSession requires.
    auto plugin = loadPlugin (options.plugin, options.sampleRate, options.blockSize);
    JsonWriter json;
    {
        // The block ends the session before the document is written, while the plug-in, declared
        // earlier, is still loaded.
        EditorSession session (*plugin, input, options.sampleRate, options.blockSize);
        session.open();
        if (options.editorWidth)
            session.resize (*options.editorWidth, *options.editorHeight);
        session.run (script);
        if (options.shot)
            session.shot (*options.shot);

        json.beginObject().member ("format", plugin->isVst3 ? "VST3" : "VST");
        session.writeResult (json);
        json.endObject();
    }
    output.write (json.toString());
}

// Returns exit status 2 for main to pass on.
int fail (const std::string& message)
{
    // One line, whatever the message holds.
    auto line = juce::String (message).replaceCharacters ("\r\n", "  ");
    std::cerr << "tovimbra-host: " << line << std::endl;
    return 2;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    try
    {
        // Parsed before output is set aside, so help goes straight to standard output and argument
        // errors need no redirection.
        const auto options = HostCommandLine::parse (args);

        if (options.command == HostCommandLine::Command::help)
        {
            std::cout << HostCommandLine::usage();
            return 0;
        }

        // Set aside before anything is loaded, and put back after everything
        // is unloaded: the plug-in's own writes never reach the JSON.
        JsonOutput output;

        // Hosting VST3 and VST 2 plug-ins needs the message manager, even with
        // no display.
        juce::ScopedJuceInitialiser_GUI juce;
        SilentLogger logger;
        juce::Logger::setCurrentLogger (&logger);
        // Declared after logger, so it runs first on exit and unsets the current logger before the
        // logger object is destroyed.
        const juce::ScopeGuard unsetLogger { [] { juce::Logger::setCurrentLogger (nullptr); } };

        if (options.command == HostCommandLine::Command::info)
            runInfo (options, output);
        else if (options.command == HostCommandLine::Command::ui)
            runUi (options, output);
        else
            runRender (options, output);

        // On return, locals are destroyed in reverse: the logger is unset, JUCE shuts down, and
        // only then does JsonOutput restore descriptor 1.
        return 0;
    }
    catch (const HostError& error)
    {
        // HostError messages are printed as they stand; any other exception gets an "unexpected
        // error" prefix.
        return fail (error.what());
    }
    catch (const std::exception& error)
    {
        return fail (std::string ("unexpected error: ") + error.what());
    }
    catch (...)
    {
        return fail ("unexpected error");
    }
}
