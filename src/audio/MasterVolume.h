#pragma once

#include "audio/AudioNode.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The final gain of every block. Owned by the processor; audio thread.
// Until the document's main volume exists it stays at unity.
class MasterVolume : public AudioNode
{
public:
    explicit MasterVolume (const ServiceProvider& provider) : AudioNode (provider) {}

    float getGain() const noexcept { return 1.0f; }

    // Unity leaves the buffer bit-exact, 0 clears it, any other finite value
    // multiplies it; a gain that is not finite leaves the buffer as it is
    // rather than filling it with NaN. A buffer marked clear is left alone.
    static void apply (juce::AudioBuffer<float>& buffer, float gain) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE (MasterVolume)
};
