#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/processor/Port.h"
#include "state/model/BoolState.h"

#include <array>

class AllPorts;
class AudioMath;

// Applies the gain curve to the main input: gain = 1 + mix * (wave / 2 - 1/2),
// so a wave at 1 passes the signal and a wave at -1 attenuates it by 1 - mix.
// In band mode only the band below the crossover (a one-pole low-pass) is
// multiplied; with solo on only that band is output. The last node of the
// modulation chain, owned by it; audio thread only.
class TidewellModulation : public AudioNode
{
public:
    // The one-pole low-pass coefficients of one crossover frequency.
    struct Coefficient
    {
        float g = 0.0f;
        float G = 0.0f;
    };

    // bandOn and bandSolo may be null (off).
    TidewellModulation (const ServiceProvider& provider, AllPorts& ports, const BoolState* bandOn, const BoolState* bandSolo);

    void process (int count);

    // fc = 20 * 2^(8x) Hz, limited below the Nyquist frequency; a value that
    // is not a number gives the lowest frequency.
    Coefficient bandCoefficient (float x) const noexcept;

    // Per channel: last input, low-band output, integrator.
    struct ChannelFilter
    {
        float lastInput = 0.0f;
        float low = 0.0f;
        float state = 0.0f;
    };

    const ChannelFilter& getFilter (int channel) const noexcept { return filters[(size_t) channel]; }

private:
    template <bool MixPerSample, bool InputPerSample>
    void processFullBand (int count);

    template <bool Solo, bool GainPerSample, bool FrequencyPerSample, bool InputPerSample>
    void processBand (int count);

    void processBandDispatch (int count, bool solo);
    // bandCoefficient of the last constant crossover, computed again only
    // when the value or the sample rate changes.
    Coefficient cachedBandCoefficient (float x) noexcept;

    StereoPort& input;
    MonoPort& wave;
    MonoPort& mix;
    const BoolState* bandOn;
    MonoPort& bandFrequency;
    const BoolState* bandSolo;
    StereoPort& output;
    AudioMath* audioMath = nullptr;
    std::array<ChannelFilter, 2> filters {};
    Coefficient cachedCoefficient;
    float cachedCoefficientInput = 0.0f, cachedCoefficientRate = 0.0f;
    bool cachedCoefficientValid = false;

    JUCE_DECLARE_NON_COPYABLE (TidewellModulation)
};
