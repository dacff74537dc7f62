#pragma once

// Told the sample rate by AudioMath when it changes and once when it is added.
// Called on the thread that prepares the processor.
class SamplerateListener
{
public:
    virtual ~SamplerateListener() = default;
    virtual void sampleRateChanged (double rate) = 0;
};
