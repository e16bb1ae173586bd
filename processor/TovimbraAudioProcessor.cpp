#include "processor/TovimbraAudioProcessor.h"

#include "presets/PresetLibrary.h"
#include "processor/ParameterTable.h"
#include "processor/StateBlock.h"
#include "synth/InstrumentChannel.h"
#include "ui/editor/TovimbraAudioProcessorEditor.h"

#if JUCE_INTEL
 #include <xmmintrin.h>
#endif

#include <cmath>

namespace
{
constexpr int initialOversamplingSamples = 16000;
constexpr float initialEngineRate = 88200.0f;

// Flush-to-zero and denormals-are-zero for the duration of one block; the
// caller's control word is restored however the block ends.
class ScopedDenormalFlush
{
public:
    ScopedDenormalFlush()
    {
       #if JUCE_INTEL
        saved = _mm_getcsr();
        _mm_setcsr (saved | 0x8040u);
       #endif
    }

    ~ScopedDenormalFlush()
    {
       #if JUCE_INTEL
        _mm_setcsr (saved);
       #endif
    }

private:
    unsigned int saved = 0;
};

// Identity on 0..1, but a value that is not a number becomes the default:
// JUCE's own clamp lets NaN through to the engine.
juce::NormalisableRange<float> normalisedRange (float defaultValue)
{
    auto toEngine = [defaultValue] (float, float, float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : defaultValue; };
    auto snap = [defaultValue] (float start, float end, float v) { return std::isfinite (v) ? juce::jlimit (start, end, v) : defaultValue; };
    return juce::NormalisableRange<float> (0.0f, 1.0f, toEngine, toEngine, snap);
}
} // namespace

TovimbraAudioProcessor::TovimbraAudioProcessor()
    : presetExtension ("tovimbrapreset"),
      appGroupIdentifier ("group.merlokind.tovimbra")
{
    presetLibrary = std::make_unique<PresetLibrary> (presetFileExtension(), rawPresetSize(), appGroupId(),
                                                     "Factory Presets", "User Presets");
    sampleRate = 44100.0;
    oversamplingBuffer = std::make_unique<juce::AudioBuffer<float>> (2, initialOversamplingSamples);
    channel = std::make_unique<InstrumentChannel> (&TovimbraAudioProcessor::lockProcessorCallback, this, initialEngineRate);

    for (int i = 0; i < channel->parameterCount(); ++i)
    {
        const auto& row = tovimbra::parameterTable[i];
        addParameter (new juce::AudioParameterFloat (juce::ParameterID (row.id, 1), row.hostName,
                                                     normalisedRange (row.defaultValue), row.defaultValue,
                                                     juce::AudioParameterFloatAttributes().withLabel ({})));
    }

    presetLibrary->selectPresetByName ("LEADS", "INIT");
}

TovimbraAudioProcessor::~TovimbraAudioProcessor()
{
    channel.reset();
    oversamplingBuffer.reset();
}

void TovimbraAudioProcessor::lockProcessorCallback (bool lock, void* userData)
{
    auto& lockObject = static_cast<TovimbraAudioProcessor*> (userData)->getCallbackLock();
    if (lock)
        lockObject.enter();
    else
        lockObject.exit();
}

void TovimbraAudioProcessor::prepareToPlay (double rate, int maximumBlockSize)
{
    // A host that announces no usable rate keeps the previous one.
    if (std::isfinite (rate) && rate > 0.0)
    {
        sampleRate = rate;
        channel->setSampleRate (2.0 * rate);
    }

    // Room for the announced block size now, so that blocks of varying length
    // up to it never reallocate on the audio thread.
    if (maximumBlockSize > 0)
        oversamplingBuffer->setSize (2, 2 * maximumBlockSize, false, false, true);
}

bool TovimbraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& main = layouts.getMainOutputChannelSet();
    return main == juce::AudioChannelSet::mono() || main == juce::AudioChannelSet::stereo();
}

float TovimbraAudioProcessor::hostTempoForBlock()
{
    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead == nullptr)
        return 0.0f;

    // A play head without a position or tempo, or with a tempo that is not a
    // number, leaves the delay on its own tempo parameter.
    const auto position = hostPlayHead->getPosition();
    if (! position.hasValue())
        return 0.0f;
    const auto bpm = position->getBpm();
    if (! bpm.hasValue() || ! std::isfinite (*bpm))
        return 0.0f;
    return (float) juce::jlimit (60.0, 240.0, *bpm);
}

void TovimbraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const ScopedDenormalFlush denormals;
    const int numSamples = buffer.getNumSamples();

    // Parameter hand-over: every value every block, with a ramp two host
    // blocks long, so each block moves every parameter halfway to its target.
    const auto& parameters = getParameters();
    const double rampSeconds = 2.0 * numSamples / sampleRate;
    for (int i = 0; i < tovimbra::parameterCount; ++i)
        channel->setParameter (i, parameters[i]->getValue(), rampSeconds);

    for (const auto metadata : midi)
    {
        const int size = metadata.numBytes;
        if (size != 2 && size != 3)
            continue;

        const uint8_t* m = metadata.data;
        // Positions outside the block would never fire; keep them inside it.
        const int position = numSamples > 0 ? juce::jlimit (0, numSamples - 1, metadata.samplePosition) : 0;
        channel->handleMidi (m[0], m[1], size == 3 ? m[2] : (uint8_t) 0, 2 * position, true);

        // The controller map acts on complete controller messages only.
        if (size == 3 && (m[0] & 0xF0) == 0xB0 && m[1] < 128 && m[2] < 128 && m[1] != 64)
        {
            const int index = controllerMap.parameterFor (m[1]);
            if (index >= 0)
                parameters[index]->setValueNotifyingHost ((float) m[2] / 127.0f);
        }
    }

    channel->beginBlock (0);

    const int engineSamples = 2 * numSamples;
    if (oversamplingBuffer->getNumSamples() != engineSamples || oversamplingBuffer->getNumChannels() != 2)
        oversamplingBuffer->setSize (2, engineSamples, false, false, true);

    channel->hostTempo = hostTempoForBlock();

    const bool stereoEngine = getTotalNumOutputChannels() >= 2;
    float* engineLeft = oversamplingBuffer->getWritePointer (0);
    float* engineRight = oversamplingBuffer->getWritePointer (1);
    channel->renderSamples (0, engineSamples, engineLeft, stereoEngine ? engineRight : nullptr);

    // Every second engine sample, starting with the first, goes to the host.
    const int hostChannels = buffer.getNumChannels();
    if (hostChannels == 0)
        return;

    float* left = buffer.getWritePointer (0);
    for (int n = 0; n < numSamples; ++n)
        left[n] = engineLeft[2 * n];

    float* right = (stereoEngine && hostChannels >= 2) ? buffer.getWritePointer (1) : nullptr;
    if (right != nullptr)
        for (int n = 0; n < numSamples; ++n)
            right[n] = engineRight[2 * n];

    float peakL = peakLeft.load (std::memory_order_relaxed);
    for (int n = 0; n < numSamples; ++n)
        peakL = juce::jmax (peakL, std::abs (left[n]));
    peakLeft.store (peakL, std::memory_order_relaxed);

    if (hostChannels == 2 && right != nullptr)
    {
        float peakR = peakRight.load (std::memory_order_relaxed);
        for (int n = 0; n < numSamples; ++n)
            peakR = juce::jmax (peakR, std::abs (right[n]));
        peakRight.store (peakR, std::memory_order_relaxed);
    }
    else
    {
        peakRight.store (peakL, std::memory_order_relaxed);
    }
}

juce::AudioProcessorEditor* TovimbraAudioProcessor::createEditor()
{
    return new TovimbraAudioProcessorEditor (*this);
}

void TovimbraAudioProcessor::getState (juce::MemoryBlock& dest, bool forPreset)
{
    StateBlock::write (*this, presetLibrary.get(), dest, forPreset);
}

void TovimbraAudioProcessor::setState (const void* data, int size, bool forPreset)
{
    StateBlock::read (*this, presetLibrary.get(), data, size, forPreset);
    sendChangeMessage();
}

void TovimbraAudioProcessor::noteOn (int note, float velocity)
{
    channel->noteOn (1, note, velocity, 0, false);
}

void TovimbraAudioProcessor::noteOff (int note, float velocity)
{
    channel->noteOff (1, note, velocity, 0, false);
}
