#include "audio/trigger/AudioTriggerFluxEnvelope.h"

#include "audio/math/AudioMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

float clampTo (float v, float lo, float hi) noexcept { return std::min (hi, std::max (lo, v)); }

// The approximated tangent has its pole at pi/2 and turns negative there,
// which makes the state-variable stages diverge: an edge at or above half the
// rate (20 kHz at 40 kHz and below) is held just under it, as the one-pole
// filters do.
constexpr float maxBandEdge = 0.4999f;

// Four followers in series; the first rises with attack, the rest at once.
float follow (float (&s)[4], float x, float attack, float release) noexcept
{
    float d = x - s[0];
    s[0] += std::max (0.0f, d) * attack + std::min (0.0f, d) * release;
    for (int k = 1; k < 4; ++k)
    {
        d = s[k - 1] - s[k];
        s[k] += std::max (0.0f, d) + std::min (0.0f, d) * release;
    }
    return s[3];
}

// The flux of one band: the fast follower minus K times a slow follower that
// drops at once and rises the slower the further the fast one is above it.
template <typename Exp2>
float bandFlux (float (&fast)[4], float (&slow)[4], float x, float attack, float release,
                float riseLimit, float slowFactor, Exp2 exp2) noexcept
{
    const float f = follow (fast, x, attack, release);
    const float e = exp2 ((-pi * std::max (1e-12f, f)) / std::max (1e-12f, slow[3]));
    const float t = clampTo (1.0f - e, 0.0f, 1.0f) * (riseLimit - 0.5f) + 0.5f;

    float d = f - slow[0];
    slow[0] += std::max (0.0f, d) * t + std::min (0.0f, d);
    for (int k = 1; k < 4; ++k)
    {
        d = slow[k - 1] - slow[k];
        slow[k] += std::max (0.0f, d) * t + std::min (0.0f, d);
    }
    return f - slowFactor * slow[3];
}

float sample (const StereoPort& port, int channel, int i) noexcept
{
    return port.channel (channel)[port.perSample ? i : 0];
}
} // namespace

AudioTriggerFluxEnvelope::AudioTriggerFluxEnvelope (const ServiceProvider& provider, const StereoPort& detectorInput,
                                                    MonoPort& fluxOutput)
    : AudioNode (provider), input (detectorInput), output (fluxOutput)
{
    audioMath = provider.getService<AudioMath> (ServiceDomain::instance);
}

void AudioTriggerFluxEnvelope::reset() noexcept
{
    std::fill (std::begin (splitState), std::end (splitState), 0.0f);
    splitLow = {};
    splitHigh = {};
    threeBandSet = {};
    eightBandSets[0] = {};
    eightBandSets[1] = {};
    outputSmoother = {};
}

float AudioTriggerFluxEnvelope::bandEdge (int k, int numBands) noexcept
{
    const double octaves = std::min (1.0, (double) k / (double) numBands) * 10.0 * std::log (2.0);
    return (float) (20.60172230705437 * std::exp (octaves));
}

float AudioTriggerFluxEnvelope::tanApprox (float w) noexcept
{
    const float w2 = w * w;
    const float numerator = ((w2 - 378.0f) * w2 + 17325.0f) * w2 - 135135.0f;
    const float denominator = ((28.0f * w2 - 3150.0f) * w2 + 62370.0f) * w2 - 135135.0f;
    return w * numerator / denominator;
}

