#include "processor/TovimbraAudioProcessor.h"

// Every format wrapper creates its one processor here and owns it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TovimbraAudioProcessor();
}
