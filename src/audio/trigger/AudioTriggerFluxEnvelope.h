#pragma once

#include "audio/processor/AudioNode.h"
#include "audio/processor/Port.h"

class AudioMath;

// Turns the audio trigger's stereo detector signal into a mono flux signal
// that jumps at transients, by one of three methods: a two-band split at
// 500 Hz, or three or eight band-passes between 20.6 Hz and 20 kHz whose
// weighted fluxes are summed. The band methods run four bands at a time as
// four lanes. Each method keeps its own states, so a switch of method does not
// clear them. Owned by the audio trigger processor; audio thread, apart from
// construction.
class AudioTriggerFluxEnvelope : public AudioNode
{
public:
    static constexpr int lanes = 4;

    AudioTriggerFluxEnvelope (const ServiceProvider& provider, const StereoPort& detectorInput, MonoPort& fluxOutput);

    void processSplit (int count) noexcept;
    void processThreeBands (int count) noexcept;
    void processEightBands (int count) noexcept;

    // Zeroes every filter, follower and smoother state.
    void reset() noexcept;

    // Band edges in Hz of an n-band method: edge(k) for k = 0..n.
    static float bandEdge (int k, int numBands) noexcept;
    // The polynomial approximations the band methods use.
    static float tanApprox (float w) noexcept;
    static float exp2Approx (float x) noexcept;

private:
    // Four followers in series: the first with attack and release, the others
    // rising at once; one chain per lane.
    template <int Lanes>
    struct Followers
    {
        float s[4][Lanes] {};
    };

    // The two-band split: lane 0 the low band, lane 1 the high band.
    struct SplitBands
    {
        Followers<2> fast, slow;
    };

    // One state-variable stage {g, R, 2R, h} and states per lane.
    struct SvfCoefficients
    {
        float g[lanes] {}, r[lanes] {}, twoR[lanes] {}, h[lanes] {};
    };

    // Four bands side by side: per channel four filter stages (two at the low
    // edge, two at the high edge) with their two integrators, and the band
    // fluxes' followers.
    struct BandSet
    {
        float s1[2][4][lanes] {}, s2[2][4][lanes] {};
        Followers<lanes> fast, slow;
        SvfCoefficients lowEdge, highEdge;
        float release[lanes] {}, riseLimit[lanes] {};
        float preparedRate = 0.0f;
    };

    // The two-band split over count samples; the fused build for processors
    // on which the C library's 2^x uses fused multiply-adds.
    void runSplitPlain (int count, float gain) noexcept;
    void runSplitFused (int count, float gain) noexcept;
    template <bool FusedExp2>
    void runSplit (int count, float gain) noexcept;

    template <int NumBands>
    void processBands (int count, BandSet* sets, float weight) noexcept;
    void prepareBandSet (BandSet& set, int firstBand, int numBands) const noexcept;
    // The band-passes of one set over the sub-block: each band's larger
    // absolute value of the two channels into bandLevels.
    void filterBandSet (BandSet& set, float (*levels)[lanes], int count) const noexcept;

    const StereoPort& input;
    MonoPort& output;
    AudioMath* audioMath = nullptr;

    // Two-band split, per channel.
    float splitState[2] {};
    SplitBands split;

    BandSet threeBandSet;
    BandSet eightBandSets[2];

    Followers<1> outputSmoother;

    // Per call.
    float attack = 0.0f, bandRelease = 0.0f, riseLimit = 0.0f, smootherRelease = 0.0f;

    // Per-sample values between the passes of one call.
    float bandLevels[2][portSize][lanes] {};

    JUCE_DECLARE_NON_COPYABLE (AudioTriggerFluxEnvelope)
};
