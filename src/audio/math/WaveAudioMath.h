#pragma once

#include "audio/math/AbstractAudioMath.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// Wave-table samples per sample at the 44100 Hz reference rate, for the wave
// oscillator. Deliberately fixed: it does not follow the sample rate.
// Instance-wide, read-only after construction.
class WaveAudioMath : public AbstractAudioMath, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::waveAudioMath(); }

    static constexpr double tableSamplesPerSample = 8192.0 / 44100.0;

    explicit WaveAudioMath (AudioMath& math) : AbstractAudioMath (math) {}
};
