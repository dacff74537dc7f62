/*
 * Checks the index, normalised and text views that bool, int, enum and float states share through
 * ValueAdapter, along with their listeners, gestures and clones. Integer-based states map 0 to 1
 * onto their steps, while a float state keeps the exact number and reports just two steps. The
 * last test covers EnumArrayModel, whose elements are such float states.
 */
#include "state/StateTestModels.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Being a template over the state type, it gives each type a plain function with the same
// signature, which the case table can store as a pointer.
template <typename S>
int indexAfterSetNormalised (float x)
{
    S state;
    state.setNormalised (x, {});
    return state.getIndex();
}
} // namespace

TEST (ValueAdapter, integerStatesQuantiseNormalisedValues)
{
    struct Case
    {
        const char* state;
        int (*indexFor) (float);
        float normalised;
        int index;
    };

    // The index is the normalised value times (steps - 1), rounded with halves going up and kept
    // within the steps. With 3 steps, 0.74 gives 1.48 and so 1, while 0.75 gives 1.5 and so 2.
    // Values outside 0 to 1 end at the nearest step and a NaN gives 0. The largest step count
    // matters because 2147483646 has no exact float, so rounding in float could leave the int
    // range.
    const Case cases[] = {
        { "3 steps", indexAfterSetNormalised<EnumState<AudioTriggerProcessorAlgorithm>>, 0.74f, 1 },
        { "3 steps", indexAfterSetNormalised<EnumState<AudioTriggerProcessorAlgorithm>>, 0.75f, 2 },
        { "3 steps", indexAfterSetNormalised<EnumState<AudioTriggerProcessorAlgorithm>>, 1.0f, 2 },
        { "4 steps", indexAfterSetNormalised<EnumState<Defs::LfoLength>>, 1.0f, 3 },
        { "4 steps", indexAfterSetNormalised<EnumState<Defs::LfoLength>>, 0.5f, 2 },
        { "4 steps", indexAfterSetNormalised<EnumState<Defs::LfoLength>>, 0.49f, 1 },
        { "4 steps", indexAfterSetNormalised<EnumState<Defs::LfoLength>>, 5.0f, 3 },
        { "4 steps", indexAfterSetNormalised<EnumState<Defs::LfoLength>>, -0.5f, 0 },
        { "4 steps", indexAfterSetNormalised<EnumState<Defs::LfoLength>>, std::numeric_limits<float>::quiet_NaN(), 0 },
        { "129 steps", indexAfterSetNormalised<IntState<129>>, 1.0f, 128 },
        { "257 steps", indexAfterSetNormalised<EnumState<MidiDevice>>, 1.0f, 256 },
        { "bool", indexAfterSetNormalised<BoolState>, 0.5f, 1 },
        { "bool", indexAfterSetNormalised<BoolState>, 0.49f, 0 },
        { "max steps", indexAfterSetNormalised<IntState<2147483647>>, 1.0f, 2147483646 },
        { "max steps", indexAfterSetNormalised<IntState<2147483647>>, 2.0f, 2147483646 },
        { "float", indexAfterSetNormalised<FloatState>, 0.49f, 0 },
        { "float", indexAfterSetNormalised<FloatState>, 0.5f, 1 },
        { "float", indexAfterSetNormalised<FloatState>, 3.0e9f, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.indexFor (c.normalised), c.index) << c.state << " at " << c.normalised;
}

TEST (ValueAdapter, normalisedValuesAndStepping)
{
    IntState<129> note;
    note.setIndex (64, {});
    // 129 steps have 128 intervals, so index 64 is 64 / 128 = 0.5.
    EXPECT_EQ (note.getNormalised(), 0.5f);
    EXPECT_EQ (note.getNumSteps(), 129);

    IntState<1> single;
    // With one step there are no intervals to divide by; the normalised value is 0 and stepping
    // stays on index 0.
    EXPECT_EQ (single.getNormalised(), 0.0f);
    EXPECT_EQ (single.getNextIndex(), 0);

    EnumState<AudioTriggerProcessorAlgorithm> algorithm;
    EXPECT_EQ (algorithm.getIndex(), 1);
    EXPECT_EQ (algorithm.getDefaultNormalised(), 0.5f);
    algorithm.setIndex (0, {});
    // Stepping wraps at both ends: before 0 comes the last index, 2, and after 2 comes 0.
    EXPECT_EQ (algorithm.getPreviousIndex(), 2);
    algorithm.setIndex (2, {});
    EXPECT_EQ (algorithm.getNextIndex(), 0);

    BoolState on (true);
    EXPECT_EQ (on.getNextIndex(), 0);
    EXPECT_EQ (on.getDefaultIndex(), 1);
    EXPECT_EQ (on.getText(), "1");

    // The widest integer state steps and scales without overflow.
    IntState<2147483647> mode;
    mode.setIndex (2147483646, {});
    EXPECT_EQ (mode.getNextIndex(), 0);
    EXPECT_EQ (mode.getNormalised(), 1.0f);
    mode.setIndex (0, {});
    EXPECT_EQ (mode.getPreviousIndex(), 2147483646);
    mode.setIndex (std::numeric_limits<int>::max(), {}); // beyond the steps: refused
    EXPECT_EQ (mode.getIndex(), 0);
    EXPECT_EQ (mode.getNextIndex(), 1);
}

TEST (ValueAdapter, floatStateHasTwoStepsAndStoresExactly)
{
    // The first argument is the value and the second the default: 0.3 rounds to index 0 and 0.7 to
    // index 1.
    FloatState level (0.3f, 0.7f);
    EXPECT_TRUE (level.isContinuous());
    EXPECT_EQ (level.getNumSteps(), 2);
    EXPECT_EQ (level.getIndex(), 0);
    EXPECT_EQ (level.getDefaultIndex(), 1);

    level.setIndex (1, {});
    EXPECT_EQ (level.getValue(), 1.0f);
    level.setIndex (0, {});
    EXPECT_EQ (level.getValue(), 0.0f);
    // Unlike the integer-based states, a float state does not clamp, so 1.5 is stored as it is.
    level.setNormalised (1.5f, {});
    EXPECT_EQ (level.getValue(), 1.5f);
    EXPECT_EQ (level.getText(), "1.5");
}

TEST (ValueAdapter, listenerCalledAtOnceThenOnChangesUntilHandleDeleted)
{
    EnumState<Defs::LfoLength> length;
    length.setDefaultChangeKind (StateUpdateContext::audioChange);
    std::vector<std::pair<int, int>> calls; // index, kind

    // Passing true calls the function once during creation, with the current index 1 and the
    // node's default kind, which is why { 1, 2 } is there before any change. The returned handle
    // owns the registration, and deleting it ends the calls.
    auto handle = length.createValueAdapterListener (true, [&calls] (ValueAdapter& adapter, StateUpdateContext context)
    {
        calls.push_back ({ adapter.getIndex(), context.changeKind });
    });
    EXPECT_EQ (calls, (std::vector<std::pair<int, int>> { { 1, 2 } }));

    length.setIndex (3, StateUpdateContext::ofKind (StateUpdateContext::hostChange));
    length.setIndex (3, {}); // unchanged: silent
    EXPECT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls.back(), (std::pair<int, int> { 3, 4 }));

    handle.reset();
    length.setIndex (0, {});
    EXPECT_EQ (calls.size(), 2u);
    EXPECT_EQ (length.getNumListeners(), 0);

    // A handle outliving its state is harmless.
    auto orphan = std::make_unique<BoolState>();
    // The handle is deleted after the state it listened to, so it must not reach for that state
    // when it goes.
    auto late = orphan->createAdapterListener (false, [] (ValueAdapter&) {});
    orphan.reset();
    late.reset();
}

