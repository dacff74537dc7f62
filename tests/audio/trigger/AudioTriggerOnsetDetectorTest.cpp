#include "audio/math/AudioMath.h"
#include "audio/trigger/AudioTriggerOnsetDetector.h"
#include "audio/trigger/AudioTriggerSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The detector alone on a flux signal the test writes, in calls of any size.
struct DetectorRig
{
    explicit DetectorRig (double rate)
    {
        math.setSampleRate (rate, 512);
        settings.setThreshold (0.1f);
        settings.setDetail (0.5f);
    }

    // Runs flux (and a constant detector level) through the detector in
    // calls of callSize; returns the samples where something came out, with
    // its value.
    std::vector<std::pair<int, float>> run (const std::vector<float>& flux, float level, int callSize)
    {
        std::vector<std::pair<int, float>> out;
        input.setConstant (level);
        for (int start = 0; start < (int) flux.size(); start += callSize)
        {
            const int n = std::min (callSize, (int) flux.size() - start);
            std::copy (flux.begin() + start, flux.begin() + start + n, fluxPort.channel (0));
            fluxPort.perSample = true;
            detector.process (n);
            for (int i = 0; i < n; ++i)
            {
                EXPECT_EQ (output.channel (0)[i], flux[(size_t) (start + i)]) << "the output port carries the flux";
                if (fluxPort.channel (0)[i] != 0.0f)
                    out.emplace_back (start + i, fluxPort.channel (0)[i]);
            }
        }
        return out;
    }

    ServiceProvider provider;
    AudioMath math { provider };
    bool registered = (provider.fillService (ServiceDomain::instance, &math), true);
    AudioTriggerSettings settings;
    StereoPort input;
    MonoPort fluxPort, output;
    AudioTriggerOnsetDetector detector { provider, { input, fluxPort, output, settings } };
};

std::vector<float> stepAt (int position, int length, float height)
{
    std::vector<float> flux ((size_t) length, 0.0f);
    std::fill (flux.begin() + position, flux.end(), height);
    return flux;
}
} // namespace

TEST (AudioTriggerOnsetDetector, onsetComesOutMinLengthMinusOneAfterItsSteepestRise)
{
    struct Case
    {
        double rate;
        int step, callSize;
    };
    const Case cases[] = {
        { 44100.0, 1000, 512 }, { 44100.0, 511, 512 }, { 44100.0, 1000, 1 },
        { 48000.0, 300, 64 },   { 48000.0, 2047, 277 },
    };

    for (const auto& c : cases)
    {
        DetectorRig rig (c.rate);
        const auto out = rig.run (stepAt (c.step, c.step + 4000, 2.0f), 0.75f, c.callSize);
        ASSERT_EQ (out.size(), 1u) << c.rate << ", step at " << c.step;
        EXPECT_EQ (out[0].first, c.step + rig.detector.getMinLength() - 1) << c.rate << ", step at " << c.step;
        EXPECT_EQ (out[0].second, 0.75f) << "an onset carries the detector level";
    }
}

TEST (AudioTriggerOnsetDetector, aShortOnsetFiresWhenItsPeakReachesTheSensitivity)
{
    struct Case
    {
        float detail, peak, level;
        bool fires;
    };
    // detail 1 accepts peaks from 0.001, detail 0 only from 1.0; a short onset
    // fires even with a level below the threshold (0.1).
    const Case cases[] = {
        { 1.0f, 0.002f, 0.05f, true }, { 1.0f, 0.0005f, 0.5f, false },
        { 0.0f, 1.05f, 0.02f, true },  { 0.0f, 0.9f, 0.9f, false },
    };

    for (const auto& c : cases)
    {
        DetectorRig rig (44100.0);
        rig.settings.setDetail (c.detail);
        // A 50-sample pulse, far shorter than minLength.
        std::vector<float> flux (3000, 0.0f);
        std::fill (flux.begin() + 100, flux.begin() + 150, c.peak);
        const auto out = rig.run (flux, c.level, 512);
        EXPECT_EQ (out.size(), c.fires ? 1u : 0u) << c.detail << ", peak " << c.peak;
    }
}

TEST (AudioTriggerOnsetDetector, afterResetAnOnsetIsAlreadyInProgress)
{
    DetectorRig rig (44100.0);
    rig.run (stepAt (10, 600, 1.0f), 0.5f, 512);

    // Reset: active at peak 0, so a flux that rises from 0 does not start a
    // new onset but continues this one, counted from the reset.
    rig.detector.reset();
    const auto out = rig.run (stepAt (50, 2000, 1.0f), 0.5f, 512);
    ASSERT_EQ (out.size(), 1u);
    EXPECT_EQ (out[0].first, 50 + rig.detector.getMinLength() - 1);
}
