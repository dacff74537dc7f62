#include "audio/trigger/AudioTriggerFluxEnvelope.h"

#include "audio/math/AudioMath.h"
#include "audio/math/LibraryExp2.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#elif defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// Which of the C library's builds of 2^x the two-band split follows, known
// before any block runs.
const bool fusedExp2 = LibraryExp2::usesFusedBuild();

// std::max and std::min, bit for bit (NaN and signed zeros included), as
// single instructions: the compiler otherwise branches on the data, and the
// followers' branches are hard to predict.
float maxOf (float a, float b) noexcept
{
#if defined(__SSE__) || defined(_M_X64)
    return _mm_cvtss_f32 (_mm_max_ss (_mm_set_ss (b), _mm_set_ss (a)));
#else
    return std::max (a, b);
#endif
}

float minOf (float a, float b) noexcept
{
#if defined(__SSE__) || defined(_M_X64)
    return _mm_cvtss_f32 (_mm_min_ss (_mm_set_ss (b), _mm_set_ss (a)));
#else
    return std::min (a, b);
#endif
}

float clampTo (float v, float lo, float hi) noexcept
{
    return minOf (hi, maxOf (lo, v));
}

// The approximated tangent has its pole at pi/2 and turns negative there,
// which makes the state-variable stages diverge: an edge at or above half the
// rate (20 kHz at 40 kHz and below) is held just under it, as the one-pole
// filters do.
constexpr float maxBandEdge = 0.4999f;

// Four followers in series per lane over a run of count samples: the first
// rises by attack times the difference, the others at once; all fall by
// release times the difference. At step t follower k works on sample t - k;
// taking the followers from the last to the first, each reads the one before
// it as it was after that same sample, so every follower sees the sequence it
// would see sample by sample, while the followers of one step no longer wait
// for one another. After step t, out() is the last follower after sample
// t - 3. Works on a copy of the states, which the compiler may keep in
// registers, and writes them back when it goes.
template <int Lanes>
class FollowerPipeline
{
public:
    FollowerPipeline (float (&statesToRun)[4][Lanes], float attackToUse, const float (&releaseToUse)[Lanes],
                      int countToRun) noexcept
        : states (statesToRun), attack (attackToUse), count (countToRun)
    {
        std::memcpy (s, states, sizeof (s));
        std::memcpy (release, releaseToUse, sizeof (release));
    }

    ~FollowerPipeline() { std::memcpy (states, s, sizeof (s)); }

    // `in` is sample t; it is not read once t reaches count.
    void step (int t, const float* in) noexcept
    {
        if (t >= 3 && t < count)
        {
            later (3);
            later (2);
            later (1);
            first (in);
            return;
        }
        for (int k = 3; k >= 1; --k)
            if (t - k >= 0 && t - k < count)
                later (k);
        if (t < count)
            first (in);
    }

    // Steps 0 to count + 2 over x[0..count), which takes the outputs.
    void run (float (*x)[Lanes]) noexcept
    {
        if (count <= 0)
            return;
        for (int t = 0; t < count + 3; ++t)
        {
            step (t, x[std::min (t, count - 1)]);
            if (t >= 3)
                std::memcpy (x[t - 3], s[3], sizeof (s[3]));
        }
    }

    const float (&out() const noexcept)[Lanes] { return s[3]; }

private:
    void later (int k) noexcept
    {
        for (int lane = 0; lane < Lanes; ++lane)
        {
            const float d = s[k - 1][lane] - s[k][lane];
            s[k][lane] += maxOf (0.0f, d) + minOf (0.0f, d) * release[lane];
        }
    }

    void first (const float* in) noexcept
    {
        for (int lane = 0; lane < Lanes; ++lane)
        {
            const float d = in[lane] - s[0][lane];
            s[0][lane] += maxOf (0.0f, d) * attack + minOf (0.0f, d) * release[lane];
        }
    }

    float (&states)[4][Lanes];
    float s[4][Lanes];
    float release[Lanes];
    float attack;
    int count;

    JUCE_DECLARE_NON_COPYABLE (FollowerPipeline)
};

