/*
 * Checks the master volume at three levels: the static gain function on a plain buffer, the object
 * that reads its gain from a bound state, and the whole processor rendering with the document's
 * main volume. The last one compares two renders of the same input, so it does not depend on what
 * else the processor does to the signal.
 */
#include "audio/processor/AudioProcessor.h"
#include "audio/processor/MasterVolume.h"
#include "state/model/FloatState.h"
#include "support/DocumentEdits.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // Changed after binding, so the gain must be read from the live state and not be a copy taken
    // by bind().
    mainVolume.setNormalised (0.25f, StateUpdateContext {});
    EXPECT_EQ (volume.getGain(), 0.25f);

    // Unbound before the state goes out of scope: mainVolume is declared after volume and so is
    // destroyed first.
    volume.bind (nullptr);
    EXPECT_EQ (volume.getGain(), 1.0f);
}

TEST (MasterVolume, theProcessorScalesItsOutputByTheDocumentsMainVolume)
{
    constexpr int blockSize = 256;
    // The same input through two processors, one at the document's main
    // volume of a quarter; the used wave is flat, so the unity one passes it.
    auto render = [] (float mainVolume)
    {
        AudioProcessor processor;
        TestPlayHead head;
        processor.setPlayHead (&head);
        processor.prepareToPlay (48000.0, blockSize);
        head.play (120.0, 0.0);
        auto& document = *processor.getAudioDocument();
        EXPECT_TRUE (DocumentEdits::makeWaveFlat (document, 0));
        // Set before the only block. The comparison begins at sample 0, so the volume has to apply
        // in full from the first sample, without a ramp up to it.
        DocumentEdits::set (document.getMainVolume(), mainVolume);

        juce::MidiBuffer midi;
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, 0.5f + 0.2f * std::sin (0.03f * (float) i));
        processor.processBlock (buffer, midi);
        return buffer;
    };

    const auto unity = render (1.0f);
    const auto quarter = render (0.25f);
    float loudest = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
        {
            ASSERT_NEAR (quarter.getSample (c, i), 0.25f * unity.getSample (c, i), 1.0e-6f) << "sample " << i;
            loudest = std::max (loudest, std::abs (unity.getSample (c, i)));
        }
    EXPECT_GT (loudest, 0.1f); // the comparison saw a signal
}
