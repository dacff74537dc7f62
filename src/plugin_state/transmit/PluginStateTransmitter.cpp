/*
 * Turns state chunks into fresh documents, sends those to the live state, and turns documents back
 * into chunks. A load gives the bytes to the reader, whose outcome picks a default document, a
 * decoded tree or a failure; a successful document then gets its environment where a factory for
 * it is bound. apply takes that result, runs the hooks, clears the dirty flag, transmits and
 * reports. Saving expects snapshotState to have filled the request's document, which encode stamps
 * and encodes and save writes out. Services may be unbound, so the methods test them for null
 * before use.
 */
#include "plugin_state/transmit/PluginStateTransmitter.h"

#include "editor/ProductNames.h"
#include "editor/text/Texts.h"
#include "framework/events/EventFactory.h"
#include "framework/factory/ModuleStateModelEnvironmentFactory.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/services/TransmitTarget.h"
#include "framework/text/TextMarkup.h"
#include "plugin_state/chunk/DocumentTreeCheck.h"
#include "plugin_state/document/PluginStateBase.h"
#include "plugin_state/transmit/StateLoadReport.h"
#include "state/describe/DescribedValue.h"
#include "state/codec/ValueTreeDecoder.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

namespace
{
// The root property names are part of the saved form: encode writes them and loadValueTree looks
// up the name and the tag, so a changed spelling would miss those values in chunks already saved.
const juce::Identifier& programNameId()
{
    static const juce::Identifier id ("ProgramName");
    return id;
}

const juce::Identifier& programTagId()
{
    static const juce::Identifier id ("ProgramTag");
    return id;
}

const juce::Identifier& timestampId()
{
    static const juce::Identifier id ("timestamp");
    return id;
}

const Texts& texts()
{
    return Texts::getInstance();
}

// The message of a failed load: the built-in default has its own.
juce::String failedLoadText (LoadingRequester source)
{
    return (source != LoadingRequester::Default ? texts().loadPresetFailedNewerVersion : texts().errorPresetFailedToLoadDefault).get();
}

// The chunk of a built-in bank: what follows its header.
StateLoadRequest bankChunkRequest (const void* bank, size_t size)
{
    StateLoadRequest request;
    request.source = LoadingRequester::Default;

    // The chunk must hold at least one byte after the header: 161 bytes give a request of size 1,
    // while 160 or fewer leave it empty, and the unsigned subtraction below cannot wrap.
    if (bank != nullptr && size > (size_t) PluginStateTransmitter::bankHeaderSize)
    {
        request.data = static_cast<const char*> (bank) + PluginStateTransmitter::bankHeaderSize;
        request.size = (juce::uint32) (size - (size_t) PluginStateTransmitter::bankHeaderSize);
    }
    return request;
}

// Sets a value with an empty update context. It is used on documents that are still being loaded
// or prepared for encoding, before any transmit.
template <typename T>
void setDetached (SimpleStateModel<T>& state, const T& value)
{
    state.getSimpleModifier().set (value, {});
}
} // namespace

PluginStateTransmitter::PluginStateTransmitter (const ServiceProvider& provider, const void* defaultChunk, size_t defaultChunkSize)
    : ServiceProviderCarrier (provider),
      defaultRequest (bankChunkRequest (defaultChunk, defaultChunkSize)),
      reader ("PluginState")
{
    // This request keeps no data, so loading it asks for a fresh default document instead of the
    // built-in bank's.
    initialRequest.source = LoadingRequester::Default;
    productFactory = provider.getService<ProductFactoryBase> (ServiceDomain::instance);

    // These calls take the member pointers by reference and may fill them after the constructor
    // has returned, so a pointer can still be null when a method runs.
    provider.fillServiceDelayed (environmentFactory, ServiceDomain::instance);
    provider.fillServiceDelayed (eventFactory, ServiceDomain::instance, ServiceKeys::eventFactory());
    provider.fillServiceDelayed (transmitTarget, ServiceDomain::message);

    if (productFactory != nullptr)
    {
        reader = StateChunkReader (productFactory->getStateDescriptor().getName());

        for (const auto& version : productFactory->getVersionList())
            versions.add (version);
        // The sort is case-sensitive and by text, and the last entry becomes the version written
        // by encode. Version names therefore have to rise in text order: "1.10" would sort before
        // "1.9".
        versions.sort (false);
        currentVersion = versions.isEmpty() ? juce::String() : versions[versions.size() - 1];
    }
}

PluginStateTransmitter::~PluginStateTransmitter() = default;

//==============================================================================
// Loading

PluginStateTransmitter::Result PluginStateTransmitter::load (const StateLoadRequest& request)
{
    auto result = runLoaders (request);

    // The environment is bound here and not in runLoaders, so it is named after the requester of
    // the outermost load and a failed result never gets one.
    if (result.success)
        bindEnvironment (loadingRequesterName (request.source), result);

    // The hook runs for failed results too, and before the message is set: a success flag it
    // changes still selects the right text, but a message it writes is replaced.
    afterLoad (result);

    result.message = result.success ? texts().loadPresetSuccess.get() : failedLoadText (request.source);

    return result;
}

