#include "PluginState.h"

#include "HostError.h"
#include "Vst2Effect.h"

#include <cstring>

namespace
{
// The VST 2 compatible framing of JUCE's VST3 wrapper: a "VstW" header of
// 8 + 8 bytes, then an FXB bank record whose chunk starts at byte 160 and
// whose big-endian chunk size sits at byte 156.
constexpr int vstwHeaderBytes = 16;
constexpr int bankHeaderBytes = 160;
constexpr int bankChunkSizeOffset = 156;
constexpr const char* privateDataId = "JUCEPrivateData";

bool startsWith (const char* data, size_t size, const char* magic)
{
    return size >= 4 && std::memcmp (data, magic, 4) == 0;
}

juce::MemoryBlock getVst3 (LoadedPlugin& plugin)
{
    juce::MemoryBlock hostState;
    plugin.instance->getStateInformation (hostState);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    const auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
        throw HostError ("the VST3 plug-in gave no component state");

    juce::MemoryBlock componentState;
    if (! componentState.fromBase64Encoding (component->getAllSubText().trim()))
        throw HostError ("the VST3 component state does not decode");

    return PluginState::unwrapVst3ComponentState (componentState);
}

void setVst3 (LoadedPlugin& plugin, const juce::MemoryBlock& block)
{
    // JUCE's VST3 wrapper takes a block ending in its identifier for one that
    // carries its private data and trusts the size stored before it; a block
    // of the plug-in's own never ends so, and any other would be misread (or
    // read out of bounds).
    const auto idLength = std::strlen (privateDataId);
    if (block.getSize() >= idLength
        && std::memcmp (static_cast<const char*> (block.getData()) + block.getSize() - idLength, privateDataId, idLength) == 0)
        throw HostError ("the state block ends in \"JUCEPrivateData\", which JUCE's VST3 wrapper reads as its own data");

    // Framed the way the wrapper writes it, so that the wrapper hands exactly
    // these bytes to the plug-in whatever they begin with.
    const auto size = (int) block.getSize();
    juce::MemoryOutputStream componentState;
    componentState.write ("VstW", 4);
    componentState.writeIntBigEndian (8);   // header size
    componentState.writeIntBigEndian (1);   // version
    componentState.writeIntBigEndian (0);   // not bypassed

    const auto bankStart = (int) componentState.getPosition();
    componentState.write ("CcnK", 4);
    componentState.writeIntBigEndian (bankHeaderBytes - 8 + size);
    componentState.write ("FBCh", 4);
    componentState.writeIntBigEndian (2);   // bank version
    componentState.writeRepeatedByte (0, (size_t) (bankStart + bankChunkSizeOffset - (int) componentState.getPosition()));
    componentState.writeIntBigEndian (size);
    componentState.write (block.getData(), block.getSize());

    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (componentState.getMemoryBlock().toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (xml, hostState);
    plugin.instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
}
} // namespace

namespace PluginState
{
juce::MemoryBlock unwrapVst3ComponentState (const juce::MemoryBlock& componentState)
{
    const auto* data = static_cast<const char*> (componentState.getData());
    size_t size = componentState.getSize();

    if (startsWith (data, size, "VstW") && size >= vstwHeaderBytes)
    {
        const auto headerSize = juce::ByteOrder::bigEndianInt (data + 4);
        if (headerSize <= size - 8)
        {
            data += 8 + headerSize;
            size -= 8 + headerSize;
        }
    }

    if (startsWith (data, size, "CcnK") && size >= (size_t) bankHeaderBytes)
    {
        const auto chunkSize = juce::ByteOrder::bigEndianInt (data + bankChunkSizeOffset);
        data += bankHeaderBytes;
        size = std::min ((size_t) chunkSize, size - bankHeaderBytes);
    }

    // The wrapper's private data: 8 zero bytes, the data, its size as a
    // little-endian int64, then the identifier.
    const auto idLength = std::strlen (privateDataId);
    if (size >= idLength + 16 && std::memcmp (data + size - idLength, privateDataId, idLength) == 0)
    {
        const auto privateSize = juce::ByteOrder::littleEndianInt64 (data + size - idLength - 8);
        if (privateSize <= size - idLength - 16)
            size -= idLength + 16 + (size_t) privateSize;
    }

    return juce::MemoryBlock (data, size);
}

juce::MemoryBlock get (LoadedPlugin& plugin)
{
    return plugin.isVst3 ? getVst3 (plugin) : Vst2Effect::getChunk (*plugin.instance);
}

void set (LoadedPlugin& plugin, const juce::MemoryBlock& block)
{
    if (plugin.isVst3)
        setVst3 (plugin, block);
    else
        Vst2Effect::setChunk (*plugin.instance, block);
}
} // namespace PluginState
