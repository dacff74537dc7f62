#pragma once

#include "audio/processor/AllPortsBase.h"
#include "audio/processor/Port.h"

// The ports every node of the engine shares: host input, side-chain, the
// processed output, the gain curve and the smoothed control values. Created
// zeroed and constant by the product factory, owned by the audio domain;
// touched by the audio thread only.
class AllPorts : public AllPortsBase
{
public:
    AllPorts() = default;

    StereoPort mainInput;      // the host's main input of the current piece
    StereoPort sideChain;      // the host's side-chain; constant 0 while the bus is off
    StereoPort output;         // the processed output, copied back to the host
    MonoPort wave;             // the gain curve the modulation applies
    MonoPort bandFrequency;    // smoothed crossover frequency
    MonoPort mix;              // smoothed depth

    JUCE_DECLARE_NON_COPYABLE (AllPorts)
};
