/*
 * Compares the modulation node's output, sample by sample, with formulas written out again here.
 * The node reads main input, wave, mix and band frequency from the shared ports, where an input
 * holds either one constant or a value per sample, and writes the output port. A test fills the
 * ports and sets the two band switches, calls process and then compares. The low-pass state lives
 * in the node and carries over between process calls, so a reference filter that starts at zero
 * needs a node that has not yet run in band mode.
 */
#include "audio/processor/AllPorts.h"
#include "audio/modulation/TidewellModulation.h"
#include "support/AudioServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int count = 200;

// The channel number shifts the phase by one radian, so the two channels differ and a swap between
// them shows up.
float inputAt (int channel, int i) { return std::sin (0.05f * (float) i + (float) channel) * 0.8f; }
float waveAt (int i) { return std::cos (0.013f * (float) i); }
float mixAt (int i) { return 0.5f + 0.5f * std::sin (0.007f * (float) i); }

float gainOf (float wave, float mix) { return (wave * 0.5f - 0.5f) * mix + 1.0f; }

// The engine's trapezoidal one-pole low-pass, written out once more.
struct ReferenceLowPass
{
    float s = 0.0f;

    float process (float x, float G)
    {
        // The step v is used twice, once to reach the output and once more to reach the next
        // state. From s = 0 with x = 1 and G = 0.5: v = 0.5, low = 0.5 and s = 1.
        const float v = (x - s) * G;
        const float low = s + v;
        s = low + v;
        return low;
    }
};

float referenceG (float x, float sampleRate)
{
    // Each 0.125 of x is one octave: x = 0.5 gives 20 * 2^4 = 320 Hz and x = 1 gives 5120 Hz.
    const float fc = 20.0f * std::exp2 (8.0f * x);
    // Kept just under half the sample rate, where the tangent below would run to infinity.
    const float f = std::min (0.4999f, std::max (0.0f, fc / sampleRate));
    const float g = std::tan (3.1415927f * f);
    return g / (g + 1.0f);
}

struct ModulationFixture : ::testing::Test
{
    ModulationFixture()
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < count; ++i)
                ports.mainInput.channel (c)[i] = inputAt (c, i);
        // The flag makes the node read a value for each sample; without it the curves above would
        // count as one constant per channel.
        ports.mainInput.perSample = true;
    }

    // A constant port, or one per-sample curve.
    static void fill (MonoPort& port, bool perSample, float constant, float (*curve) (int))
    {
        // The constant goes in first and holds unless a curve overwrites it. The flag is raised
        // once the samples are in place.
        port.setConstant (constant);
        if (perSample)
        {
            for (int i = 0; i < count; ++i)
                port.channel (0)[i] = curve (i);
            port.perSample = true;
        }
    }

    // With perSample true the constant has no effect, as the curve replaces it; the same goes for
    // setMix.
    void setWave (bool perSample, float constant = 0.0f) { fill (ports.wave, perSample, constant, waveAt); }
    void setMix (bool perSample, float constant = 1.0f) { fill (ports.mix, perSample, constant, mixAt); }

    void setBand (bool on, bool solo, float frequency = 0.5f, bool sweep = false)
    {
        bandOn.setIndex (on ? 1 : 0, {});
        bandSolo.setIndex (solo ? 1 : 0, {});
        ports.bandFrequency.setConstant (frequency);
        if (sweep)
        {
            // Sweeps from 0 to 199 / 200 = 0.995, so the filter coefficient differs from sample to
            // sample.
            for (int i = 0; i < count; ++i)
                ports.bandFrequency.channel (0)[i] = (float) i / (float) count;
            ports.bandFrequency.perSample = true;
        }
    }

    // A constant port keeps its value in sample 0, so the index falls back to 0.
    float waveValue (int i) const { return ports.wave.channel (0)[ports.wave.perSample ? i : 0]; }
    float mixValue (int i) const { return ports.mix.channel (0)[ports.mix.perSample ? i : 0]; }
    float frequencyValue (int i) const { return ports.bandFrequency.channel (0)[ports.bandFrequency.perSample ? i : 0]; }
    float out (int c, int i) const { return ports.output.channel (c)[i]; }

    AudioServices services { 44100.0 };
    AllPorts ports;
    BoolState bandOn { false };
    BoolState bandSolo { false };
    // Declared last, as it takes the provider, the ports and both switches. It reads the switches
    // when it processes, so a test may change them between calls.
    TidewellModulation modulation { services.provider, ports, &bandOn, &bandSolo };
};
} // namespace

