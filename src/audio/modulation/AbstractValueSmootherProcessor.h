#pragma once

#include "audio/modulation/ValueSmoother.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// Smooths the continuous controls into their per-sample ports before each
// piece is processed. Audio domain; addValue where the processor is built,
// process on the audio thread, reset on the host's thread.
class AbstractValueSmootherProcessor : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractValueSmootherProcessor(); }

    ~AbstractValueSmootherProcessor() override = default;

    // Smooths source into port from now on; the smoother stays owned here.
    virtual ValueSmoother& addValue (SimpleStateModel<float>& source, MonoPort& port,
                                     const ValueSmoother::Parameters& parameters = {}) = 0;
    // Runs the smoothers that are moving for numSamples samples.
    virtual void process (int numSamples) = 0;
    // The next run jumps every smoother straight to its value.
    virtual void reset() = 0;
};
