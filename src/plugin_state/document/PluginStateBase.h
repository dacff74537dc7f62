#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "framework/services/ServiceProviderCarrier.h"
#include "plugin_state/document/PluginStateMetaData.h"
#include "state/model/ComplexStateModel.h"
#include "state/describe/ComplexStateModelDescriptor.h"
#include "state/model/FloatState.h"

// The root of a plug-in document: the meta data and, in the product's
// document, everything the plug-in saves. Each instance keeps two live copies,
// registered as "PluginStateBase" in the audio domain (read by the engine on
// the audio thread) and in the message domain (the editor's); each is changed
// only on its own domain's thread. Keeps the registry it was made with.
class PluginStateBase : public ComplexStateModel, public ServiceProviderCarrier, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::pluginStateBase(); }

    using Descriptor = ComplexStateModelDescriptor<PluginStateBase>;

    explicit PluginStateBase (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}

    PluginStateMetaData metaData;

    // Documents need a registry; the product factory creates them.
    std::unique_ptr<ComplexStateModel> createInstance() const override { return {}; }

    virtual FloatState& getMainVolume() = 0;

    // The members of this class, for the descriptors of the subclasses.
    static std::unique_ptr<Descriptor> buildMembers();
};
