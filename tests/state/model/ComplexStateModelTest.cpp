/*
 * Checks how a state tree numbers, visits, copies and destroys its nodes. SampleState holds two
 * leaves and an array of 16 elements, so a full walk meets 20 nodes. An IdAssigner passed to
 * visitTree gives out the ids, and other tests set single ids by hand to probe how ranges are
 * worked out. EmptyState adds a complex node that has no children and cannot be cloned.
 */
#include "state/StateTestModels.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
class EmptyState : public ComplexStateModel
{
public:
    static const TypeDescriptor& getClassTypeDescriptor()
    {
        static const auto descriptor = ClassDescriptorBuilder<EmptyState, ComplexStateModelDescriptor<EmptyState>> ("Empty").build();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return nullptr; }
};

// Refuses to descend into the array.
struct SkippingVisitor : public StateModelVisitor
{
    std::vector<juce::String> entered, left;

    bool enter (StateModel& node, const juce::String& name) override
    {
        entered.push_back (name);
        // The cast gives null for a node that is not the array, so true is returned and the walk
        // goes on below it.
        return dynamic_cast<EnumArrayModel<FloatState, Defs::WaveId>*> (&node) == nullptr;
    }

    void leave (StateModel&, const juce::String& name) override { left.push_back (name); }
};
} // namespace

TEST (StateModelTree, attachingNumbersNodesInPreOrder)
{
    SampleState state;
    IdAssigner ids;
    state.visitTree (ids);

    ASSERT_EQ (ids.targets.size(), 20u);
    EXPECT_EQ (state.getId(), 0);
    EXPECT_EQ (state.mix.getId(), 1);
    EXPECT_EQ (state.on.getId(), 2);
    EXPECT_EQ (state.phases.getId(), 3);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (state.phases.getElement (i)->getId(), 4 + i);
        EXPECT_EQ (ids.names[(size_t) (4 + i)], juce::String (i));
    }

    EXPECT_EQ (ids.names[0], "state");
    EXPECT_EQ (ids.names[3], "phases");
    // Ranges are half-open: 20 nodes numbered from 0 end at 20, and the array at 3 with elements 4
    // to 19 ends there too.
    EXPECT_EQ (state.getIdRange(), (StateModelIdRange { 0, 20 }));
    EXPECT_EQ (state.phases.getIdRange(), (StateModelIdRange { 3, 20 }));
    EXPECT_EQ (state.mix.getIdRange(), (StateModelIdRange { 1, 2 }));
}

TEST (StateModelTree, idRangesAtTheEdges)
{
    FloatState leaf;
    EXPECT_EQ (leaf.getIdRange(), (StateModelIdRange { -1, 0 }));

    // One past the largest id would overflow, so the end stays at the maximum and the range comes
    // out empty.
    leaf.setId (std::numeric_limits<int32_t>::max());
    EXPECT_EQ (leaf.getIdRange(), (StateModelIdRange { 2147483647, 2147483647 }));

    EmptyState empty;
    empty.setId (7);
    EXPECT_EQ (empty.getIdRange(), (StateModelIdRange { 7, 8 }));

    // The last child is the array: its last element ends the range.
    SampleState state;
    state.setId (10);
    state.phases.getElement (15)->setId (40);
    // The end is 40 + 1, taken from the last element's id and not from the number of nodes.
    EXPECT_EQ (state.getIdRange(), (StateModelIdRange { 10, 41 }));
}

TEST (StateModelTree, visitorThatDeclinesGetsLeaveButNoDescendants)
{
    SampleState state;
    SkippingVisitor visitor;
    state.visitTree (visitor);

    EXPECT_EQ (visitor.entered, (std::vector<juce::String> { "state", "mix", "on", "phases" }));
    // A node is left after its children, so the root comes last; the array is left even though
    // enter returned false for it.
    EXPECT_EQ (visitor.left, (std::vector<juce::String> { "mix", "on", "phases", "state" }));
}

TEST (StateModelTree, cloneIsIndependentAndSilent)
{
    SampleState state;
    state.mix.setNormalised (0.25f, {});
    state.on.setIndex (1, {});
    state.phases.getElement (5)->setNormalised (0.75f, {});

    KindRecorder rootListener, leafListener;
    state.addListener (&rootListener);
    state.mix.addListener (&leafListener);

    auto copy = state.clone();
    ASSERT_NE (copy, nullptr);
    auto& cloned = dynamic_cast<SampleState&> (*copy);
    EXPECT_EQ (cloned.mix.getValue(), 0.25f);
    EXPECT_TRUE (cloned.on.getValue());
    EXPECT_EQ (cloned.phases.getElement (5)->getValue(), 0.75f);
    EXPECT_EQ (cloned.getNumListeners(), 0);

    cloned.mix.setNormalised (0.9f, {});
    EXPECT_EQ (state.mix.getValue(), 0.25f);
    EXPECT_EQ (rootListener.calls() + leafListener.calls(), 0);

    // createInstance returns null here, and clone passes that on instead of failing.
    EmptyState uncloneable;
    EXPECT_EQ (uncloneable.clone(), nullptr);
}

TEST (StateModelTree, destroyingNodeDuringNotificationEndsIt)
{
    auto leaf = std::make_unique<BoolState>();
    KindRecorder after;
    // The callback deletes the node that is still calling its listeners. The notification must
    // then stop without touching the node again, and the dying node must take itself off both
    // listeners' broadcaster lists.
    StateModel::FunctionListener destroyer (*leaf, [&leaf] (const StateUpdateContext&, StateModel&) { leaf.reset(); });
    leaf->addListener (&destroyer);
    leaf->addListener (&after);

    leaf->setIndex (1, {});
    EXPECT_EQ (leaf, nullptr);
    EXPECT_EQ (after.calls(), 0);
    EXPECT_TRUE (after.getBroadcasters().empty());
    EXPECT_TRUE (destroyer.getBroadcasters().empty());
}
