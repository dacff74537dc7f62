#include "audio/processor/AudioProcessor.h"

// Entry point of JUCE's plug-in clients: one processor per plug-in instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new AudioProcessor();
}
