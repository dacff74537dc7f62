/*
 * Checks the modifier that turns changes of a model into messages for a receiver instead of making
 * them itself. Bound installs such a modifier on a model, and RecordingReceiver stores what
 * arrives and applies nothing, so the model keeps its old value throughout. The tests then look at
 * the stored calls, or apply the stored modifications to a separate target through its direct
 * modifier, which does change the model. Whether a node is undoable decides if an inverse comes
 * along.
 */
#include "state/StateTestModels.h"

#include "state/modify/FullStateModelModification.h"
#include "state/zones/LocalZoneContext.h"
#include "state/modify/SimpleStateModelModification.h"

#include <gtest/gtest.h>

namespace
{
// Records what a modification modifier hands over, and applies nothing.
struct RecordingReceiver : public StateModelModificationReceiver
{
    struct Call
    {
        // 'm' is a modify call with modifications, 'c' a change call with a payload and 'i' an
        // inform call; the fields that a kind does not use stay empty.
        char kind;
        StateUpdateContext context;
        std::shared_ptr<StateModelModification> forward, inverse;
        ModificationPayload payload;
    };

    std::vector<Call> calls;

    bool modify (const StateUpdateContext& context, StateModelModifier&, const std::shared_ptr<StateModelModification>& forward,
                 const std::shared_ptr<StateModelModification>& inverse) override
    {
        calls.push_back ({ 'm', context, forward, inverse, {} });
        return false;
    }

    bool change (const StateUpdateContext& context, StateModelModifier&, const ModificationPayload& payload) override
    {
        calls.push_back ({ 'c', context, {}, {}, payload });
        return false;
    }

    void inform (const StateUpdateContext& context, StateModelModifier&) override { calls.push_back ({ 'i', context, {}, {}, {} }); }
    ZoneContext& getZoneContext() override { return LocalZoneContext::getInstance(); }
};

struct Bound
{
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();

    void attach (StateModel& model, bool undoable, uint8_t defaultKind = StateUpdateContext::messageChange)
    {
        // The default kind replaces an unspecified one, so a change made with {} reaches the
        // receiver as messageChange unless a test asks for another kind.
        model.setDefaultChangeKind (defaultKind);
        model.installModifier (model.createModificationModifier ({ receiver, {}, undoable, true }));
    }
};
} // namespace

TEST (StateModelModificationModifier, changesGoToTheReceiverAndLeaveTheModelAlone)
{
    Bound bound;
    FloatState level (0.5f, 0.5f);
    bound.attach (level, false);

    level.getSimpleModifier().set (0.5f, StateUpdateContext::ofKind (StateUpdateContext::loadChange));
    EXPECT_TRUE (bound.receiver->calls.empty()) << "an equal value sends nothing, even on a load";

    // The node is not undoable, so the float travels as a bare payload through change, without a
    // forward or inverse object.
    level.getSimpleModifier().set (0.7f, {});
    ASSERT_EQ (bound.receiver->calls.size(), 1u);
    const auto& call = bound.receiver->calls[0];
    EXPECT_EQ (call.kind, 'c');
    EXPECT_EQ (call.context.changeKind, StateUpdateContext::messageChange);
    ASSERT_NE (call.payload.getFloat(), nullptr);
    EXPECT_FLOAT_EQ (*call.payload.getFloat(), 0.7f);
    EXPECT_FLOAT_EQ (level.getValue(), 0.5f);

    // A NaN never equals, so it is always passed on.
    level.getSimpleModifier().set (std::numeric_limits<float>::quiet_NaN(), {});
    // The model still holds 0.5, since the receiver applied nothing; the NaN is the second call
    // after 0.7.
    EXPECT_EQ (bound.receiver->calls.size(), 2u);
}

