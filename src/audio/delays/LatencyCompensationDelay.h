#pragma once

#include "audio/delays/SampleDelay.h"
#include "audio/math/SamplerateListener.h"
#include "state/model/AbstractBroadcaster.h"

class AudioMath;

// A SampleDelay whose rings hold a fixed time rather than a fixed count: on
// every sample-rate change they are resized (and zeroed) to hold
// ceil(rate × maximum seconds) samples plus an extra count. The processor
// delays its input and side-chain ports with two of these, the bypass its dry
// copy with a third. Resized on the thread that prepares the processor,
// processed on the audio thread.
class LatencyCompensationDelay : public SampleDelay,
                                 public AbstractBroadcaster<SamplerateListener>::Listener
{
public:
    LatencyCompensationDelay (const ServiceProvider& provider, StereoPort& portToDelay, double maximumSecondsToHold,
                              int extraSamplesToHold = 0);
    ~LatencyCompensationDelay() override = default;

    void sampleRateChanged (double rate) override;

private:
    double maximumSeconds;
    int extraSamples;

    JUCE_DECLARE_NON_COPYABLE (LatencyCompensationDelay)
};