TEST_F (ModulationFixture, fullBandGainIsOnePlusMixTimesHalfWaveMinusHalf)
{
    struct Case
    {
        bool wavePerSample;
        float wave;
        bool mixPerSample;
        float mix;
    };

    // All four pairings of constant and per-sample wave and mix occur. A number next to true is a
    // filler that the curve overwrites.
    const Case cases[] = {
        { true, 0.0f, false, 1.0f },  { true, 0.0f, false, 0.3f }, { true, 0.0f, true, 0.0f },
        { false, -1.0f, false, 1.0f }, { false, 0.2f, true, 0.0f }, { false, 1.0f, false, 0.77f },
    };

    for (const auto& c : cases)
    {
        setWave (c.wavePerSample, c.wave);
        setMix (c.mixPerSample, c.mix);
        setBand (false, false);

        modulation.process (count);

        ASSERT_TRUE (ports.output.perSample);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < count; ++i)
                ASSERT_NEAR (out (ch, i), gainOf (waveValue (i), mixValue (i)) * inputAt (ch, i), 1e-7f)
                    << "wave " << c.wave << (c.wavePerSample ? " per sample" : "") << ", mix " << c.mix
                    << (c.mixPerSample ? " per sample" : "") << ", sample " << i;
    }
}

TEST_F (ModulationFixture, gainLimitsAreExact)
{
    struct Case
    {
        float wave, mix, gain;
    };

    // At full mix the lowest wave silences; at mix 0 or wave 1 the signal passes.
    const Case cases[] = { { -1.0f, 1.0f, 0.0f }, { 1.0f, 1.0f, 1.0f }, { 1.0f, 0.4f, 1.0f },
                           { 0.3f, 0.0f, 1.0f },  { -1.0f, 0.5f, 0.5f }, { 0.0f, 1.0f, 0.5f } };

    // Each case runs in both forms: fillConstant spreads the mix over the samples, so the same
    // values take the per-sample path and must give the same result.
    for (bool mixPerSample : { false, true })
        for (const auto& c : cases)
        {
            setWave (false, c.wave);
            setMix (false, c.mix);
            if (mixPerSample)
                MonoPort::fillConstant (ports.mix, count);
            setBand (false, false);

            modulation.process (count);

            // Compared exactly and not within a tolerance: a gain of 1 has to return the input
            // itself, and a gain of 0 has to silence it.
            for (int i = 0; i < count; ++i)
                ASSERT_EQ (out (0, i), c.gain * inputAt (0, i)) << "wave " << c.wave << ", mix " << c.mix;
        }
}

TEST_F (ModulationFixture, bandModeDipsOnlyTheLowBandAndSoloOutputsIt)
{
    struct Case
    {
        bool solo, sweep, wavePerSample, mixPerSample;
    };

    // All four pairs of solo and sweep occur, with wave and mix in differing forms among them.
    const Case cases[] = {
        { false, false, true, false }, { true, false, true, false }, { false, true, true, true },
        { true, true, false, true },   { false, false, false, false }, { true, true, true, true },
    };

    for (const auto& c : cases)
    {
        // A fresh node, so every case starts from a zero filter.
        TidewellModulation node { services.provider, ports, &bandOn, &bandSolo };
        setWave (c.wavePerSample, -0.6f);
        setMix (c.mixPerSample, 0.8f);
        setBand (true, c.solo, 0.35f, c.sweep);

        node.process (count);

        for (int ch = 0; ch < 2; ++ch)
        {
            // One filter for each channel, starting at zero like the fresh node, so state shared
            // between channels would show.
            ReferenceLowPass filter;
            for (int i = 0; i < count; ++i)
            {
                const float x = inputAt (ch, i);
                const float low = filter.process (x, referenceG (frequencyValue (i), 44100.0f));
                const float gain = gainOf (waveValue (i), mixValue (i));
                // x - low is the high band, which keeps its full level and is left out in solo. At
                // gain 1 the first two terms of the band form add up to x again.
                const float expected = c.solo ? low * gain : (x - low) + low * gain;
                ASSERT_NEAR (out (ch, i), expected, 1e-6f)
                    << (c.solo ? "solo" : "band") << (c.sweep ? ", swept" : "") << ", channel " << ch << ", sample " << i;
            }
        }
    }
}