TEST (ValueAdapter, floatGesturesReachListenersWithDefaultKind)
{
    FloatState level;
    KindRecorder listener;
    level.addListener (&listener);

    level.beginChangeGesture();
    level.setNormalised (0.6f, {});
    level.endChangeGesture();

    EXPECT_EQ (listener.kinds, (std::vector<int> { 1, 1, 1 }));
    // The recorder notes 1 for the start of a gesture, 0 for a plain value change and 2 for the
    // end. All three arrive with the node's default kind, as no kind was given.
    EXPECT_EQ (listener.gestures, (std::vector<int> { 1, 0, 2 }));

    // Integer-based states ignore gestures.
    BoolState flag;
    flag.addListener (&listener);
    flag.beginChangeGesture();
    EXPECT_EQ (listener.calls(), 3);
}

TEST (ValueAdapter, cloneIsPlainLeafWithValue)
{
    EnumState<Defs::WaveId> wave;
    wave.setIndex (7, {});
    KindRecorder listener;
    wave.addListener (&listener);

    auto copy = wave.clone();
    auto* plain = dynamic_cast<SimpleStateModel<Defs::WaveId>*> (copy.get());
    ASSERT_NE (plain, nullptr);
    // The clone holds the same value type but is no longer a ValueAdapter, so code that needs
    // indices or normalised values cannot use a cloned leaf directly.
    EXPECT_EQ (dynamic_cast<ValueAdapter*> (copy.get()), nullptr);
    EXPECT_EQ (plain->getValue(), static_cast<Defs::WaveId> (7));
    EXPECT_EQ (plain->getNumListeners(), 0);
    EXPECT_EQ (listener.calls(), 0);
}

TEST (EnumArrayModel, documentConstructorAndCopies)
{
    EnumArrayModel<FloatState, Defs::WaveId> endPhases (Defs::defaultOneShotEndPhases);
    // The constructor's table sets the elements' defaults and not their values: element 9 has the
    // default 0.79 but still holds 0.
    EXPECT_EQ (endPhases.getElement (Defs::WaveId (9))->getDefaultValue(), 0.79f);
    EXPECT_EQ (endPhases.getElement (9)->getValue(), 0.0f);
    EXPECT_EQ (endPhases.getElement (16), nullptr);
    EXPECT_EQ (endPhases.getElement (-1), nullptr);

    for (int i = 0; i < 16; ++i)
        endPhases.getElement (i)->setNormalised (0.5f, {});

    KindRecorder listener;
    endPhases.addListener (&listener);
    auto copy = endPhases.clone();
    auto& cloned = dynamic_cast<EnumArrayModel<FloatState, Defs::WaveId>&> (*copy);
    EXPECT_EQ (cloned.getElements().size(), 16);
    // A clone takes over the values but not the defaults, so 0.79 is back to 0 here while the
    // value 0.5 is kept.
    EXPECT_EQ (cloned.getElement (9)->getDefaultValue(), 0.0f);
    EXPECT_EQ (cloned.getElement (9)->getValue(), 0.5f);
    EXPECT_EQ (cloned.getNumListeners(), 0);
    EXPECT_EQ (listener.calls(), 0);
}
