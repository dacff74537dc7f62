#pragma once

#include "framework/Service.h"
#include "framework/ServiceKeys.h"

// Smooths the continuous controls into their per-sample ports before each
// piece is processed. Audio domain; audio thread, reset on the host's thread.
class AbstractValueSmootherProcessor : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::abstractValueSmootherProcessor(); }

    ~AbstractValueSmootherProcessor() override = default;

    virtual void process (int numSamples) = 0;
    virtual void reset() = 0;
};
