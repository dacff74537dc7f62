#pragma once

#include "state/model/StateModel.h"
#include "state/modify/DirectStateModelModifier.h"
#include "state/modify/StateModelModificationModifier.h"
#include "state/modify/StateModelTreeLoggingRootBase.h"
#include "state/zones/ZoneContext.h"

#include <atomic>

class ActiveZoneDisposer;

// The direct modifier of the disposer node: applying a raw-object payload
// frees the object, a shared one is released when the payload goes. Copying
// a disposer copies nothing: whether a disposer is active belongs to the
// document it sits in, never to the one it was copied from.
class ActiveZoneDisposerDirectModifier : public DirectStateModelModifier<ActiveZoneDisposer>
{
public:
    using DirectStateModelModifier::DirectStateModelModifier;

    void assignFrom (const StateModel&, const StateUpdateContext&) override {}
    void apply (const ModificationPayload& payload, const StateUpdateContext& context) override;
};

// The disposer of a document, itself a transient node of it so that its
// hand-overs travel like any change. While inactive it frees at once. Active
// (the audio copy, switched on when the message domain is set up and off at
// shutdown), it hands what it is given to its node's modifier, which carries
// it to the message side, where the last reference goes. Owned by the
// document; dispose and release run on the document's thread, the switch on
// the message thread while the audio thread is not running.
class ActiveZoneDisposer : public StateModel, public Disposer, public StateModelTreeLoggingRootBase
{
public:
    // The modifier the environments install: unlike other non-simple nodes
    // the disposer passes payloads on to its receiver. A raw object is given
    // a shared owner first, so that exactly one reference frees it, once,
    // wherever the last one goes.
    class ModificationModifier : public StateModelModificationModifier<StateModelModifier, ActiveZoneDisposer>
    {
    public:
        using StateModelModificationModifier<StateModelModifier, ActiveZoneDisposer>::StateModelModificationModifier;

        void apply (const ModificationPayload& payload, const StateUpdateContext& context) override;
    };

    ActiveZoneDisposer() = default;

    void dispose (Deletable* object) override;
    void release (std::shared_ptr<const Deletable>& object) override;

    void setActive (bool shouldBeActive) { active.store (shouldBeActive); }
    bool isActive() const { return active.load(); }

    bool keepsEchoData() const override { return false; }
    int32_t getLogDepth() const override { return 0; }

    StateModelModifier& getDirectModifier() override { return directModifier; }
    std::unique_ptr<StateModelModifier> createModificationModifier (const ModificationBinding& binding) override;

    // A new, inactive disposer.
    std::unique_ptr<StateModel> clone() const override { return std::make_unique<ActiveZoneDisposer>(); }

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

    // The context of a hand-over: the node's own kind, never dirty, applied
    // whatever the generations.
    StateUpdateContext handOverContext() const;

private:
    std::atomic<bool> active { false };
    ActiveZoneDisposerDirectModifier directModifier { *this };
};
