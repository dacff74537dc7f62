/*
 * Turns the wave, mix and crossover ports into a gain for the main input, applied to the whole
 * signal or only to the part below the crossover. process picks the path for each piece:
 * processFullBand when band mode is off, otherwise processBandDispatch, which looks at which ports
 * vary and calls one of sixteen processBand variants, so that constant ports skip per-sample work.
 * The filters are the only signal state carried from piece to piece, and only processBand moves
 * them; full-band pieces leave them as they were.
 */
#include "audio/modulation/TidewellModulation.h"

#include "audio/processor/AllPorts.h"
#include "audio/math/AudioMath.h"

#include <cmath>
#include <cstring>

TidewellModulation::TidewellModulation (const ServiceProvider& provider, AllPorts& ports,
                                        const BoolState* bandOnState, const BoolState* bandSoloState)
    : AudioNode (provider),
      input (ports.mainInput),
      wave (ports.wave),
      mix (ports.mix),
      bandOn (bandOnState),
      bandFrequency (ports.bandFrequency),
      bandSolo (bandSoloState),
      output (ports.output),
      audioMath (provider.getService<AudioMath> (ServiceDomain::instance))
{
    output.perSample = true;
}

TidewellModulation::Coefficient TidewellModulation::bandCoefficient (float x) const noexcept
{
    const float sampleRate = audioMath != nullptr ? audioMath->getSampleRateFloat() : 44100.0f;
    const float fc = 20.0f * std::exp2 (8.0f * x);
    // f is the crossover in cycles per sample. The limit keeps the tangent below its pole at 0.5:
    // at 44100 Hz an x of 1.3 asks for about 27024 Hz, f is 0.613 and becomes 0.4999, while an x
    // of 0.5 gives 320 Hz and f = 0.00726.
    float f = fc * (1.0f / sampleRate);
    // Written so that NaN lands on 0.
    f = f > 0.4999f ? 0.4999f : (f > 0.0f ? f : 0.0f);
    // With g at or above 0 the divisor below is at least 1 and G stays between 0 and 1. For 320 Hz
    // at 44100 Hz, g is about 0.0228 and G about 0.0223. An f of 0 gives G = 0, which holds the
    // filter's integrator still.
    const float g = std::max (0.0f, std::tan (3.1415927f * f));
    return { g, g / (g + 1.0f) };
}

TidewellModulation::Coefficient TidewellModulation::cachedBandCoefficient (float x) noexcept
{
    // A crossover that holds still costs a 2^x and a tangent only when it
    // or the rate changes; the bits are compared, so NaN is cached too.
    const float sampleRate = audioMath != nullptr ? audioMath->getSampleRateFloat() : 44100.0f;
    // The flag makes the first call compute, whatever the initial zeros happen to match. The rate
    // is part of the key because the same x gives another G at another rate.
    if (! cachedCoefficientValid || std::memcmp (&x, &cachedCoefficientInput, sizeof (x)) != 0
        || cachedCoefficientRate != sampleRate)
    {
        cachedCoefficient = bandCoefficient (x);
        cachedCoefficientInput = x;
        cachedCoefficientRate = sampleRate;
        cachedCoefficientValid = true;
    }
    return cachedCoefficient;
}

void TidewellModulation::process (int count)
{
    count = std::min (count, StereoPort::size);
    if (count <= 0)
        return;

    const bool band = bandOn != nullptr && bandOn->getValue();
    if (band)
    {
        processBandDispatch (count, bandSolo != nullptr && bandSolo->getValue());
    }
    else
    {
        // processFullBand reads w[i] for every sample, so a constant wave must be spread over the
        // piece first. The band path checks wave.perSample itself and needs no such step.
        MonoPort::fillConstant (wave, count);
        if (mix.perSample)
            input.perSample ? processFullBand<true, true> (count) : processFullBand<true, false> (count);
        else
            input.perSample ? processFullBand<false, true> (count) : processFullBand<false, false> (count);
    }

    output.perSample = true;
}

template <bool MixPerSample, bool InputPerSample>
void TidewellModulation::processFullBand (int count)
{
    const float* w = wave.channel (0);

    for (int c = 0; c < StereoPort::numChannels; ++c)
    {
        const float* x = input.channel (c);
        float* out = output.channel (c);

        if constexpr (MixPerSample)
        {
            const float* m = mix.channel (0);
            for (int i = 0; i < count; ++i)
            {
                const float gain = (w[i] * 0.5f - 0.5f) * m[i] + 1.0f;
                out[i] = gain * x[InputPerSample ? i : 0];
            }
        }
        else
        {
            // The gain formula rearranged for a constant mix: (w / 2 - 1/2) * m + 1 equals b * w +
            // (1 - b) with b = m / 2. With m = 0.6 and w = -1, b is 0.3, the offset 0.7 and the
            // gain 0.4, as in the per-sample branch.
            const float b = 0.5f * mix.channel (0)[0];
            const float offset = 1.0f - b;
            int i = 0;
            // Four at a time; the tail below gives the same values.
            for (; i + 4 <= count; i += 4)
                for (int k = 0; k < 4; ++k)
                    out[i + k] = (b * w[i + k] + offset) * x[InputPerSample ? i + k : 0];
            for (; i < count; ++i)
                out[i] = (b * w[i] + offset) * x[InputPerSample ? i : 0];
        }
    }
}

