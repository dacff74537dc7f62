/*
 * Recomputes pi times the reference frequency over the sample rate, and half of that, whenever the
 * rate is reported; registering already delivers the first one.
 */
#include "audio/math/FilterAudioMath.h"

#include "audio/math/AudioMath.h"

#include <cmath>

const double FilterAudioMath::referenceFrequency = 6.875 * std::pow (2.0, 19.0 / 12.0);

FilterAudioMath::FilterAudioMath (AudioMath& math)
    : AbstractAudioMath (math)
{
    math.addListener (this);
}

void FilterAudioMath::sampleRateChanged (double rate)
{
    // At 44100 Hz this is about 0.00147.
    w = referenceFrequency * juce::MathConstants<double>::pi / rate;
    halfW = w / 2.0;
}
