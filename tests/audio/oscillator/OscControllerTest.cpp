/*
 * Checks how the beat controller turns host tempo, host position, loop length and speed type into
 * the rate, phase and play state of a WaveOsc. A test sets the host and the enum states, calls
 * process, then reads the oscillator or its port. Type 0 takes its phase from the host, types 1
 * and 3 loop freely, and types 2 and 4 play once and wait for a trigger. Oscillator state carries
 * over between process calls, so the order of calls within a test matters.
 */
#include "audio/oscillator/OscControllerBeatRetriggered.h"
#include "audio/oscillator/WaveOsc.h"
#include "support/AudioServices.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double rate = 48000.0;
using SpeedType = OscControllerBeatRetriggeredSpeedType;

struct OscControllerFixture : ::testing::Test
{
    OscControllerFixture()
    {
        // The start level (-1) and the level at the end phase (position 4096 = 0.5 * 8192, level
        // 1) differ, so a port value tells a restart from a held end.
        wave.render (std::vector<WavePoint> { { 0, -1.0f, 3 }, { 4096, 1.0f, 1 } });
        osc.setWave (&wave, &endPhase);
    }

    void hostAt (double bpm, double ppq, int blockSize = 512)
    {
        head.play (bpm, ppq);
        services.math().beginBlock (&head, false, blockSize, 0);
    }

    void setSpeedType (int type) { speedType.setIndex (type, {}); }
    void setLoopLength (int length) { loopLength.setIndex (length, {}); }

    // Declaration order matters: osc and controller are built from services, port and the two enum
    // states, so those must be constructed first.
    AudioServices services { rate };
    TestPlayHead head;
    MonoPort port;
    RenderedWave wave;
    FloatState endPhase { 0.5f, 0.5f };
    EnumState<Defs::LfoLength> loopLength { Defs::LfoLength::quarter };
    EnumState<SpeedType> speedType { SpeedType::tempoSynced };
    WaveOsc osc { services.provider, nullptr, port };
    OscControllerBeatRetriggered controller { services.provider, &loopLength, &speedType };
};
} // namespace

TEST (OscControllerBeat, beatLengthsAreReducedFractionsOfAWholeNote)
{
    const auto& table = OscControllerBeat::beatLengthTable();
    EXPECT_EQ (table[0].num, 1); EXPECT_EQ (table[0].den, 8);
    EXPECT_EQ (table[3].num, 1); EXPECT_EQ (table[3].den, 1);
    EXPECT_EQ (OscControllerBeat::beatLengthInQuarters (0), 0.5);
    EXPECT_EQ (OscControllerBeat::beatLengthInQuarters (1), 1.0);
    EXPECT_EQ (OscControllerBeat::beatLengthInQuarters (2), 2.0);
    EXPECT_EQ (OscControllerBeat::beatLengthInQuarters (3), 4.0);
}

TEST_F (OscControllerFixture, rateFollowsTempoAndLoopLengthInEverySpeedType)
{
    struct Case
    {
        double bpm;
        int loopLength;
        double expectedRate;
    };

    // The rate is bpm / 60 / quarters per loop: 174 bpm at length 0 (0.5 quarters) gives 2.9 / 0.5
    // = 5.8 loops per second.
    const Case cases[] = {
        { 120.0, 0, 4.0 }, { 120.0, 1, 2.0 }, { 120.0, 2, 1.0 }, { 120.0, 3, 0.5 },
        { 90.0, 1, 1.5 },  { 174.0, 0, 5.8 }, { 60.0, 3, 0.25 },
    };

    for (int type = 0; type < 5; ++type)
    {
        setSpeedType (type);
        for (const auto& c : cases)
        {
            setLoopLength (c.loopLength);
            hostAt (c.bpm, 0.0);
            controller.process (osc, 64, 0);
            EXPECT_DOUBLE_EQ (osc.getRate(), c.expectedRate) << "speed type " << type << ", " << c.bpm << " bpm, length " << c.loopLength;
        }
    }
}