// The slow follower of a band flux: it drops at once and rises the slower the
// further the fast one (f) is above it. Returns f - slowFactor × the slow one.
template <int Lanes, typename Exp2>
void slowFluxStep (float (&slow)[4][Lanes], const float (&f)[Lanes], const float (&riseLimit)[Lanes], float slowFactor, Exp2 exp2,
                   float (&flux)[Lanes]) noexcept
{
    float t[Lanes];
    for (int lane = 0; lane < Lanes; ++lane)
    {
        const float e = exp2 ((-pi * maxOf (1e-12f, f[lane])) / maxOf (1e-12f, slow[3][lane]));
        t[lane] = clampTo (1.0f - e, 0.0f, 1.0f) * (riseLimit[lane] - 0.5f) + 0.5f;
    }
    for (int lane = 0; lane < Lanes; ++lane)
    {
        const float d = f[lane] - slow[0][lane];
        slow[0][lane] += maxOf (0.0f, d) * t[lane] + minOf (0.0f, d);
    }
    for (int k = 1; k < 4; ++k)
    {
        for (int lane = 0; lane < Lanes; ++lane)
        {
            const float d = slow[k - 1][lane] - slow[k][lane];
            slow[k][lane] += maxOf (0.0f, d) * t[lane] + minOf (0.0f, d);
        }
    }
    for (int lane = 0; lane < Lanes; ++lane)
        flux[lane] = f[lane] - slowFactor * slow[3][lane];
}

#if defined(__SSE2__) || defined(_M_X64)
// slowFluxStep on four lanes in one register per follower, with the same
// results: a step adds d × t where d > 0 and min(0, d) elsewhere, which is
// what max(0, d) × t + min(0, d) comes to for any finite t (d NaN or ±0 adds
// +0 either way), but waits one operation less for t. exp2 maps a register of
// exponents to their powers.
template <typename Exp2>
inline __attribute__ ((always_inline)) __m128 slowFluxLanesStep (__m128 (&slow)[4], __m128 f, __m128 riseLessHalf, __m128 slowFactor,
                                                                Exp2 exp2) noexcept
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 tiny = _mm_set1_ps (1e-12f);
    const __m128 e = exp2 (_mm_div_ps (_mm_mul_ps (_mm_set1_ps (-pi), _mm_max_ps (f, tiny)), _mm_max_ps (slow[3], tiny)));
    const __m128 clamped = _mm_min_ps (_mm_max_ps (_mm_sub_ps (_mm_set1_ps (1.0f), e), zero), _mm_set1_ps (1.0f));
    const __m128 t = _mm_add_ps (_mm_mul_ps (clamped, riseLessHalf), _mm_set1_ps (0.5f));

    __m128 previous = f;
    for (int k = 0; k < 4; ++k)
    {
        const __m128 d = _mm_sub_ps (previous, slow[k]);
        const __m128 rising = _mm_cmpgt_ps (d, zero);
        const __m128 step = _mm_or_ps (_mm_and_ps (rising, _mm_mul_ps (d, t)), _mm_min_ps (d, zero));
        slow[k] = _mm_add_ps (slow[k], step);
        previous = slow[k];
    }
    return _mm_sub_ps (f, _mm_mul_ps (slowFactor, slow[3]));
}

// AudioTriggerFluxEnvelope::exp2Approx on four lanes, bit for bit.
inline __m128 exp2ApproxLanes (__m128 x) noexcept
{
    x = _mm_min_ps (_mm_max_ps (x, _mm_set1_ps (-126.99999237f)), _mm_set1_ps (129.0f));
    const __m128 roundingBias = _mm_set1_ps (12582912.0f);
    const __m128 whole = _mm_sub_ps (_mm_add_ps (_mm_sub_ps (x, _mm_set1_ps (0.5f)), roundingBias), roundingBias);
    const __m128 f = _mm_sub_ps (x, whole);
    __m128 p = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (0.07802452f), f), _mm_set1_ps (0.22606716f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (0.69583356f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (0.9999252f));
    const __m128i bits = _mm_slli_epi32 (_mm_add_epi32 (_mm_cvttps_epi32 (whole), _mm_set1_epi32 (127)), 23);
    return _mm_mul_ps (p, _mm_castsi128_ps (bits));
}
#endif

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
    split = {};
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
    // Rounds to the nearest whole number, ties to even, as nearbyint does in
    // the default rounding mode (|x| stays far below 2^22), but without the
    // library call.
    constexpr float roundingBias = 12582912.0f; // 1.5 × 2^23
    const float whole = ((x - 0.5f) + roundingBias) - roundingBias;
    const float f = x - whole;
    const float p = ((0.07802452f * f + 0.22606716f) * f + 0.69583356f) * f + 0.9999252f;

    // 2^i from its exponent bits: i = -127 gives 0, i = 128 infinity.
    const auto bits = (juce::uint32) ((int) whole + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return p * scale;
}

