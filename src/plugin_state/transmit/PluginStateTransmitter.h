#pragma once

#include "framework/events/Event.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "framework/services/ServiceProviderCarrier.h"
#include "plugin_state/transmit/PluginStateLoader.h"
#include "plugin_state/chunk/StateChunkReader.h"
#include "plugin_state/chunk/StateChunkWriter.h"
#include "plugin_state/transmit/StateTransferRequest.h"

#include <juce_data_structures/juce_data_structures.h>

class EventFactory;
class ModuleStateModelEnvironmentFactory;
class ProductFactoryBase;
class TransmitTarget;
class ValueTreeTranscoderSettings;

// Every way into and out of the plug-in document: turns the live document
// into a state chunk for the host's project or a preset file, and a chunk
// back into a fresh document (the loader chain of StateChunkReader, the
// version check, the decoding with its upgrades) that apply then sends to
// the live state as one whole-document update and reports to the editor.
//
// Instance-domain service, made by the product factory; it keeps no lock and
// no state that a load or save changes (a preset save names its format in
// its request). Load, apply and save run on the calling thread: the message
// thread for start-up and presets, the host's thread for its save and
// restore (TransmitTarget brings the message-side part of an apply made off
// the message thread to the message thread).
class PluginStateTransmitter : public ServiceProviderCarrier, public PluginStateLoader, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::pluginStateTransmitter(); }

    using Format = StateChunkWriter::Format;
    using Result = PluginStateLoader::Result;

    // String events of a load: the report of errors and warnings (a dialog)
    // and the message for the user (the tip line).
    static constexpr int reportEventId = EventIds::message;
    static constexpr int messageEventId = EventIds::hint;

    // The built-in bank's header, before the default document's chunk.
    static constexpr int bankHeaderSize = 160;

    // defaultChunk: the built-in default document (its bytes must outlive
    // the transmitter).
    PluginStateTransmitter (const ServiceProvider& provider, const void* defaultChunk, size_t defaultChunkSize);
    ~PluginStateTransmitter() override;

    Result load (const StateLoadRequest& request);
    // Sends a successful result's document to the live state; reports every
    // result. True when the document went live.
    bool apply (Result& result);
    void save (const StateTransferRequest& request);
    juce::ValueTree encode (const StateTransferRequest& request);

    // The live document's content into the request's fresh document.
    virtual void snapshotState (const PluginStateBase& liveState, const StateTransferRequest& request);

    // The forms a preset file's chunk may take.
    static bool isStateData (const void* data, size_t size) { return StateChunkReader::isStateData (data, size); }

    Format getFormat() const { return format; }
    void setFormat (Format newFormat) { format = newFormat; }

    const StateLoadRequest& getDefaultRequest() const { return defaultRequest; }
    const StateLoadRequest& getInitialRequest() const { return initialRequest; }

    // The value-tree stream loader: the chain's first.
    bool canLoad (const StateLoadRequest& request) const override;
    void load (Result& result, const StateLoadRequest& request) override;

protected:
    virtual Result createDefaultState (const StateLoadRequest& request);
    virtual void beforeTransmit (Result&) {}
    virtual void checkConsistency (TransmitTarget& target, Result& result);
    virtual void transmitState (TransmitTarget& target, Result& result);
    virtual void afterLoad (Result&) {}
    virtual void configureSettings (ValueTreeTranscoderSettings&) {}
    virtual void beforeEncode (const StateTransferRequest&) {}

    Result runLoaders (const StateLoadRequest& request);
    Result loadValueTree (juce::ValueTree tree, const StateLoadRequest& request);
    std::unique_ptr<ValueTreeTranscoderSettings> prepareSettings (const std::shared_ptr<ServiceProvider>& provider);
    void bindEnvironment (const juce::String& name, Result& result);
    void reportResult (const Result& result);

    ProductFactoryBase* productFactory = nullptr;

private:
    // Bound when the registry provides them.
    ModuleStateModelEnvironmentFactory* environmentFactory = nullptr;
    EventFactory* eventFactory = nullptr;
    TransmitTarget* transmitTarget = nullptr;

    StateLoadRequest defaultRequest, initialRequest;
    Format format = Format::zip;
    StateChunkReader reader;
    juce::StringArray versions;
    juce::String currentVersion;

    JUCE_DECLARE_NON_COPYABLE (PluginStateTransmitter)
};
