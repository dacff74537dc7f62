/*
 * Gives the state tests a small document tree and the means to watch it. SampleState is the tree,
 * IdAssigner numbers the nodes it is led through, and KindRecorder keeps what a listener is told.
 * DescribedPoint stands apart as a plain struct with a descriptor but no model behind it. The
 * descriptors are static locals, built at first use and then shared.
 */
#pragma once

#include "state/model/BoolState.h"
#include "state/describe/ClassDescriptorBuilder.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/DocumentEnums.h"
#include "state/model/EnumArrayModel.h"
#include "state/model/FloatState.h"
#include "state/model/IntBasedState.h"

#include <string>
#include <vector>

// A small document: two leaves and a 16-element array.
class SampleState : public ComplexStateModel
{
public:
    FloatState mix { 0.5f, 0.5f };
    BoolState on;
    EnumArrayModel<FloatState, Defs::WaveId> phases;

    static const TypeDescriptor& getClassTypeDescriptor()
    {
        // The described type name is "Sample", not the name of the class.
        static const auto descriptor = ClassDescriptorBuilder<SampleState, ComplexStateModelDescriptor<SampleState>> ("Sample")
                                           .add ("mix", &SampleState::mix)
                                           .add ("on", &SampleState::on)
                                           .add ("phases", &SampleState::phases)
                                           .build();
        return *descriptor;
    }

    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<SampleState>(); }
};

// Numbers a tree the way the environments' target provider does: each node
// entered gets the current table length as its id.
struct IdAssigner : public StateModelVisitor
{
    // Raw pointers, so the table is good only while the tree lives.
    std::vector<StateModel*> targets;
    std::vector<juce::String> names;

    bool enter (StateModel& node, const juce::String& name) override
    {
        // Read before the push, so the first node gets 0 and targets[id] leads back to the node.
        // The same index fits names.
        node.setId ((int32_t) targets.size());
        targets.push_back (&node);
        names.push_back (name);
        return true;
    }

    void leave (StateModel&, const juce::String&) override {}
};

// Records the change kinds a node reports.
struct KindRecorder : public AbstractBroadcaster<StateModelListener>::Listener
{
    std::vector<int> kinds;
    std::vector<int> gestures;

    void stateChanged (const StateUpdateContext& context, StateModel&) override
    {
        // Copies the numbers out, as the context is only a reference here. Entry i of kinds and
        // entry i of gestures come from the same call.
        kinds.push_back (context.changeKind);
        gestures.push_back (context.gesture);
    }

    // Each call adds one kind, so the length of the list is the number of calls.
    int calls() const { return (int) kinds.size(); }
};

// A plain record described like a wave point (type name "Point").
struct DescribedPoint
{
    int x = 0;
    float y = 0.0f;
    int factor = 1;

    // With no base class there is no virtual way to the descriptor; it is reached through the type
    // alone.
    static const TypeDescriptor& getClassTypeDescriptor()
    {
        static const auto descriptor = ClassDescriptorBuilder<DescribedPoint> ("Point")
                                           .add ("x", &DescribedPoint::x)
                                           .add ("y", &DescribedPoint::y)
                                           .add ("factor", &DescribedPoint::factor)
                                           .build();
        return *descriptor;
    }
};