void AudioTriggerFluxEnvelope::processSplit (int count) noexcept
{
    const float sr = audioMath->getSampleRateFloat();
    attack = clampTo (10000.0f / sr, 0.0f, 0.5f);
    bandRelease = riseLimit = clampTo (200.0f / sr, 0.0f, 0.5f);
    smootherRelease = clampTo (400.0f / sr, 0.0f, 0.5f);
    count = std::min (count, portSize);

    const float g = std::max (0.0f, std::tan (pi * clampTo (500.0f / sr, 0.0f, 0.4999f)));
    const float gain = g / (1.0f + g);
    if (fusedExp2)
        runSplitFused (count, gain);
    else
        runSplitPlain (count, gain);
    output.perSample = true;
}

template <bool FusedExp2>
inline __attribute__ ((always_inline)) void AudioTriggerFluxEnvelope::runSplit (int count, float gain) noexcept
{
    const auto libraryExp2 = [] (float v) __attribute__ ((always_inline)) { return LibraryExp2::compute<FusedExp2> (v); };

    // One loop over the samples: the slow followers wait on one another from
    // sample to sample through a division and 2^x, and the split filter, the
    // fast followers and the output smoother of the following samples run
    // while they wait. States are local copies, kept in registers.
    float split0 = splitState[0], split1 = splitState[1];
    float fast[4][2], slow[4][2], smoother[4];
    std::memcpy (fast, split.fast.s, sizeof (fast));
    std::memcpy (slow, split.slow.s, sizeof (slow));
    std::memcpy (smoother, outputSmoother.s, sizeof (smoother));
    const float release = bandRelease, smoothing = smootherRelease, rise = attack;
    [[maybe_unused]] const float riseLimits[2] { riseLimit, riseLimit };
    const float* left = input.channel (0);
    const float* right = input.channel (1);
    const int step = input.perSample ? 1 : 0;
    float* out = output.channel (0);
#if defined(__SSE2__) || defined(_M_X64)
    __m128 slowPair[4];
    for (int k = 0; k < 4; ++k)
        slowPair[k] = _mm_setr_ps (slow[k][0], slow[k][1], 0.0f, 0.0f);
    const __m128 riseLessHalf = _mm_set1_ps (riseLimit - 0.5f);
#endif

    for (int i = 0; i < count; ++i)
    {
        float levels[2];
        {
            auto splitOne = [gain] (float x, float& state, float& lowIn, float& highIn)
            {
                const float v = (x - state) * gain;
                const float low = state + v;
                state = low + v;
                const float high = x - low;
                lowIn = std::max (lowIn, std::abs (low));
                highIn = std::max (highIn, std::abs (high));
            };
            float lowIn = 0.0f, highIn = 0.0f;
            splitOne (left[i * step], split0, lowIn, highIn);
            splitOne (right[i * step], split1, lowIn, highIn);
            levels[0] = lowIn;
            levels[1] = highIn;
        }

        for (int lane = 0; lane < 2; ++lane)
        {
            const float d = levels[lane] - fast[0][lane];
            fast[0][lane] += maxOf (0.0f, d) * rise + minOf (0.0f, d) * release;
        }
        for (int k = 1; k < 4; ++k)
            for (int lane = 0; lane < 2; ++lane)
            {
                const float d = fast[k - 1][lane] - fast[k][lane];
                fast[k][lane] += maxOf (0.0f, d) + minOf (0.0f, d) * release;
            }

        float flux[2];
#if defined(__SSE2__) || defined(_M_X64)
        {
            const auto pairExp2 = [libraryExp2] (__m128 x) __attribute__ ((always_inline))
            {
                const float e0 = libraryExp2 (_mm_cvtss_f32 (x));
                const float e1 = libraryExp2 (_mm_cvtss_f32 (_mm_shuffle_ps (x, x, _MM_SHUFFLE (1, 1, 1, 1))));
                return _mm_unpacklo_ps (_mm_set_ss (e0), _mm_set_ss (e1));
            };
            const __m128 fluxPair = slowFluxLanesStep (slowPair, _mm_unpacklo_ps (_mm_set_ss (fast[3][0]), _mm_set_ss (fast[3][1])),
                                                       riseLessHalf, _mm_set1_ps (1.25f), pairExp2);
            flux[0] = _mm_cvtss_f32 (fluxPair);
            flux[1] = _mm_cvtss_f32 (_mm_shuffle_ps (fluxPair, fluxPair, _MM_SHUFFLE (1, 1, 1, 1)));
        }
#else
        slowFluxStep<2> (slow, fast[3], riseLimits, 1.25f, libraryExp2, flux);
#endif
        const float raw = std::max (flux[0], std::max (0.0f, flux[1]));

        {
            const float d = raw - smoother[0];
            smoother[0] += maxOf (0.0f, d) * 1.0f + minOf (0.0f, d) * smoothing;
        }
        for (int k = 1; k < 4; ++k)
        {
            const float d = smoother[k - 1] - smoother[k];
            smoother[k] += maxOf (0.0f, d) + minOf (0.0f, d) * smoothing;
        }
        out[i] = smoother[3];
    }

#if defined(__SSE2__) || defined(_M_X64)
    for (int k = 0; k < 4; ++k)
    {
        float lanesOut[4];
        _mm_storeu_ps (lanesOut, slowPair[k]);
        slow[k][0] = lanesOut[0];
        slow[k][1] = lanesOut[1];
    }
#endif
    splitState[0] = split0;
    splitState[1] = split1;
    std::memcpy (split.fast.s, fast, sizeof (fast));
    std::memcpy (split.slow.s, slow, sizeof (slow));
    std::memcpy (outputSmoother.s, smoother, sizeof (smoother));
}

