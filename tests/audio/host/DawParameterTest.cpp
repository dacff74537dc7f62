#include "audio/host/DawParameter.h"
#include "audio/host/DawParameterHandler.h"
#include "audio/host/DawParameterUpdateFactory.h"
#include "framework/services/ServiceProvider.h"
#include "framework/tasks/TaskQueue.h"
#include "state/dispatch/StateModelTreeTargetProvider.h"
#include "state/model/BoolState.h"
#include "state/model/DocumentEnums.h"
#include "state/model/FloatState.h"
#include "state/model/IntBasedState.h"
#include "support/ManualMillisecondClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
using Legacy = ParameterQuantification::Legacy;

// Records what a host would hear of one parameter.
struct HostRecorder : juce::AudioProcessorParameter::Listener
{
    std::string log; // b(egin), v(alue), e(nd)
    float lastValue = -1.0f;

    void parameterValueChanged (int, float newValue) override
    {
        log += 'v';
        lastValue = newValue;
    }
    void parameterGestureChanged (int, bool starting) override { log += starting ? 'b' : 'e'; }
};

// Five members bound to parameters the way the processor binds them, an
// audio queue with the update factory and a clock the test moves. The
// members stand for the audio document; the message copy is left out.
struct HostParameters : ::testing::Test
{
    HostParameters()
    {
        queue.addTaskFactory (std::move (ownedFactory));

        loopLength.setId (1);
        mix.setId (2);
        handler.addReservedParameters (1);
        length = &handler.addBoundParameter ("Loop Length", loopLength);
        wave = &handler.addBoundParameter ("Used Wave", usedWave);
        band = &handler.addBoundParameter ("Band On", bandOn);
        frequency = &handler.addBoundParameter ("Band Frequency", bandFrequency);
        depth = &handler.addBoundParameter ("Mix", mix);
        handler.padToParameterCount();
        handler.takeDefaultsFromMembers();
    }

    // A user edit of a float member: the drag's gesture around one value.
    static void userDrag (FloatState& member, float value)
    {
        member.beginChangeGesture();
        member.setNormalised (value, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
        member.endChangeGesture();
    }

    ManualMillisecondClock clock { 5000 };
    TaskQueue queue { 1024, "audio" };
    std::unique_ptr<DawParameterUpdateFactory> ownedFactory = std::make_unique<DawParameterUpdateFactory> (12);
    DawParameterUpdateFactory* factory = ownedFactory.get();
    DawParameterHandler handler { factory, 12, ParameterQuantification::Provider<Legacy>::getInstance(), clock };

    EnumState<Defs::LfoLength> loopLength;
    EnumState<Defs::WaveId> usedWave;
    BoolState bandOn;
    FloatState bandFrequency { 0.5f, 0.5f };
    FloatState mix { 1.0f, 1.0f };
    DawParameter *length = nullptr, *wave = nullptr, *band = nullptr, *frequency = nullptr, *depth = nullptr;
};
} // namespace

TEST (ParameterQuantification, legacyStepsOfStateIndexes)
{
    const Legacy q;
    struct Case
    {
        int values;
        float normalised;
        int index;
    };
    const Case toIndex[] = {
        { 4, 0.0f, 0 }, { 4, 0.25f, 1 }, { 4, 0.5f, 2 }, { 4, 0.74f, 2 }, { 4, 0.75f, 3 }, { 4, 1.0f, 3 },
        { 4, 7.0f, 3 }, { 4, -1.0f, 0 }, { 4, std::numeric_limits<float>::quiet_NaN(), 0 },
        { 16, 0.0625f, 1 }, { 16, 0.9375f, 15 }, { 16, 0.93f, 14 }, { 2, 0.49f, 0 }, { 2, 0.5f, 1 },
    };
    for (const auto& c : toIndex)
        EXPECT_EQ (q.indexFromNormalised (c.normalised, c.values), c.index) << c.values << " values at " << c.normalised;

    EXPECT_EQ (q.normalisedFromIndex (0, 4), 0.0f);
    EXPECT_EQ (q.normalisedFromIndex (1, 4), 0.25f);
    EXPECT_EQ (q.normalisedFromIndex (2, 4), 0.5f);
    EXPECT_EQ (q.normalisedFromIndex (3, 4), 1.0f);
    EXPECT_EQ (q.normalisedFromIndex (15, 16), 1.0f);
    EXPECT_EQ (q.normalisedFromIndex (1, 2), 1.0f);
}

