#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "state/zones/ActiveZoneContext.h"
#include "state/model/StateModel.h"
#include "state/modify/StateModelModificationReceiver.h"

#include <atomic>

class StateModelUpdateFactory;

// Receives every change of the audio copy of the document. It applies the
// change to the audio copy at once and forwards audio-side changes
// (audioChange) and host changes (hostChange) to the message side. An
// audio-side change under a logging root asks for an acknowledgement and counts
// as a pending echo until the acknowledgement comes back; user edits
// (messageChange) reaching such a root meanwhile are dropped, since the message
// copy is about to receive the audio side's value. Audio thread; the remote
// factory is set and cut on the message thread while no audio block runs.
class AudioModificationDispatcher : public StateModelModificationReceiver, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::audioModificationDispatcher(); }

    // The echo counter of one logging root, shared by the modifiers below it.
    // A load of the root (loadChange) clears it.
    class Data : public StateModelModifier::Data, public AbstractBroadcaster<StateModelListener>::Listener
    {
    public:
        explicit Data (StateModel& root);

        void stateChanged (const StateUpdateContext& context, StateModel&) override;

        int32_t pendingEchoes = 0;
        StateModel& model;
    };

    AudioModificationDispatcher (Disposer& documentDisposer, StateModelUpdateFactory& audioFactory);

    // The message side's factory; null before the message domain is set up
    // and after its shutdown, when changes apply locally only.
    void setRemoteFactory (StateModelUpdateFactory* factory) { remoteFactory.store (factory); }
    StateModelUpdateFactory* getRemoteFactory() const { return remoteFactory.load(); }

    bool modify (const StateUpdateContext& context, StateModelModifier& modifier,
                 const std::shared_ptr<StateModelModification>& forward,
                 const std::shared_ptr<StateModelModification>& inverse) override;
    bool change (const StateUpdateContext& context, StateModelModifier& modifier, const ModificationPayload& payload) override;
    void inform (const StateUpdateContext& context, StateModelModifier& modifier) override;
    ZoneContext& getZoneContext() override { return zoneContext; }

private:
    static Data* dataOf (StateModelModifier& modifier) { return static_cast<Data*> (modifier.getData()); }
    static bool refused (const StateUpdateContext& context, StateModelModifier& modifier);
    // The context to forward with, or false when the change stays here.
    bool forwardContext (const StateUpdateContext& context, StateModelModifier& modifier, StateUpdateContext& forwarded);

    ActiveZoneContext zoneContext;
    std::atomic<StateModelUpdateFactory*> remoteFactory { nullptr };
    StateModelUpdateFactory& ownFactory;
};
