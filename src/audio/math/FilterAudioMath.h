#pragma once

#include "audio/math/AbstractAudioMath.h"
#include "audio/math/AudioMath.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// The filters' reference frequency f0 = 6.875 * 2^(19/12) Hz and its angular
// step at the current rate, kept current as a sample-rate listener.
// Instance-wide; follows the rate on the thread that prepares the processor.
class FilterAudioMath : public AbstractAudioMath,
                        public Service,
                        public AbstractBroadcaster<SamplerateListener>::Listener
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::filterAudioMath(); }

    static const double referenceFrequency;

    explicit FilterAudioMath (AudioMath& math);

    void sampleRateChanged (double rate) override;

    double getW() const noexcept { return w; }
    double getHalfW() const noexcept { return halfW; }

private:
    double w = 0.0;
    double halfW = 0.0;
};
