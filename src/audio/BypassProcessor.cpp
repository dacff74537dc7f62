/*
 * Keeps a stereo dry copy of one sub-block's input and can write it over the output, which is how
 * a full bypass is heard; the delay, fade and crossfade steps do nothing yet.
 */
#include "audio/BypassProcessor.h"

#include <algorithm>

void BypassProcessor::copyDry (const juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept
{
    const int channels = buffer.getNumChannels();
    for (int c = 0; c < StereoPort::numChannels; ++c)
    {
        // For a mono buffer channels - 1 is 0, so both dry channels read channel 0. Without
        // channels the index would be -1, hence the separate clear.
        if (channels > 0)
            juce::FloatVectorOperations::copy (dry.channel (c), buffer.getReadPointer (std::min (c, channels - 1), offset), numSamples);
        else
            juce::FloatVectorOperations::clear (dry.channel (c), numSamples);
    }
    dry.perSample = true;
}

void BypassProcessor::delayDry (int, int) noexcept
{
    // The dry delay arrives with the crossfade.
}

void BypassProcessor::muteInput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) noexcept
{
    for (int c = 0; c < std::min (2, buffer.getNumChannels()); ++c)
        buffer.clear (c, offset, numSamples);
}

void BypassProcessor::fadeInput (juce::AudioBuffer<float>&, int, int) noexcept
{
    // The wet curve arrives with the crossfade.
}

void BypassProcessor::crossfade (juce::AudioBuffer<float>&, int, int, int, bool) noexcept
{
    // The crossfade curve and its gain rings arrive here.
}

void BypassProcessor::copyDryToOutput (juce::AudioBuffer<float>& buffer, int offset, int numSamples) const noexcept
{
    // The offset applies to the buffer alone: the dry copy starts at its own sample 0 for each
    // sub-block.
    for (int c = 0; c < std::min (2, buffer.getNumChannels()); ++c)
        buffer.copyFrom (c, offset, dry.channel (c), numSamples);
}