bool PluginStateTransmitter::canLoad (const StateLoadRequest& request) const
{
    return reader.isValueTreeStream (request.data, request.size);
}

// The loader-chain form of load: it replaces the whole result, and leaves out the environment, the
// afterLoad hook and the message that the public load adds.
void PluginStateTransmitter::load (Result& result, const StateLoadRequest& request)
{
    result = runLoaders (request);
}

PluginStateTransmitter::Result PluginStateTransmitter::runLoaders (const StateLoadRequest& request)
{
    auto outcome = reader.read (request.data, request.size);

    switch (outcome.kind)
    {
        case StateChunkReader::Outcome::Kind::noData:
            return createDefaultState (request);

        case StateChunkReader::Outcome::Kind::tree:
            return loadValueTree (std::move (outcome.tree), request);

        case StateChunkReader::Outcome::Kind::failed:
            break;
    }

    // Success stays false and the document null; the reader's errors travel on to the report.
    Result failed;
    failed.errors = outcome.errors;
    return failed;
}

// Builds the settings shared by decoding and encoding, with the subclass hook applied last. The
// coders get a raw pointer to them, so the caller must hold the returned object until the coding
// is done and its messages are read.
std::unique_ptr<ValueTreeTranscoderSettings> PluginStateTransmitter::prepareSettings (const std::shared_ptr<ServiceProvider>& provider)
{
    // The settings register themselves in the registry's domain 0, where the
    // decoders find them.
    auto settings = std::make_unique<ValueTreeTranscoderSettings> (provider != nullptr ? provider : std::make_shared<ServiceProvider>());
    configureSettings (*settings);
    return settings;
}

PluginStateTransmitter::Result PluginStateTransmitter::createDefaultState (const StateLoadRequest& request)
{
    Result result;

    // Without a product factory no document can be made; the result fails with an empty error
    // list.
    if (productFactory == nullptr)
        return result;

    // The default document: the factory waves and the default values.
    result.state = productFactory->createInitialState();
    setDetached (result.state->metaData.requester, request.source);
    if (request.programName.isNotEmpty())
        setDetached (result.state->metaData.programName, request.programName);

    auto settings = prepareSettings (request.serviceProvider);
    result.success = true;
    result.errors = settings->getMessages();
    result.serviceProvider = settings->getSharedServiceProvider();
    return result;
}

PluginStateTransmitter::Result PluginStateTransmitter::loadValueTree (juce::ValueTree tree, const StateLoadRequest& request)
{
    Result result;

    if (! tree.isValid())
    {
        result.errors.add (StateChunkReader::invalidTreeText());
        return result;
    }

    if (productFactory == nullptr)
        return result;

    auto programName = request.programName;
    // The request's name wins over the stored one: a request for "Lead" on a chunk named "Pad"
    // gives "Lead", and an empty request gives "Pad".
    const auto storedName = DocumentTreeCheck::takeRootText (tree, programNameId());
    if (programName.isEmpty())
        programName = storedName;

    // The document stays local until decoding is finished, so the early return on a version error
    // leaves result.state null.
    std::shared_ptr<PluginStateBase> state = productFactory->createState();
    setDetached (state->metaData.requester, request.source);
    if (programName.isNotEmpty())
        setDetached (state->metaData.programName, programName);

    auto settings = prepareSettings (request.serviceProvider);

    if (tree.hasProperty (programTagId()))
        setDetached (state->metaData.programTag, DocumentTreeCheck::takeRootText (tree, programTagId()));

    // Only a known version is decoded; the check also refuses a tree whose
    // own version disagrees with its meta data's.
    const auto versionError = DocumentTreeCheck::versionError (tree, versions);
    // This has to come before the decoder runs, which would otherwise read a tree of an unaccepted
    // version into the document.
    if (versionError.isNotEmpty())
    {
        result.errors.add (versionError);
        return result;
    }

    // Decodes in place into the fresh document. Problems are gathered as messages in the settings
    // and become errors of the result, but they do not fail the load: the document can go live
    // while apply reports them.
    ValueTreeDecoder decoder (settings.get());
    decoder.decode (tree, describedValueOf (state.get()), productFactory->getStateDescriptor());

    result.state = std::move (state);
    result.serviceProvider = settings->getSharedServiceProvider();
    result.errors.addArray (settings->getMessages());
    result.success = true;
    return result;
}

// Does nothing without a factory or a document. The load still counts as successful then, and
// transmitState passes a null provider for the missing environment.
void PluginStateTransmitter::bindEnvironment (const juce::String& name, Result& result)
{
    if (environmentFactory == nullptr || result.state == nullptr)
        return;

    std::shared_ptr<ModuleStateModelEnvironment> environment = environmentFactory->create (name);
    environment->addStateRoot (*result.state);
    result.environment = std::move (environment);
}

//==============================================================================
// Applying