TEST (StateModelModificationModifier, inversesAreMadeOnlyForUndoableNodes)
{
    for (bool undoable : { false, true })
    {
        Bound bound;
        SampleState node;
        node.mix.setNormalised (0.25f, {});
        bound.attach (node, undoable);

        SampleState source;
        source.mix.setNormalised (0.75f, {});
        // Both ways of replacing a complex node's content, copying from another node and applying
        // a ready modification, must reach the receiver as one modify call each.
        node.getModifier()->assignFrom (source, {});
        node.getModifier()->modify (FullStateModelModification::of (node.getId(), source), {});

        ASSERT_EQ (bound.receiver->calls.size(), 2u);
        for (const auto& call : bound.receiver->calls)
        {
            EXPECT_EQ (call.kind, 'm');
            // The forward part is sent in both rounds, but the inverse is null unless the node is
            // undoable, so a receiver has to allow for null.
            EXPECT_EQ (call.inverse != nullptr, undoable);
        }

        // The forward copy makes the source's state; the inverse the old one.
        SampleState target;
        bound.receiver->calls[0].forward->apply (target.getDirectModifier(), {});
        EXPECT_FLOAT_EQ (target.mix.getValue(), 0.75f);
        if (undoable)
        {
            // The inverse was made from the node while mix was 0.25, so applying it after the
            // forward part takes the target from 0.75 back to 0.25.
            bound.receiver->calls[0].inverse->apply (target.getDirectModifier(), {});
            EXPECT_FLOAT_EQ (target.mix.getValue(), 0.25f);
        }
    }
}

TEST (StateModelModificationModifier, textChangesTravelAsModificationsWithTheOldText)
{
    Bound bound;
    SimpleStateModel<juce::String> name ("Old");
    bound.attach (name, true);

    name.getSimpleModifier().set ("Old", {});
    name.getSimpleModifier().set ("New", {});

    // Setting the equal text "Old" sent nothing, so the single call belongs to "New".
    ASSERT_EQ (bound.receiver->calls.size(), 1u);
    auto& call = bound.receiver->calls[0];
    EXPECT_EQ (static_cast<SimpleStateModelModification<juce::String>&> (*call.forward).getValue(), "New");
    EXPECT_EQ (static_cast<SimpleStateModelModification<juce::String>&> (*call.inverse).getValue(), "Old");
    EXPECT_EQ (name.getValue(), "Old");
}

TEST (StateModelModificationModifier, modificationsMadeFromPayloads)
{
    Bound bound;
    BoolState flag;
    FloatState level;
    EnumState<Defs::LfoLength> length;
    SimpleStateModel<juce::String> name;
    // The list type is spelled out because the four addresses have different pointer types, from
    // which no common element type could be deduced.
    for (StateModel* model : std::initializer_list<StateModel*> { &flag, &level, &length, &name })
        bound.attach (*model, true);

    BoolState flagTarget;
    // A bool takes an integer payload as true when it is not zero, so 2 gives true.
    flag.getModifier()->createModification (ModificationPayload ((int32_t) 2))->apply (flagTarget.getDirectModifier(), {});
    EXPECT_TRUE (flagTarget.getValue());

    EnumState<Defs::LfoLength> lengthTarget;
    length.getModifier()->createModification (ModificationPayload ((int32_t) 3))->apply (lengthTarget.getDirectModifier(), {});
    EXPECT_EQ (lengthTarget.getIndex(), 3);

    // A payload whose type does not fit the node gives null instead of a converted value, so
    // callers must check before applying. Text nodes have no full modification either.
    EXPECT_EQ (level.getModifier()->createModification (ModificationPayload ((int32_t) 1)), nullptr);
    EXPECT_EQ (name.getModifier()->createModification (ModificationPayload ((int32_t) 1)), nullptr);
    EXPECT_EQ (name.getModifier()->createFullModification(), nullptr);

    // The direct modifier bypasses the receiver and changes the model at once, so the full
    // modification made next carries 0.3.
    level.getDirectModifier().apply (ModificationPayload (0.3f), {});
    FloatState levelTarget;
    level.getModifier()->createFullModification()->apply (levelTarget.getDirectModifier(), {});
    EXPECT_FLOAT_EQ (levelTarget.getValue(), 0.3f);
}

TEST (StateModelModificationModifier, informAndZoneComeFromTheReceiver)
{
    Bound bound;
    SampleState node;
    bound.attach (node, false, StateUpdateContext::audioChange);

    node.getModifier()->inform ({});
    ASSERT_EQ (bound.receiver->calls.size(), 1u);
    EXPECT_EQ (bound.receiver->calls[0].kind, 'i');
    // The context was left unspecified and takes the node's own default, here audioChange and not
    // the usual messageChange.
    EXPECT_EQ (bound.receiver->calls[0].context.changeKind, StateUpdateContext::audioChange);

    // Non-simple nodes take no payloads.
    node.getModifier()->apply (ModificationPayload (0.5f), {});
    // The count is still the one from inform: the payload was dropped without a call.
    EXPECT_EQ (bound.receiver->calls.size(), 1u);
}
