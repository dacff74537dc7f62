#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_core/juce_core.h>

#include <memory>

class EventFactory;
class PluginStateBase;
class StateModel;
class StateModelTreeTargetProvider;
class StateModelUpdateFactory;
struct StateUpdateContext;

// Where the state transmitter delivers a loaded document: the message side's
// direct state-update factory (the message copy is replaced at once, the
// audio copy at the next block, both from the one shared document), the
// message-side document and the message side's direct event factory.
//
// Only the message thread may change the message copy. A load applied on any
// other thread (a host restoring state from its own thread, or a headless
// host without a running message loop) goes the other way round: the root
// update is posted into the audio queue under the audio callback lock (the
// lock that every consumer of that queue holds), the audio copy takes it at
// the next block, and the link between the update factories carries it on to
// the message queue, which the message thread's timer runs. Nothing waits for
// the message thread, so a blocked or absent message loop cannot deadlock
// the restore.
//
// Either way, whoever must show a loaded document before the copies have it
// (the host parameters, which a host reads as soon as its restore returns)
// is told on the loading thread, through the load listener.
//
// Made in the message domain's set-up; the audio route and the load listener
// are added by the processor once it exists. Fixed afterwards; any thread.
class TransmitTarget : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::transmitTarget(); }

    // Told of every document sent, on the sending thread, right after its
    // update was posted: the document's nodes by id (the ids of the live
    // copies' nodes) and the generation its update carries.
    class LoadListener
    {
    public:
        virtual ~LoadListener() = default;
        virtual void documentSent (const StateModelTreeTargetProvider& documentNodes, int32_t generation) = 0;
    };

    TransmitTarget (StateModelUpdateFactory* messageDirectUpdates, PluginStateBase* messageDocumentToUse,
                    EventFactory* messageDirectEvents)
        : directUpdateFactory (messageDirectUpdates), messageDocument (messageDocumentToUse),
          directEventFactory (messageDirectEvents)
    {
    }

    // The route for loads applied off the message thread.
    void setAudioRoute (StateModelUpdateFactory* audioUpdates, const juce::CriticalSection* audioCallbackLock)
    {
        audioUpdateFactory = audioUpdates;
        audioLock = audioCallbackLock;
    }

    // Must outlive this target (the processor's parameter handler does).
    void setLoadListener (LoadListener* listenerToUse) { loadListener = listenerToUse; }

    // Sends the document to both copies as one whole-document update, then
    // tells the load listener when `documentNodes` (the document's ids) are
    // given.
    void transmit (const StateUpdateContext& context, std::shared_ptr<const StateModel> document,
                   const StateModelTreeTargetProvider* documentNodes = nullptr) const;

    StateModelUpdateFactory* getDirectUpdateFactory() const { return directUpdateFactory; }
    PluginStateBase* getMessageDocument() const { return messageDocument; }
    EventFactory* getDirectEventFactory() const { return directEventFactory; }

private:
    StateModelUpdateFactory* directUpdateFactory;
    PluginStateBase* messageDocument;
    EventFactory* directEventFactory;
    StateModelUpdateFactory* audioUpdateFactory = nullptr;
    const juce::CriticalSection* audioLock = nullptr;
    LoadListener* loadListener = nullptr;
};