bool PluginStateTransmitter::apply (Result& result)
{
    if (result.success && result.state != nullptr && transmitTarget != nullptr)
    {
        // Must precede the transmit, because overrides of this hook may still change or complete
        // the document while it is not yet live.
        checkConsistency (*transmitTarget, result);

        // Cleared before the transmit, so that the document arrives unmodified in the live state
        // instead of carrying a flag set during the load.
        auto& dirty = result.state->metaData.pluginStateDirty;
        dirty.getSimpleModifier().set (false, StateUpdateContext::ofKind (dirty.getDefaultChangeKind()));

        beforeTransmit (result);
        transmitState (*transmitTarget, result);
    }
    else if (result.success)
    {
        // Nowhere to send it: nothing went live. The text names the load's
        // source (a document without one counts as the default's).
        result.success = false;
        result.errors.add (failedLoadText (result.state != nullptr ? result.state->metaData.requester.getValue()
                                                                    : LoadingRequester::Default));
    }

    // Reached by every result, including loads that failed before apply; those skip both branches
    // above and are just reported.
    reportResult (result);
    return result.success;
}

void PluginStateTransmitter::checkConsistency (TransmitTarget&, Result&)
{
    // No consistency service is registered in this product.
}

void PluginStateTransmitter::transmitState (TransmitTarget& target, Result& result)
{
    // One shared document for both copies; the task that replaces the audio
    // copy keeps it alive until the message side frees it. Its ids let the
    // target's listener read it before either copy has it.
    target.transmit (StateUpdateContext::ofKind (StateUpdateContext::loadChange), std::shared_ptr<const StateModel> (result.state),
                     result.environment != nullptr ? &result.environment->getTargetProvider() : nullptr);
}

// Posts up to two events, the detailed report first and the short message second, each left out
// when its text is empty. A successful load with decoding messages therefore produces both.
void PluginStateTransmitter::reportResult (const Result& result)
{
    if (eventFactory == nullptr)
        return;

    // Errors and warnings quote the loaded data (names, versions); the report
    // is shown as a marked-up message, so they are escaped.
    const auto report = StateLoadReport::format (TextMarkup::escape (result.errors), TextMarkup::escape (result.warnings));

    if (report.isNotEmpty())
        eventFactory->postStringEvent (reportEventId, texts().errorPresetFailedToLoadHeadline.get() + "\n" + report);

    if (result.message.isNotEmpty())
        eventFactory->postStringEvent (messageEventId, result.message);
}

//==============================================================================
// Saving

void PluginStateTransmitter::snapshotState (const PluginStateBase& liveState, const StateTransferRequest& request)
{
    // Has to run before save, which encodes the request's document and never looks at the live
    // one. Without a document there is nothing to fill.
    if (request.state != nullptr)
        request.state->getDirectModifier().assignFrom (liveState, {});
}

juce::ValueTree PluginStateTransmitter::encode (const StateTransferRequest& request)
{
    // An invalid tree is the sign of failure here, and save checks for it.
    if (request.state == nullptr || productFactory == nullptr)
        return {};

    auto& document = *request.state;
    auto& metaData = document.metaData;
    // The stamps go into the request's own document, so saving leaves the live meta data alone.
    // The requester of an earlier load is replaced with Default.
    setDetached (metaData.version, currentVersion);
    setDetached (metaData.productName, productNameWithMajorVersion());
    setDetached (metaData.productVersion, juce::String (JucePlugin_VersionString));
    setDetached (metaData.requester, LoadingRequester::Default);
    if (request.programName.isNotEmpty())
        setDetached (metaData.programName, request.programName);

    auto settings = prepareSettings (request.serviceProvider);
    // The last chance for a subclass to adjust the document: the stamps are already in place and
    // the encoder has not read it yet.
    beforeEncode (request);

    juce::ValueTree tree;
    ValueTreeEncoder encoder (settings.get());
    encoder.encode (tree, describedValueOf (&document), productFactory->getStateDescriptor());

    if (! tree.isValid())
        return tree;

    // Written on the root even when empty, since loadValueTree takes the program name from there
    // before it decodes anything.
    tree.setProperty (programNameId(), metaData.programName.getValue(), nullptr);

    // An unset tag and an empty one differ: unset falls back to the document's tag, while an
    // explicit empty string writes none, even if the document has one.
    const auto tag = request.programTag.has_value() ? *request.programTag : metaData.programTag.getValue();
    if (tag.isNotEmpty())
        tree.setProperty (programTagId(), tag, nullptr);

    // Zero leaves the property out of the tree, although save then gives the chunk writer the
    // current time.
    if (request.timestamp != 0)
        tree.setProperty (timestampId(), request.timestamp, nullptr);

    return tree;
}

void PluginStateTransmitter::save (const StateTransferRequest& request)
{
    // When encoding fails, nothing is written and the destination block keeps its content.
    const auto tree = encode (request);

    if (tree.isValid())
        StateChunkWriter::write (tree, request.format.value_or (format), request.destination,
                                 request.timestamp != 0 ? request.timestamp : juce::Time::currentTimeMillis());
}