TEST_F (OscControllerFixture, syncedPhaseIsTheHostPositionInLoopsWrappedBeforeTheRender)
{
    setLoopLength (2);  // 1/2: two quarter notes
    hostAt (120.0, 2.5);

    controller.process (osc, 64, 0);

    // 2.5 quarters / 2 per loop = 1.25 loops, wrapped to 0.25. The wrapped phase stays at the
    // start of the piece, while getPhase has moved on by the rendered samples.
    EXPECT_EQ (osc.getWrappedPhase(), 0.25);
    EXPECT_FALSE (osc.isStopped());
    EXPECT_DOUBLE_EQ (osc.getPhase(), 0.25 + 64 * 1.0 / rate);
}

TEST_F (OscControllerFixture, syncedPhaseIsReadLatencySamplesBack)
{
    setLoopLength (1);
    // Position 8 is a whole number of loops, so going back by the latency crosses the loop start:
    // -0.0125 must wrap to 0.9875 and not stay negative.
    hostAt (120.0, 8.0);

    controller.process (osc, 64, 300);

    // 300 samples at 2 quarter notes per second, one quarter per loop.
    const double expected = 1.0 - 300.0 * 2.0 / rate;
    EXPECT_NEAR (osc.getWrappedPhase(), expected, 1e-12);
}

TEST_F (OscControllerFixture, retriggeredTypesRunFreelyFromTheirLastRestart)
{
    setSpeedType (1);
    for (double ppq : { 0.0, 3.3, 17.9 })  // the host position is ignored
    {
        hostAt (120.0, ppq);
        controller.process (osc, 512, 0);
    }
    // Three blocks add up to 0.064; following the host would have put the last block at 0.9.
    EXPECT_DOUBLE_EQ (osc.getPhase(), 3 * 512 * 2.0 / rate);

    // A long run stays wrapped into one cycle before each piece.
    for (int i = 0; i < 100; ++i)
        controller.process (osc, 512, 0);
    EXPECT_GE (osc.getWrappedPhase(), 0.0);
    EXPECT_LT (osc.getWrappedPhase(), 1.0);
    EXPECT_LT (osc.getPhase(), 1.0 + 512 * 2.0 / rate);
}

TEST_F (OscControllerFixture, oneShotTypesHoldTheEndValueUntilTheFirstTrigger)
{
    for (int type : { 2, 4 })
    {
        setSpeedType (type);
        // Stopping first keeps the state left by the previous type out of the result.
        osc.stop();
        hostAt (120.0, 0.0);

        controller.process (osc, 512, 0);

        EXPECT_TRUE (osc.isOneShot());
        EXPECT_TRUE (osc.isStopped());
        EXPECT_FALSE (port.perSample);
        EXPECT_EQ (port.channel (0)[0], wave.segments->data()[4096].valueAt (0.0f));
    }

    for (int type : { 1, 3 })
    {
        setSpeedType (type);
        osc.stop();
        controller.process (osc, 512, 0);
        EXPECT_FALSE (osc.isStopped()) << "speed type " << type;
        EXPECT_EQ (port.channel (0)[0], -1.0f);  // the wave from phase 0
    }
}

TEST_F (OscControllerFixture, switchingFromOneShotToLoopingStartsAStoppedOscillatorFromItsPhase)
{
    setSpeedType (2);
    osc.setPhase (0.0);
    osc.start();
    // Play through the end (phase 0.5 at 2 Hz: 12000 samples) and the fade.
    for (int i = 0; i < 30; ++i)
        controller.process (osc, 512, 0);
    ASSERT_TRUE (osc.isStopped());
    // The oscillator comes to rest by playing out because osc.stop() would set the phase to 0, and
    // resuming could then not be told from a restart.
    const double phaseWhenStopped = osc.getPhase();

    setSpeedType (1);
    controller.process (osc, 64, 0);

    EXPECT_FALSE (osc.isStopped());
    EXPECT_FALSE (osc.isOneShot());
    EXPECT_DOUBLE_EQ (osc.getWrappedPhase(), phaseWhenStopped - std::floor (phaseWhenStopped));
}

TEST_F (OscControllerFixture, onlyRetriggeredTypesAnswerRetriggered)
{
    const bool expected[] = { false, true, true, true, true };
    for (int type = 0; type < 5; ++type)
    {
        setSpeedType (type);
        EXPECT_EQ (controller.isRetriggered(), expected[type]) << "speed type " << type;
        EXPECT_EQ (controller.isOneShotSpeedType(), type == 2 || type == 4);
    }
}
