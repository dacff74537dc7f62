#pragma once

#include "audio/processor/AudioNode.h"
#include "state/model/SimpleStateModel.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The final gain of every block, read from the document's main volume. Owned
// by the processor; bound where the processor is built, read on the audio
// thread. Unbound it stays at unity.
class MasterVolume : public AudioNode
{
public:
    explicit MasterVolume (const ServiceProvider& provider) : AudioNode (provider) {}

    // The state the gain follows from now on; none for unity.
    void bind (const SimpleStateModel<float>* mainVolume) noexcept { source = mainVolume; }

    float getGain() const noexcept { return source != nullptr ? source->getValue() : 1.0f; }

    // Unity leaves the buffer bit-exact, 0 clears it, any other finite value
    // multiplies it; a gain that is not finite leaves the buffer as it is
    // rather than filling it with NaN. A buffer marked clear is left alone.
    static void apply (juce::AudioBuffer<float>& buffer, float gain) noexcept;

private:
    const SimpleStateModel<float>* source = nullptr;

    JUCE_DECLARE_NON_COPYABLE (MasterVolume)
};
