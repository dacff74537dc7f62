#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/processor/Port.h"

class AudioMath;

// Hides the jump of the gain curve at a retrigger. The wave port arrives
// delayed by the look-ahead, so at a trigger it still carries the old curve;
// over the look-ahead this node blends from it into a monotone cubic that
// ends on the new curve's start value with its start slope, just when the
// delayed port begins the new curve. Owned by the modulation chain, which
// runs it on the wave port; audio thread only.
class TriggerSmootherModulationCubic : public AudioNode
{
public:
    TriggerSmootherModulationCubic (const ServiceProvider& provider, MonoPort& wavePort);
    ~TriggerSmootherModulationCubic() override = default;

    // Length of a blend; below one sample period it counts as one.
    void setBlendTime (float seconds) noexcept { blendTime = seconds; }

    // Smooths count samples of the wave port in place.
    void process (int count) noexcept;

    // Starts a blend at the next process towards a new curve that begins at
    // startValue and moves by startSlope per sample. A flat wave starts at
    // its constant value with a slope of 0.
    void prime (float startValue, float startSlope) noexcept;

    // Forgets any blend; the next process takes its last value from the port.
    void reset() noexcept;

    bool isBlending() const noexcept { return blend > 0.0f; }
    float getLastValue() const noexcept { return lastValue; }

private:
    void buildCubic (float length) noexcept;

    MonoPort& port;
    AudioMath* audioMath = nullptr;

    float blendTime = 0.0f;
    float blend = 0.0f;
    float lastValue = 0.0f;
    float lastDelta = 0.0f;
    float targetValue = 0.0f;
    float targetSlope = 0.0f;
    float c3 = 0.0f, c2 = 0.0f, c1 = 0.0f, c0 = 0.0f;
    bool resetPending = true;
    bool retriggerPending = false;

    JUCE_DECLARE_NON_COPYABLE (TriggerSmootherModulationCubic)
};
