#pragma once

#include "plugin_state/StateModelTreeLoggingRoot.h"
#include "state/DirectSimpleStateModelModifier.h"
#include "state/StateModel.h"
#include "state/ZoneContext.h"

// The document's disposer (the meta data's transient member "disposer"): what
// a change replaces in the document (wave data, rendered tables) is handed to
// it. While inactive it frees at once, on the calling thread. Once active (the
// audio copy's, from the message domain's set-up on) it hands each object to
// its own current modifier as a payload; the audio modification dispatcher
// installs that modifier and carries the object to the message side, where the
// inactive disposer of the message copy frees it. Until that dispatcher is
// installed the embedded direct modifier frees the object where it is. Same
// thread as the document that holds it.
class ActiveZoneDisposer : public StateModel, public Disposer, public StateModelTreeLoggingRootBase
{
public:
    ActiveZoneDisposer() = default;

    void dispose (Deletable* object) override;
    void release (std::shared_ptr<const Deletable>& object) override;

    bool isActive() const { return active; }
    void setActive (bool shouldBeActive) { active = shouldBeActive; }

    StateModelModifier& getDirectModifier() override { return directModifier; }

    // A fresh, inactive disposer: the active flag belongs to the live copy.
    std::unique_ptr<StateModel> clone() const override { return std::make_unique<ActiveZoneDisposer>(); }

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }

    bool keepsEchoData() const override { return false; }
    int32_t getLogDepth() const override { return 0; }

private:
    // Frees raw objects; a shared object is released when the payload goes.
    class DirectModifier : public StateModelModifier
    {
    public:
        explicit DirectModifier (ActiveZoneDisposer& owner) : model (owner) {}

        // Copying a disposer copies nothing: each copy keeps its own flag.
        void assignFrom (const StateModel&, const StateUpdateContext&) override {}
        void inform (const StateUpdateContext&) override {}
        void modify (const std::shared_ptr<StateModelModification>&, const StateUpdateContext&) override {}
        void apply (const ModificationPayload& payload, const StateUpdateContext&) override { delete payload.getRawObject(); }
        std::shared_ptr<StateModelModification> createModification (const ModificationPayload&) override { return {}; }
        std::shared_ptr<StateModelModification> createFullModification() override { return {}; }
        ZoneContext& getZoneContext() override;
        StateModel& getModel() override { return model; }
        Data* getData() override { return nullptr; }
        std::shared_ptr<Data> getDataShared() override { return {}; }
        bool marksDirty() override { return false; }

    private:
        ActiveZoneDisposer& model;
    };

    StateUpdateContext disposalContext() const;

    bool active = false;
    DirectModifier directModifier { *this };
};
