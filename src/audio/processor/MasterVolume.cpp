#include "audio/processor/MasterVolume.h"

#include <cmath>

void MasterVolume::apply (juce::AudioBuffer<float>& buffer, float gain) noexcept
{
    // A gain that is not a finite number would turn the output into NaN.
    if (buffer.hasBeenCleared() || gain == 1.0f || ! std::isfinite (gain))
        return;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        if (gain == 0.0f)
            buffer.clear (c, 0, buffer.getNumSamples());
        else
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (c), gain, buffer.getNumSamples());
    }
}
