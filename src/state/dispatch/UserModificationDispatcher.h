#pragma once

#include "state/zones/ActiveZoneContext.h"
#include "state/model/SimpleStateModel.h"
#include "state/modify/StateModelModificationLogCarrier.h"
#include "state/modify/StateModelModificationReceiver.h"
#include "state/dispatch/StateModelTreeTargetProvider.h"

#include <atomic>

class StateModelUpdateFactory;

// Receives every change of the message-side copy of the document. It applies
// the change (through the undo log of the node's logging root, when it has
// one), sends user edits (messageChange) to the audio copy, acknowledges
// audio-side changes that ask for it, and marks the document dirty. Message
// thread.
class UserModificationDispatcher : public StateModelModificationReceiver
{
public:
    using LogListener = AbstractModificationLogListener<StateModelModifier, StateUpdateContext, StateModelModification>;

    // The message side's data of one logging root, shared by the modifiers
    // below it: the root's undo log (null when it keeps none). It hears the
    // log's applications, so that an undo travels and marks dirty like an
    // edit, and a load of the root, which empties the log.
    class Data : public StateModelModifier::Data,
                 public StateModelModificationLogCarrier,
                 public AbstractBroadcaster<LogListener>::Listener,
                 public AbstractBroadcaster<StateModelListener>::Listener
    {
    public:
        // A depth of 1 or more gives the root a log of that many steps.
        Data (UserModificationDispatcher& owner, StateModel& root, int32_t logDepth, StateModelTreeTargetProvider& targets);
        ~Data() override;

        StateModelModificationLog* getModificationLog() const override { return log.get(); }

        // Applies a change through the log, as a new step while recording is
        // enabled.
        void record (const StateUpdateContext& context, const std::shared_ptr<StateModelModification>& forward,
                     const std::shared_ptr<StateModelModification>& inverse);

        void modificationPerformed (const StateUpdateContext& context, StateModelModifier& target,
                                    const std::shared_ptr<StateModelModification>& modification, bool undo) override;
        void stateChanged (const StateUpdateContext& context, StateModel& model) override;

        UserModificationDispatcher& dispatcher;
        std::unique_ptr<StateModelModificationLog> log;
        int32_t skipCount = 0;
    };

    // `dirty` is the document's dirty flag, or null.
    UserModificationDispatcher (Disposer& documentDisposer, SimpleStateModel<bool>* dirty, StateModelUpdateFactory& messageFactory);

    // The audio side's factory; null before set-up and after shutdown.
    void setRemoteFactory (StateModelUpdateFactory* factory) { remoteFactory.store (factory); }
    StateModelUpdateFactory* getRemoteFactory() const { return remoteFactory.load(); }

    bool modify (const StateUpdateContext& context, StateModelModifier& modifier,
                 const std::shared_ptr<StateModelModification>& forward,
                 const std::shared_ptr<StateModelModification>& inverse) override;
    bool change (const StateUpdateContext& context, StateModelModifier& modifier, const ModificationPayload& payload) override;
    void inform (const StateUpdateContext& context, StateModelModifier& modifier) override;
    ZoneContext& getZoneContext() override { return zoneContext; }

    // Marks the document dirty after a change that counts.
    virtual void afterChange (StateModelModifier& modifier, const StateUpdateContext& context);
    virtual void attachState (StateModel&) {}

private:
    static Data* dataOf (StateModelModifier& modifier) { return static_cast<Data*> (modifier.getData()); }
    void acknowledge (const StateUpdateContext& context, StateModelModifier& modifier);

    ActiveZoneContext zoneContext;
    SimpleStateModel<bool>* dirtyFlag;
    std::atomic<StateModelUpdateFactory*> remoteFactory { nullptr };
    StateModelUpdateFactory& ownFactory;
};