void TidewellModulation::processBandDispatch (int count, bool solo)
{
    // One varying factor is enough to make the gain vary. processBand then still checks wave and
    // mix separately, because the constant one of the two may only be read at index 0.
    const bool gainPerSample = wave.perSample || mix.perSample;
    const bool frequencyPerSample = bandFrequency.perSample;
    const bool inputPerSample = input.perSample;

    // One bit per template argument, in the same order as the arguments, so the case labels and
    // the argument lists must change together. Solo off, a varying wave, a constant crossover and
    // a varying input give 4 + 1 = 5, which is <false, true, false, true>.
    const int selector = (solo ? 8 : 0) | (gainPerSample ? 4 : 0) | (frequencyPerSample ? 2 : 0) | (inputPerSample ? 1 : 0);
    switch (selector)
    {
        case 0:  processBand<false, false, false, false> (count); break;
        case 1:  processBand<false, false, false, true>  (count); break;
        case 2:  processBand<false, false, true,  false> (count); break;
        case 3:  processBand<false, false, true,  true>  (count); break;
        case 4:  processBand<false, true,  false, false> (count); break;
        case 5:  processBand<false, true,  false, true>  (count); break;
        case 6:  processBand<false, true,  true,  false> (count); break;
        case 7:  processBand<false, true,  true,  true>  (count); break;
        case 8:  processBand<true,  false, false, false> (count); break;
        case 9:  processBand<true,  false, false, true>  (count); break;
        case 10: processBand<true,  false, true,  false> (count); break;
        case 11: processBand<true,  false, true,  true>  (count); break;
        case 12: processBand<true,  true,  false, false> (count); break;
        case 13: processBand<true,  true,  false, true>  (count); break;
        case 14: processBand<true,  true,  true,  false> (count); break;
        default: processBand<true,  true,  true,  true>  (count); break;
    }
}

template <bool Solo, bool GainPerSample, bool FrequencyPerSample, bool InputPerSample>
void TidewellModulation::processBand (int count)
{
    const float* w = wave.channel (0);
    const float* m = mix.channel (0);
    const float* frequency = bandFrequency.channel (0);
    const bool wavePerSample = wave.perSample;
    const bool mixPerSample = mix.perSample;

    const float constantGain = (w[0] * 0.5f - 0.5f) * m[0] + 1.0f;
    // A varying crossover is computed sample by sample in the loop and leaves the cache alone, so
    // the cached value is still there when the port becomes constant again.
    const Coefficient constantCoefficient = FrequencyPerSample ? Coefficient {} : cachedBandCoefficient (frequency[0]);

    // Both channels in one loop: each channel's filter waits on its own last
    // sample, so the two chains run side by side.
    constexpr int channels = StereoPort::numChannels;
    const float* x[channels];
    float* out[channels];
    float s[channels], low[channels], in[channels];
    for (int c = 0; c < channels; ++c)
    {
        x[c] = input.channel (c);
        out[c] = output.channel (c);
        s[c] = filters[(size_t) c].state;
        low[c] = filters[(size_t) c].low;
        in[c] = filters[(size_t) c].lastInput;
    }

    for (int i = 0; i < count; ++i)
    {
        float gain = constantGain;
        if constexpr (GainPerSample)
            gain = (w[wavePerSample ? i : 0] * 0.5f - 0.5f) * m[mixPerSample ? i : 0] + 1.0f;

        float G = constantCoefficient.G;
        if constexpr (FrequencyPerSample)
            G = bandCoefficient (frequency[i]).G;

        for (int c = 0; c < channels; ++c)
        {
            in[c] = x[c][InputPerSample ? i : 0];
            // v is the step of a trapezoidal integrator: low lies one step from the old state and
            // the new state two. The order matters, since low needs the state from before this
            // sample. With s = 0, in = 1 and G = 0.25, low becomes 0.25 and s becomes 0.5.
            const float v = (in[c] - s[c]) * G;
            low[c] = s[c] + v;
            s[c] = low[c] + v;

            if constexpr (Solo)
                out[c][i] = low[c] * gain;
            else
                out[c][i] = (in[c] - low[c]) + low[c] * gain;
        }
    }

    // The loop worked on local copies; storing them lets the next piece continue the filter
    // without a jump.
    for (int c = 0; c < channels; ++c)
    {
        filters[(size_t) c].state = s[c];
        filters[(size_t) c].low = low[c];
        filters[(size_t) c].lastInput = in[c];
    }
}
