/*
 * Checks how a gain is applied to a buffer and where the gain comes from. The static apply is
 * tested with plain numbers, the binding to a state through getGain alone.
 */
#include "audio/MasterVolume.h"
#include "state/FloatState.h"

#include <gtest/gtest.h>

#include <limits>

TEST (MasterVolume, unityIsBitExactZeroClearsOtherGainsMultiply)
{
    struct Case
    {
        float gain;
        float expected; // for an input sample of 0.3
    };
    const Case cases[] = {
        { 1.0f, 0.3f },
        { 0.0f, 0.0f },
        { 0.5f, 0.3f * 0.5f },
        { 2.0f, 0.3f * 2.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.3f }, // never NaN audio
        { std::numeric_limits<float>::infinity(), 0.3f },
    };

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer (2, 16);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 16; ++i)
                buffer.setSample (ch, i, 0.3f);

        MasterVolume::apply (buffer, c.gain);
        // Compared without tolerance, so unity must return the samples bit for bit.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 16; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), c.expected) << "gain " << c.gain;
    }
}

TEST (MasterVolume, followsTheStateItIsBoundToAndIsUnityUnbound)
{
    ServiceProvider provider;
    MasterVolume volume (provider);
    EXPECT_EQ (volume.getGain(), 1.0f);

    FloatState mainVolume { 1.0f };
    volume.bind (&mainVolume);
    mainVolume.setNormalised (0.25f, StateUpdateContext {});
    EXPECT_EQ (volume.getGain(), 0.25f);

    // Unbinding goes back to unity instead of keeping the last 0.25. It also comes before
    // mainVolume ends, which is destroyed ahead of volume.
    volume.bind (nullptr);
    EXPECT_EQ (volume.getGain(), 1.0f);
}