float AudioTriggerFluxEnvelope::exp2Approx (float x) noexcept
{
    x = clampTo (x, -126.99999237f, 129.0f);
    const float whole = std::nearbyint (x - 0.5f); // ties to even in the default rounding mode
    const float f = x - whole;
    const float p = ((0.07802452f * f + 0.22606716f) * f + 0.69583356f) * f + 0.9999252f;

    // 2^i from its exponent bits: i = -127 gives 0, i = 128 infinity.
    const auto bits = (juce::uint32) ((int) whole + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return p * scale;
}

float AudioTriggerFluxEnvelope::smoothOutput (float x) noexcept
{
    return follow (outputSmoother.s, x, 1.0f, smootherRelease);
}

void AudioTriggerFluxEnvelope::processSplit (int count) noexcept
{
    const float sr = audioMath->getSampleRateFloat();
    attack = clampTo (10000.0f / sr, 0.0f, 0.5f);
    bandRelease = riseLimit = clampTo (200.0f / sr, 0.0f, 0.5f);
    smootherRelease = clampTo (400.0f / sr, 0.0f, 0.5f);

    const float g = std::max (0.0f, std::tan (pi * clampTo (500.0f / sr, 0.0f, 0.4999f)));
    const float gain = g / (1.0f + g);
    const auto standardExp2 = [] (float v) { return std::exp2 (v); };

    float* out = output.channel (0);
    for (int i = 0; i < count; ++i)
    {
        float lowIn = 0.0f, highIn = 0.0f;
        for (int c = 0; c < 2; ++c)
        {
            const float x = sample (input, c, i);
            float& s = splitState[c];
            const float v = (x - s) * gain;
            const float low = s + v;
            s = low + v;
            const float high = x - low;
            lowIn = std::max (lowIn, std::abs (low));
            highIn = std::max (highIn, std::abs (high));
        }

        const float fluxLow = bandFlux (splitLow.fast.s, splitLow.slow.s, lowIn, attack, bandRelease, riseLimit,
                                        1.25f, standardExp2);
        const float fluxHigh = bandFlux (splitHigh.fast.s, splitHigh.slow.s, highIn, attack, bandRelease, riseLimit,
                                         1.25f, standardExp2);
        out[i] = smoothOutput (std::max (fluxLow, std::max (0.0f, fluxHigh)));
    }
    output.perSample = true;
}

void AudioTriggerFluxEnvelope::processThreeBands (int count) noexcept
{
    processBands<3> (count, &threeBandSet, 2.0f);
}

void AudioTriggerFluxEnvelope::processEightBands (int count) noexcept
{
    processBands<8> (count, eightBandSets, 4.5f);
}

void AudioTriggerFluxEnvelope::prepareBandSet (BandSet& set, int firstBand, int numBands) const noexcept
{
    const float sr = audioMath->getSampleRateFloat();
    const float r = std::max (1e-9f, std::sqrt (2.0f));

    auto setStage = [&] (SvfCoefficients& c, int lane, float normalisedEdge)
    {
        const float g = tanApprox (pi * clampTo (normalisedEdge, 0.0f, maxBandEdge));
        c.g[lane] = g;
        c.r[lane] = r;
        c.twoR[lane] = 2.0f * r;
        c.h[lane] = 1.0f / (1.0f + c.twoR[lane] * g + g * g);
    };

    for (int lane = 0; lane < lanes; ++lane)
    {
        const int band = firstBand + lane;
        const float low = std::max (20.0f, bandEdge (band, numBands)) / sr;
        const float high = std::min (20000.0f, bandEdge (band + 1, numBands)) / sr;
        setStage (set.lowEdge, lane, low);
        setStage (set.highEdge, lane, high);
        set.release[lane] = (low + 1.0f) * 150.0f / sr;
        set.riseLimit[lane] = (low + 1.0f) * 200.0f / sr;
    }
}

void AudioTriggerFluxEnvelope::runBandSet (BandSet& set, float left, float right, float (&flux)[lanes]) const noexcept
{
    // Lanes innermost, so that each step is one four-lane operation.
    float band[2][lanes];

    for (int c = 0; c < 2; ++c)
    {
        float signal[lanes];
        for (int lane = 0; lane < lanes; ++lane)
            signal[lane] = c == 0 ? left : right;

        for (int stage = 0; stage < 4; ++stage)
        {
            const auto& k = stage < 2 ? set.lowEdge : set.highEdge;
            float* s1 = set.s1[c][stage];
            float* s2 = set.s2[c][stage];
            for (int lane = 0; lane < lanes; ++lane)
            {
                const float g = k.g[lane];
                const float hp = (signal[lane] - (k.twoR[lane] + g) * s1[lane] - s2[lane]) * k.h[lane];
                const float bp = g * hp + s1[lane];
                s1[lane] = bp + g * hp;
                const float lp = g * bp + s2[lane];
                s2[lane] = lp + g * bp;
                signal[lane] = stage < 2 ? hp : lp;
            }
        }

        for (int lane = 0; lane < lanes; ++lane)
            band[c][lane] = signal[lane];
    }

    // The band flux step of bandFlux, lane by lane.
    float fast[lanes];
    for (int lane = 0; lane < lanes; ++lane)
    {
        const float in = std::max (std::abs (band[0][lane]), std::abs (band[1][lane]));
        const float d = in - set.fast[0][lane];
        set.fast[0][lane] += std::max (0.0f, d) * attack + std::min (0.0f, d) * set.release[lane];
    }
    for (int k = 1; k < 4; ++k)
    {
        for (int lane = 0; lane < lanes; ++lane)
        {
            const float d = set.fast[k - 1][lane] - set.fast[k][lane];
            set.fast[k][lane] += std::max (0.0f, d) + std::min (0.0f, d) * set.release[lane];
        }
    }
    for (int lane = 0; lane < lanes; ++lane)
        fast[lane] = set.fast[3][lane];

    float t[lanes];
    for (int lane = 0; lane < lanes; ++lane)
    {
        const float e = exp2Approx ((-pi * std::max (1e-12f, fast[lane])) / std::max (1e-12f, set.slow[3][lane]));
        t[lane] = clampTo (1.0f - e, 0.0f, 1.0f) * (set.riseLimit[lane] - 0.5f) + 0.5f;
    }
    for (int lane = 0; lane < lanes; ++lane)
    {
        const float d = fast[lane] - set.slow[0][lane];
        set.slow[0][lane] += std::max (0.0f, d) * t[lane] + std::min (0.0f, d);
    }
    for (int k = 1; k < 4; ++k)
    {
        for (int lane = 0; lane < lanes; ++lane)
        {
            const float d = set.slow[k - 1][lane] - set.slow[k][lane];
            set.slow[k][lane] += std::max (0.0f, d) * t[lane] + std::min (0.0f, d);
        }
    }
    for (int lane = 0; lane < lanes; ++lane)
        flux[lane] = fast[lane] - 1.5f * set.slow[3][lane];
}

template <int NumBands>
void AudioTriggerFluxEnvelope::processBands (int count, BandSet* sets, float weight) noexcept
{
    constexpr int numSets = (NumBands + lanes - 1) / lanes;
    const float sr = audioMath->getSampleRateFloat();
    attack = clampTo (10000.0f / sr, 0.0f, 0.5f);
    smootherRelease = clampTo (400.0f / sr, 0.0f, 0.5f);

    for (int s = 0; s < numSets; ++s)
        prepareBandSet (sets[s], s * lanes, NumBands);

    float* out = output.channel (0);
    std::fill (out, out + count, 0.0f);
    output.perSample = true;

    for (int i = 0; i < count; ++i)
    {
        const float left = sample (input, 0, i);
        const float right = sample (input, 1, i);
        for (int s = 0; s < numSets; ++s)
        {
            float flux[lanes];
            runBandSet (sets[s], left, right, flux);
            // The lanes past the last band are computed but not added.
            for (int lane = 0; lane < lanes && s * lanes + lane < NumBands; ++lane)
                out[i] += std::max (0.0f, weight * flux[lane]);
        }
    }

    for (int i = 0; i < count; ++i)
        out[i] = 2.0f * std::max (0.0f, smoothOutput (out[i]));
}