TEST_F (HostParameters, slotsStepsAndDefaultsFollowTheirMembers)
{
    ASSERT_EQ (handler.getNumParameters(), 12);
    EXPECT_EQ (length->getNumSteps(), 4);
    EXPECT_EQ (wave->getNumSteps(), 16);
    EXPECT_EQ (band->getNumSteps(), 2);
    EXPECT_EQ (frequency->getNumSteps(), 2147483647);
    EXPECT_FALSE (frequency->isDiscrete());
    EXPECT_TRUE (length->isDiscrete());
    EXPECT_EQ (length->getDefaultValue(), 0.25f); // a quarter note
    EXPECT_EQ (length->getValue(), 0.25f);
    EXPECT_EQ (depth->getDefaultValue(), 1.0f);
    EXPECT_EQ (frequency->getDefaultValue(), 0.5f);

    for (int i : { 0, 6, 7, 8, 9, 10, 11 })
    {
        auto* reserved = handler.getParameter (i);
        EXPECT_EQ (reserved->getName (100), "X (Reserved)");
        EXPECT_FALSE (reserved->isAutomatable());
    }
    EXPECT_TRUE (depth->isAutomatable());
    EXPECT_EQ (depth->getName (3), "Mix");
    EXPECT_EQ (length->getName (4), "Loop");

    EXPECT_EQ (handler.getParameterIndex (1), 1);
    EXPECT_EQ (handler.getParameterIndex (2), 5);
    EXPECT_EQ (handler.getParameterIndex (99), -1);
}

TEST_F (HostParameters, hostValuesReachTheMemberWhenTheAudioQueueRuns)
{
    length->setValue (0.74f);
    EXPECT_EQ (loopLength.getIndex(), 1); // nothing before the queue runs
    queue.runPending();
    EXPECT_EQ (loopLength.getValue(), Defs::LfoLength::half);

    length->setValue (0.75f);
    queue.runPending();
    EXPECT_EQ (loopLength.getValue(), Defs::LfoLength::whole);

    depth->setValue (0.3f);
    queue.runPending();
    EXPECT_EQ (mix.getValue(), 0.3f);
    EXPECT_EQ (depth->getValue(), 0.3f); // the change came from the host: not echoed

    // Only the latest of several values counts, and each parameter is applied once.
    int changes = 0;
    auto watch = mix.createValueAdapterListener (false, [&changes] (ValueAdapter&, StateUpdateContext) { ++changes; });
    depth->setValue (0.4f);
    depth->setValue (0.5f);
    depth->setValue (0.6f);
    depth->setValue (0.6f); // unchanged: posts nothing
    EXPECT_EQ (queue.getPendingCount(), 1); // a queued update carries the later values too
    queue.runPending();
    EXPECT_EQ (mix.getValue(), 0.6f);
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (factory->getPendingCount(), 0u);

    // A placeholder takes host values and applies them to nothing.
    handler.getParameter (0)->setValue (0.9f);
    queue.runPending();
    EXPECT_EQ (handler.getParameter (0)->getValue(), 0.9f);
}

TEST_F (HostParameters, aHostValueAfterAUserEditWaitsUntil1200Milliseconds)
{
    // Counters just before the 32-bit wrap and far from it: the hold-back
    // ends on time either way.
    for (juce::uint32 start : { 5000u, 0xffffffffu - 500u, 0xffffffffu - 1199u, 0xffffffffu })
    {
        clock.set (start);
        userDrag (mix, 0.2f);
        EXPECT_EQ (depth->getValue(), 0.2f);

        clock.set (start + 300);
        depth->setValue (0.7f);
        queue.runPending();
        EXPECT_EQ (mix.getValue(), 0.2f) << "at " << start;

        // A value for another member is applied at once.
        frequency->setValue (0.9f);
        clock.set (start + 1199);
        depth->setValue (0.8f); // the latest value counts
        queue.runPending();
        EXPECT_EQ (mix.getValue(), 0.2f) << "at " << start;
        EXPECT_EQ (bandFrequency.getValue(), 0.9f) << "at " << start;

        clock.set (start + 1200);
        queue.runPending();
        EXPECT_EQ (mix.getValue(), 0.8f) << "at " << start;
        frequency->setValue (0.5f);
        queue.runPending();
    }

    // Weeks later the old hold-back is not in force again.
    clock.set (5000u + 0x80000000u);
    depth->setValue (0.1f);
    queue.runPending();
    EXPECT_EQ (mix.getValue(), 0.1f);
}

