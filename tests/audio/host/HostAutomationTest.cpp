#include "audio/processor/AudioProcessor.h"
#include "support/DocumentEdits.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

// Host automation of the processor's parameters: a value the host sets
// reaches the modulation's member when the next block runs the audio queue.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int loopLengthSlot = 1, usedWaveSlot = 3, mixSlot = 11;

float inputAt (int channel, int i) { return 0.5f + 0.3f * std::sin (0.021f * (float) i + (float) channel); }

struct Automation : ::testing::Test
{
    Automation()
    {
        processor->setPlayHead (&head);
        processor->prepareToPlay (rate, blockSize);
        head.play (120.0, 0.0);
    }

    void setParameter (int slot, float value) { processor->getParameters()[slot]->setValue (value); }

    juce::AudioBuffer<float> runBlock()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, inputAt (c, i));
        processor->processBlock (buffer, midi);
        return buffer;
    }

    // A second of blocks: the gliding controls arrive.
    void settle()
    {
        for (int block = 0; block < (int) rate / blockSize; ++block)
            runBlock();
    }

    TestPlayHead head;
    juce::MidiBuffer midi;
    std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
};
} // namespace

TEST_F (Automation, loopLengthStepsFollowTheLegacyMapping)
{
    struct Case
    {
        float value;
        Defs::LfoLength length;
    };
    const Case cases[] = {
        { 0.0f, Defs::LfoLength::eighth }, { 0.25f, Defs::LfoLength::quarter }, { 0.5f, Defs::LfoLength::half },
        { 0.74f, Defs::LfoLength::half },  { 0.75f, Defs::LfoLength::whole },   { 1.0f, Defs::LfoLength::whole },
    };

    auto& length = processor->getAudioDocument()->loopLength;
    for (const auto& c : cases)
    {
        setParameter (loopLengthSlot, c.value);
        runBlock();
        EXPECT_EQ (length.getValue(), c.length) << "at " << c.value;
    }
}

TEST_F (Automation, usedWaveAndMixChangeTheOutput)
{
    // Wave 0 flat at 1 passes the signal; wave 3 without points halves it at full mix.
    auto& document = *processor->getAudioDocument();
    ASSERT_TRUE (DocumentEdits::makeWaveFlat (document, 0));
    ASSERT_TRUE (DocumentEdits::setWavePoints (document, 3, {}));
    EXPECT_EQ (runBlock().getSample (0, 10), inputAt (0, 10));

    setParameter (usedWaveSlot, 3.0f / 16.0f);
    EXPECT_EQ (runBlock().getSample (0, 10), 0.5f * inputAt (0, 10));

    // The mix glides: it moves at once and arrives within a second.
    setParameter (mixSlot, 0.0f);
    const float gliding = runBlock().getSample (0, 500);
    EXPECT_GT (gliding, 0.5f * inputAt (0, 500));
    EXPECT_LT (gliding, inputAt (0, 500));
    settle();
    EXPECT_EQ (runBlock().getSample (0, 10), inputAt (0, 10));

    setParameter (mixSlot, 0.5f);
    settle();
    EXPECT_NEAR (runBlock().getSample (0, 10), 0.75f * inputAt (0, 10), 1e-4f);
}

TEST_F (Automation, hostValuesThatAreNoNumberLeaveTheContinuousMembers)
{
    // A host may send anything through a VST2 setParameter. Infinity and NaN
    // are no value of a continuous member: it keeps its value, and the
    // output stays a number.
    constexpr int bandFrequencySlot = 9;
    constexpr int bandOnSlot = 8;
    const float inf = std::numeric_limits<float>::infinity();

    for (const int slot : { bandFrequencySlot, mixSlot })
    {
        for (const float value : { std::numeric_limits<float>::quiet_NaN(), inf, -inf })
        {
            auto fresh = std::make_unique<AudioProcessor>();
            fresh->setPlayHead (&head);
            fresh->prepareToPlay (rate, blockSize);
            processor = std::move (fresh);
            auto& member = slot == mixSlot ? processor->getAudioDocument()->mix : processor->getAudioDocument()->bandFrequency;
            setParameter (bandOnSlot, 1.0f);
            runBlock();
            const float before = member.getValue();

            setParameter (slot, value);
            bool finite = true;
            for (int block = 0; block < 8; ++block)
            {
                const auto output = runBlock();
                for (int c = 0; c < output.getNumChannels(); ++c)
                    for (int i = 0; i < output.getNumSamples(); ++i)
                        finite = finite && std::isfinite (output.getSample (c, i));
            }
            EXPECT_EQ (member.getValue(), before) << "slot " << slot << " value " << value;
            EXPECT_TRUE (finite) << "slot " << slot << " value " << value;
        }
    }
}
