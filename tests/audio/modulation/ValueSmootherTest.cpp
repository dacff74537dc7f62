/*
 * Checks how a changed state value glides to its port. A smoother joins one state to one port; a
 * change of the state puts it on a list of active smoothers, and process advances those on the
 * list and takes off the ones that have arrived. A gliding port is per sample and a settled one
 * constant, so the tests read the port's flag to tell the two apart.
 */
#include "audio/modulation/ValueSmootherProcessor.h"
#include "state/model/FloatState.h"
#include "support/AudioServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
struct ValueSmootherFixture : ::testing::Test
{
    void set (FloatState& state, float value) { state.setNormalised (value, StateUpdateContext {}); }

    // Runs pieces of `piece` samples until `total` samples have run and
    // returns the port's value after each sample.
    std::vector<float> run (int total, int piece = 512)
    {
        std::vector<float> values;
        for (int done = 0; done < total; done += piece)
        {
            const int n = std::min (piece, total - done);
            smoothers.process (n);
            // A settled port holds its value in sample 0, which is repeated here so that the
            // result has one entry per sample.
            for (int i = 0; i < n; ++i)
                values.push_back (port.channel (0)[port.perSample ? i : 0]);
        }
        return values;
    }

    AudioServices registry { 44100.0 };
    FloatState mix { 0.0f };
    MonoPort port;
    ValueSmootherProcessor smoothers { registry.provider };
};
} // namespace

TEST_F (ValueSmootherFixture, aStepGlidesThroughTheThirdOrderCurveAndSettles)
{
    auto& smoother = smoothers.addValue (mix, port);
    EXPECT_NEAR (smoother.getCutoff(), 11.4626, 1e-4);
    // The pole follows from the cutoff: exp (-2 * pi * 11.4626 / 44100) = 0.998368.
    EXPECT_NEAR (smoother.getPole(), 0.998368, 1e-6);

    run (512);
    EXPECT_FALSE (port.perSample) << "an unchanged value settles on the first run";
    EXPECT_EQ (port.channel (0)[0], 0.0f);
    EXPECT_EQ (smoothers.getNumActive(), 0);

    set (mix, 1.0f);
    EXPECT_EQ (smoothers.getNumActive(), 1);

    // Pieces of one sample: each run tests whether the samples before it
    // have arrived. The 8876th sample still moves, the run after it settles.
    const auto glide = run (8876, 1);
    EXPECT_NEAR (glide[999], 0.22566, 1e-4);
    for (size_t i = 1; i < glide.size(); ++i)
        ASSERT_GE (glide[i], glide[i - 1]) << "the glide never turns back, at " << i;
    EXPECT_NEAR (glide.back(), 1.0f, 1.0f / 16384.0f);
    EXPECT_TRUE (port.perSample);
    EXPECT_EQ (smoothers.getNumActive(), 1) << "still moving until the next run";

    run (1);
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 1.0f) << "a settled port holds the target itself";
    EXPECT_EQ (smoothers.getNumActive(), 0);
}

TEST_F (ValueSmootherFixture, theGlideFollowsTheSampleRate)
{
    registry.math().setSampleRate (88200.0, 512);
    smoothers.addValue (mix, port);
    // One run first, so that the smoother rests at 0 and the change below starts a glide.
    run (1);
    set (mix, 1.0f);
    // Twice the rate: about the same point of the curve after twice the samples.
    EXPECT_NEAR (run (2000)[1999], 0.2257, 1e-3);
}

TEST_F (ValueSmootherFixture, afterResetAChangedValueJumpsWithoutAGlide)
{
    smoothers.addValue (mix, port);
    run (512);
    set (mix, 0.75f);
    run (100);
    EXPECT_TRUE (port.perSample);

    smoothers.reset();
    EXPECT_EQ (smoothers.getNumActive(), 0);
    set (mix, 0.25f);
    run (512);
    // A glide would still be moving after 512 samples, so a constant port shows that the value was
    // taken over at once.
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 0.25f);
    EXPECT_EQ (smoothers.getNumActive(), 0);
}

TEST_F (ValueSmootherFixture, onlyChangedSmoothersRunAndAt32TheActiveListIsFull)
{
    // Held by pointer, so the states and ports stay in place while the vectors grow.
    std::vector<std::unique_ptr<FloatState>> states;
    std::vector<std::unique_ptr<MonoPort>> ports;
    for (int i = 0; i < 33; ++i)
    {
        states.push_back (std::make_unique<FloatState> (0.0f));
        ports.push_back (std::make_unique<MonoPort>());
        smoothers.addValue (*states.back(), *ports.back());
    }
    EXPECT_EQ (smoothers.getNumActive(), 32) << "the 33rd found the list full";
    // A value counts as active as soon as it is added. These runs settle the unchanged values, so
    // the counts below start from an empty list.
    run (1);
    run (1);
    EXPECT_EQ (smoothers.getNumActive(), 0);

    set (*states[3], 1.0f);
    set (*states[3], 0.5f);
    EXPECT_EQ (smoothers.getNumActive(), 1) << "a second change does not enter it twice";
    run (64);
    for (size_t i = 0; i < ports.size(); ++i)
        EXPECT_EQ (ports[i]->perSample, i == 3) << i;

    for (auto& state : states)
        set (*state, 1.0f);
    // State 3 is still gliding and keeps its one place. States 0 to 2 and 4 to 31 take the other
    // 31, so state 32 finds none.
    EXPECT_EQ (smoothers.getNumActive(), 32);
    run (64);
    EXPECT_FALSE (ports[32]->perSample) << "left out while the list was full";
}

TEST_F (ValueSmootherFixture, aValueThatWasNotANumberDoesNotPoisonTheGlide)
{
    smoothers.addValue (mix, port);
    run (16);
    set (mix, std::numeric_limits<float>::quiet_NaN());
    run (16);
    set (mix, 0.5f);
    run (16);
    // A glide that started from NaN would stay NaN at every step, so the first proper value has to
    // be taken over directly.
    EXPECT_FALSE (port.perSample);
    EXPECT_EQ (port.channel (0)[0], 0.5f);
}
