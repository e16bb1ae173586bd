/*
 * Reaches the VST 2 AEffect behind a JUCE plug-in instance and queries it through its dispatcher
 * for the vendor version, the output pin properties, the speaker arrangements and the bank chunk.
 * Every public call starts from effectOf, which throws HostError for an instance that is not VST
 * 2. The chunk calls go through chunkEffectOf, which also requires the plug-in to flag that it
 * keeps program chunks.
 */
#include "Vst2Effect.h"

#include "HostError.h"

#include <cstring>

// JUCE's own VST 2 hosting includes the headers this way; AEffect is
// forward-declared at global scope by JUCE, so it is declared in the namespace
// first. fst's headers carry #warning notes of their own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcpp"
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
namespace Vst2
{
struct AEffect;
#include <pluginterfaces/vst2.x/aeffect.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
} // namespace Vst2
#pragma GCC diagnostic pop

namespace Vst2Effect
{
namespace
{
struct Client : juce::ExtensionsVisitor
{
    void visitVSTClient (const VSTClient& client) override
    {
        effect = reinterpret_cast<Vst2::AEffect*> (client.getAEffectPtr());
    }
    Vst2::AEffect* effect = nullptr;
};

Vst2::AEffect* effectOf (juce::AudioPluginInstance& instance)
{
    Client client;
    instance.getExtensions (client);
    // When the instance never visits as a VST 2 client, effect keeps its nullptr.
    if (client.effect == nullptr)
        throw HostError ("the plug-in is not a VST 2 plug-in");
    return client.effect;
}

Vst2::AEffect* chunkEffectOf (juce::AudioPluginInstance& instance)
{
    auto* effect = effectOf (instance);
    if ((effect->flags & Vst2::effFlagsProgramChunks) == 0)
        throw HostError ("the VST 2 plug-in keeps no state chunk");
    return effect;
}

// A text field the plug-in filled, which it need not have terminated.
template <size_t size>
juce::String textOf (const char (&field)[size])
{
    // strnlen stops at the first zero or at the field's end, so a full 8-byte field with no zero
    // still gives 8 bytes.
    return juce::String::fromUTF8 (field, (int) strnlen (field, size));
}
} // namespace

int vendorVersion (juce::AudioPluginInstance& instance)
{
    auto* effect = effectOf (instance);
    return (int) effect->dispatcher (effect, Vst2::effGetVendorVersion, 0, 0, nullptr, 0.0f);
}

std::vector<PinProperties> outputPins (juce::AudioPluginInstance& instance)
{
    auto* effect = effectOf (instance);
    std::vector<PinProperties> pins;

    for (int index = 0; index < effect->numOutputs; ++index)
    {
        // Zeroed before the call, so fields the plug-in leaves alone read as empty text and 0.
        Vst2::VstPinProperties raw {};
        // A zero reply ends the list, so pins after the first one the plug-in will not describe
        // are not listed.
        if (effect->dispatcher (effect, Vst2::effGetOutputProperties, index, 0, &raw, 0.0f) == 0)
            break;

        pins.push_back ({ index, textOf (raw.label), textOf (raw.shortLabel), raw.flags, raw.arrangementType });
    }
    return pins;
}

SpeakerArrangements speakerArrangements (juce::AudioPluginInstance& instance)
{
    auto* effect = effectOf (instance);
    Vst2::VstSpeakerArrangement* input = nullptr;
    Vst2::VstSpeakerArrangement* output = nullptr;

    SpeakerArrangements result;
    // The plug-in writes its two record pointers through the value and ptr arguments. The result
    // counts as reported only if it answers nonzero and sets both.
    result.reported = effect->dispatcher (effect, Vst2::effGetSpeakerArrangement, 0, (Vst2::VstIntPtr) &input,
                                          &output, 0.0f) != 0
                      && input != nullptr && output != nullptr;
    if (! result.reported)
        return result;

    const auto read = [] (const Vst2::VstSpeakerArrangement& raw)
    {
        // numChannels is kept as the plug-in wrote it: a numChannels of -1 gives no speaker types,
        // while the record still holds -1.
        SpeakerArrangement arrangement { raw.type, raw.numChannels, {} };
        // The record has room for this many speakers at most.
        const auto speakers = juce::jlimit (0, (int) std::size (raw.speakers), raw.numChannels);
        for (int i = 0; i < speakers; ++i)
            arrangement.speakerTypes.push_back (raw.speakers[i].type);
        return arrangement;
    };

    result.input = read (*input);
    result.output = read (*output);
    return result;
}

juce::MemoryBlock getChunk (juce::AudioPluginInstance& instance)
{
    auto* effect = chunkEffectOf (instance);
    void* data = nullptr;
    const auto size = effect->dispatcher (effect, Vst2::effGetChunk, 0 /* bank */, 0, &data, 0.0f);
    // A zero size is accepted even with no data and gives an empty block. A negative size, or a
    // positive size with no data, throws.
    if (size < 0 || (size > 0 && data == nullptr))
        throw HostError ("the VST 2 plug-in gave no state chunk");
    return juce::MemoryBlock (data, (size_t) size);
}

void setChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk)
{
    auto* effect = chunkEffectOf (instance);
    juce::MemoryBlock copy (chunk);   // the call takes a non-const pointer
    // The byte count travels in the value argument and the copy's buffer in ptr.
    effect->dispatcher (effect, Vst2::effSetChunk, 0 /* bank */, (Vst2::VstIntPtr) copy.getSize(),
                        copy.getData(), 0.0f);
}
} // namespace Vst2Effect