TEST_F (ModulationFixture, mixZeroPassesInEveryModeButSolo)
{
    setWave (true);
    setMix (false, 0.0f);

    for (bool band : { false, true })
    {
        // At gain 1 the two bands add back to the input whatever the filter holds, so the
        // fixture's node can be used for both passes.
        setBand (band, false);
        modulation.process (count);
        for (int i = 0; i < count; ++i)
            ASSERT_NEAR (out (1, i), inputAt (1, i), 1e-6f) << (band ? "band" : "full band");
    }

    // Solo outputs the filtered band alone, so the state left by the band pass above would show. A
    // new node starts from zero as the reference does.
    TidewellModulation node { services.provider, ports, &bandOn, &bandSolo };
    setBand (true, true);
    node.process (count);
    ReferenceLowPass filter;
    for (int i = 0; i < count; ++i)
        ASSERT_NEAR (out (1, i), filter.process (inputAt (1, i), referenceG (0.5f, 44100.0f)), 1e-6f);
}

TEST_F (ModulationFixture, fullDipInBandModeLeavesTheHighBand)
{
    setWave (false, -1.0f);
    setMix (false, 1.0f);
    // The gain is (-0.5 - 0.5) * 1 + 1 = 0, so of x - low + low * gain just x - low remains.
    setBand (true, false, 0.2f);

    modulation.process (count);

    ReferenceLowPass filter;
    for (int i = 0; i < count; ++i)
    {
        const float x = inputAt (0, i);
        ASSERT_NEAR (out (0, i), x - filter.process (x, referenceG (0.2f, 44100.0f)), 1e-6f);
    }
}

TEST_F (ModulationFixture, filterStatePersistsAcrossPiecesAndRestsWhileBandModeIsOff)
{
    setWave (true);
    setMix (false, 1.0f);
    setBand (true, false);
    modulation.process (count);
    // A copy, so the later process calls cannot change the value compared with.
    const auto afterBand = modulation.getFilter (0);

    // Off: neither cleared nor advanced.
    setBand (false, false);
    modulation.process (count);
    EXPECT_EQ (modulation.getFilter (0).state, afterBand.state);

    // Solo toggled on: the filter runs on from where it was.
    setBand (true, true);
    modulation.process (count);

    // Seeded with the saved state and not with zero: the input starts over at sample 0, but the
    // filter does not.
    ReferenceLowPass filter { afterBand.state };
    const float G = referenceG (0.5f, 44100.0f);
    for (int i = 0; i < count; ++i)
    {
        const float low = filter.process (inputAt (0, i), G);
        ASSERT_NEAR (out (0, i), low * gainOf (waveAt (i), 1.0f), 1e-6f);
    }
    EXPECT_EQ (modulation.getFilter (0).lastInput, inputAt (0, count - 1));
}

TEST_F (ModulationFixture, bandCoefficientMapsTheControlOntoEightOctavesFromTwentyHertz)
{
    struct Case
    {
        double sampleRate;
        float x;
        float frequency;  // normalised, after the limit
    };

    // A control that is not a number is expected to end at frequency 0, so that g and G both come
    // out as 0 and no NaN reaches the filter.
    const Case cases[] = {
        { 44100.0, 0.0f, 20.0f / 44100.0f },
        { 44100.0, 0.5f, 320.0f / 44100.0f },
        { 44100.0, 1.0f, 5120.0f / 44100.0f },  // 0.1161
        { 8000.0, 1.0f, 0.4999f },              // 0.64, limited
        { 48000.0, std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };

    for (const auto& c : cases)
    {
        // Has to come before bandCoefficient, which takes the sample rate from the shared math
        // service.
        services.math().setSampleRate (c.sampleRate, 512);
        const auto coefficient = modulation.bandCoefficient (c.x);
        const float g = std::tan (3.1415927f * c.frequency);
        // The tolerance grows with g above 1. At the limit of 0.4999 g is about 3183, where
        // neighbouring floats lie further apart than a fixed 1e-6.
        EXPECT_NEAR (coefficient.g, g, 1e-6f * std::max (1.0f, g)) << c.sampleRate << " Hz, x " << c.x;
        EXPECT_NEAR (coefficient.G, g / (g + 1.0f), 1e-6f);
    }
}

TEST_F (ModulationFixture, constantInputIsReadAsOneValuePerChannel)
{
    ports.mainInput.setConstant (0.25f);
    // Just sample 0 of channel 1 is set, so a node that walked through the constant input would
    // not find -0.5 throughout. The two values differ to show that each channel has its own.
    ports.mainInput.channel (1)[0] = -0.5f;
    setWave (true);
    setMix (false, 0.6f);
    setBand (false, false);

    modulation.process (count);

    for (int i = 0; i < count; ++i)
    {
        ASSERT_NEAR (out (0, i), gainOf (waveAt (i), 0.6f) * 0.25f, 1e-7f);
        ASSERT_NEAR (out (1, i), gainOf (waveAt (i), 0.6f) * -0.5f, 1e-7f);
    }
}