TEST_F (HostParameters, aLoadClearsTheHoldBack)
{
    userDrag (mix, 0.2f);
    mix.setNormalised (0.4f, StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    EXPECT_EQ (depth->getValue(), 0.4f);

    depth->setValue (0.6f);
    queue.runPending();
    EXPECT_EQ (mix.getValue(), 0.6f);
}

TEST_F (HostParameters, memberChangesReachTheHostWithGestures)
{
    HostRecorder host;
    depth->addListener (&host);
    length->addListener (&host);

    userDrag (mix, 0.25f); // the float leaf announces its gesture
    EXPECT_EQ (host.log, "bve");
    EXPECT_EQ (host.lastValue, 0.25f);

    // A change outside a gesture gets one of its own.
    host.log.clear();
    loopLength.setIndex (3, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_EQ (host.log, "bve");
    EXPECT_EQ (length->getValue(), 1.0f);

    // Nested gestures open and close one host gesture.
    host.log.clear();
    mix.beginChangeGesture();
    mix.beginChangeGesture();
    mix.setNormalised (0.5f, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    mix.endChangeGesture();
    mix.endChangeGesture();
    EXPECT_EQ (host.log, "bve");

    // A load tells the value without a gesture; a host change is not echoed.
    host.log.clear();
    mix.setNormalised (0.75f, StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    mix.setNormalised (0.1f, StateUpdateContext::ofKind (StateUpdateContext::hostChange));
    EXPECT_EQ (host.log, "v");
    EXPECT_EQ (depth->getValue(), 0.75f);
    EXPECT_EQ (queue.getPendingCount(), 0);

    depth->removeListener (&host);
    length->removeListener (&host);
}

TEST_F (HostParameters, nonZeroTestReadsTheMembersStep)
{
    // A value of another step than the member's counts as the member's value.
    EXPECT_FALSE (band->isNonZero (0.0f));
    EXPECT_FALSE (band->isNonZero (1.0f));
    bandOn.setIndex (1, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_TRUE (band->isNonZero (1.0f));
    EXPECT_TRUE (band->isNonZero (0.0f));
    EXPECT_TRUE (depth->isNonZero (std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE (depth->isNonZero (0.0f));
}

TEST (HostParameterBinding, theListenerWatchesTheMessageCopyAndHostValuesGoToTheAudioCopy)
{
    struct RootContext : StateModelEnvironment::Context
    {
        StateModel* getParent() const override { return nullptr; }
        const VariableDescriptor* getMember() const override { return nullptr; }
    } root;

    // Two copies of one member with the same id, the message one registered.
    FloatState filler, audioMix (1.0f, 1.0f), messageMix (1.0f, 1.0f);
    StateModelTreeTargetProvider messageTargets ("ui");
    messageTargets.visit (filler, root);
    messageTargets.visit (messageMix, root);
    audioMix.setId (messageMix.getId());

    ServiceProvider provider;
    provider.fillService (ServiceDomain::message, &messageTargets);

    ManualMillisecondClock clock;
    TaskQueue queue (64, "audio");
    auto owned = std::make_unique<DawParameterUpdateFactory> (12);
    auto* factory = owned.get();
    queue.addTaskFactory (std::move (owned));
    DawParameterHandler handler (factory, 12, ParameterQuantification::Provider<Legacy>::getInstance(), clock, &provider);
    auto& mixParameter = handler.addBoundParameter ("Mix", audioMix);

    messageMix.setNormalised (0.4f, StateUpdateContext::ofKind (StateUpdateContext::messageChange));
    EXPECT_EQ (mixParameter.getValue(), 0.4f);
    audioMix.setNormalised (0.9f, StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    EXPECT_EQ (mixParameter.getValue(), 0.4f);

    clock.advance (DawParameter::holdBackMs);
    mixParameter.setValue (0.6f);
    queue.runPending();
    EXPECT_EQ (audioMix.getValue(), 0.6f);
    EXPECT_EQ (messageMix.getValue(), 0.4f);
    EXPECT_EQ (handler.getParameterIndex (messageMix.getId()), 0);
}