void AudioTriggerFluxEnvelope::runSplitPlain (int count, float gain) noexcept
{
    runSplit<false> (count, gain);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__ ((target ("avx2,fma")))
#endif
void AudioTriggerFluxEnvelope::runSplitFused (int count, float gain) noexcept
{
    runSplit<true> (count, gain);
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
    // The coefficients depend on the rate alone.
    const float sr = audioMath->getSampleRateFloat();
    if (set.preparedRate == sr)
        return;
    set.preparedRate = sr;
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

void AudioTriggerFluxEnvelope::filterBandSet (BandSet& set, float (*levels)[lanes], int count) const noexcept
{
    // Per channel four stages in series, high-pass, high-pass, low-pass,
    // low-pass, on four bands as four lanes. At step t stage k filters sample
    // t - k from what the stage before it put out at the previous step; the
    // stages go from the last to the first so that this output is still
    // there. Each stage sees its samples in order, as sample by sample.
    float carry[2][4][lanes] {};
    // Local copies of the integrators and coefficients, which levels cannot alias.
    float state1[2][4][lanes], state2[2][4][lanes];
    std::memcpy (state1, set.s1, sizeof (state1));
    std::memcpy (state2, set.s2, sizeof (state2));
    const SvfCoefficients edges[2] { set.lowEdge, set.highEdge };

    auto stage = [&] (int c, int k, const float (&in)[lanes])
    {
        const auto& coefficients = edges[k < 2 ? 0 : 1];
        float* s1 = state1[c][k];
        float* s2 = state2[c][k];
        for (int lane = 0; lane < lanes; ++lane)
        {
            const float g = coefficients.g[lane];
            const float hp = (in[lane] - (coefficients.twoR[lane] + g) * s1[lane] - s2[lane]) * coefficients.h[lane];
            const float bp = g * hp + s1[lane];
            s1[lane] = bp + g * hp;
            const float lp = g * bp + s2[lane];
            s2[lane] = lp + g * bp;
            carry[c][k][lane] = k < 2 ? hp : lp;
        }
    };
    auto first = [&] (int c, int i)
    {
        float in[lanes];
        const float x = sample (input, c, i);
        for (int lane = 0; lane < lanes; ++lane)
            in[lane] = x;
        stage (c, 0, in);
    };
    auto emit = [&] (int i)
    {
        for (int lane = 0; lane < lanes; ++lane)
            levels[i][lane] = std::max (std::abs (carry[0][3][lane]), std::abs (carry[1][3][lane]));
    };
    auto edgeStep = [&] (int t)
    {
        for (int c = 0; c < 2; ++c)
        {
            for (int k = 3; k >= 1; --k)
                if (t - k >= 0 && t - k < count)
                    stage (c, k, carry[c][k - 1]);
            if (t < count)
                first (c, t);
        }
        if (t >= 3)
            emit (t - 3);
    };

    int t = 0;
    for (; t < std::min (3, count); ++t)
        edgeStep (t);
    for (; t < count; ++t)
    {
        for (int c = 0; c < 2; ++c)
        {
            stage (c, 3, carry[c][2]);
            stage (c, 2, carry[c][1]);
            stage (c, 1, carry[c][0]);
            first (c, t);
        }
        emit (t - 3);
    }
    for (; t < count + 3; ++t)
        edgeStep (t);

    std::memcpy (set.s1, state1, sizeof (state1));
    std::memcpy (set.s2, state2, sizeof (state2));
}

template <int NumBands>
void AudioTriggerFluxEnvelope::processBands (int count, BandSet* sets, float weight) noexcept
{
    constexpr int numSets = (NumBands + lanes - 1) / lanes;
    const float sr = audioMath->getSampleRateFloat();
    attack = clampTo (10000.0f / sr, 0.0f, 0.5f);
    smootherRelease = clampTo (400.0f / sr, 0.0f, 0.5f);
    count = std::min (count, portSize);

    for (int s = 0; s < numSets; ++s)
    {
        prepareBandSet (sets[s], s * lanes, NumBands);
        filterBandSet (sets[s], bandLevels[s], count);
        FollowerPipeline<lanes> (sets[s].fast.s, attack, sets[s].release, count).run (bandLevels[s]);
    }

    // The slow followers of every set in one loop with the output smoother.
    float* out = output.channel (0);
    output.perSample = true;
    const float smootherReleases[1] { smootherRelease };
    {
        FollowerPipeline<1> smoother (outputSmoother.s, 1.0f, smootherReleases, count);
#if defined(__SSE2__) || defined(_M_X64)
        __m128 slow[numSets][4], riseLessHalf[numSets];
        for (int s = 0; s < numSets; ++s)
        {
            for (int k = 0; k < 4; ++k)
                slow[s][k] = _mm_loadu_ps (sets[s].slow.s[k]);
            riseLessHalf[s] = _mm_sub_ps (_mm_loadu_ps (sets[s].riseLimit), _mm_set1_ps (0.5f));
        }
        const __m128 weights = _mm_set1_ps (weight);
#else
        Followers<lanes> slow[numSets];
        for (int s = 0; s < numSets; ++s)
            slow[s] = sets[s].slow;
#endif

        for (int i = 0; i < count; ++i)
        {
            float sum = 0.0f;
            for (int s = 0; s < numSets; ++s)
            {
                float flux[lanes];
#if defined(__SSE2__) || defined(_M_X64)
                // max (0, weight × flux) per lane, as std::max gives it.
                _mm_storeu_ps (flux, _mm_max_ps (_mm_mul_ps (weights, slowFluxLanesStep (slow[s], _mm_loadu_ps (bandLevels[s][i]),
                                                                                          riseLessHalf[s], _mm_set1_ps (1.5f),
                                                                                          exp2ApproxLanes)),
                                                 _mm_setzero_ps()));
#else
                slowFluxStep<lanes> (
                    slow[s].s, bandLevels[s][i], sets[s].riseLimit, 1.5f, [] (float v) { return exp2Approx (v); }, flux);
                for (float& value : flux)
                    value = std::max (0.0f, weight * value);
#endif
                // The lanes past the last band are computed but not added.
                for (int lane = 0; lane < lanes && s * lanes + lane < NumBands; ++lane)
                    sum += flux[lane];
            }
            smoother.step (i, &sum);
            if (i >= 3)
                out[i - 3] = 2.0f * std::max (0.0f, smoother.out()[0]);
        }
        for (int t = count; t < count + 3; ++t)
        {
            smoother.step (t, nullptr);
            if (t >= 3)
                out[t - 3] = 2.0f * std::max (0.0f, smoother.out()[0]);
        }

        for (int s = 0; s < numSets; ++s)
        {
#if defined(__SSE2__) || defined(_M_X64)
            for (int k = 0; k < 4; ++k)
                _mm_storeu_ps (sets[s].slow.s[k], slow[s][k]);
#else
            sets[s].slow = slow[s];
#endif
        }
    }
}
