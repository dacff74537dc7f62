#pragma once

#include "framework/factory/ProductInfo.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceProvider.h"

#include "framework/factory/BusesProperties.h"
#include "platform/PreferenceStore.h"

#include <memory>

class PluginStateBase;
class TypeDescriptor;

// The first object an instance creates and the last it deletes: it carries the
// product record, is the instance's registry handle, and fills the service
// domains in a fixed order (0, 1, 2 while the processor is constructed; 3 each
// time an editor opens). The product part adds its own services through the
// virtual slots. Message thread only. What each domain holds and which
// thread uses it: docs/architecture.md.
class ProductFactoryBase : public Service, public ServiceProvider
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::productFactoryBase(); }

    ProductFactoryBase();
    ~ProductFactoryBase() override;

    // Bus layout for the JUCE processor base; made once, kept by the factory.
    const BusesProperties& getBusesProperties();
    virtual BusesProperties createBusesProperties() const;

    virtual const ProductInfo& getProductInfo() const { return productInfo; }

    ProductFactoryBase& initBaseDomain();
    ProductFactoryBase& initAudioDomain();
    ProductFactoryBase& initMessageDomain();
    void initEditorDomain();

    // A new document of the product's type (message thread; the loaders make
    // their documents here too), its current version, the signature and
    // version list of its type, and its descriptor.
    virtual std::unique_ptr<PluginStateBase> createState() = 0;
    // A new document holding the start values: the content of the default
    // document that the built-in bank carries.
    std::unique_ptr<PluginStateBase> createInitialState();
    virtual juce::String getStateVersion() const = 0;
    virtual juce::String getTypeSignature() const = 0;
    virtual juce::StringArray getVersionList() const = 0;
    virtual const TypeDescriptor& getStateDescriptor() const = 0;
    virtual PluginStateBase* castState (PluginStateBase* state) const = 0;

    virtual juce::AudioProcessorEditor* createEditor (juce::AudioProcessor& processor) = 0;
    virtual void onShutdown() {}

protected:
    virtual void createProductServices() = 0;
    virtual void createAudioProcessors() = 0;
    virtual void createNotifications() = 0;
    virtual void createUiServices() = 0;

    // Gives the new audio document its start values: the factory waves, until
    // the state transmitter loads the built-in bank after set-up.
    virtual void fillInitialState (PluginStateBase&) {}

    // The store the instance's preferences live in: the user's own.
    virtual std::shared_ptr<PreferenceStore> createPreferenceStore() const { return PreferenceStore::createDefault(); }

    ProductInfo productInfo;

private:
    // The message domain's destruction service runs this: stops the workers,
    // drains both task queues and cuts the links between the domains.
    void shutDownMessageDomain();

    std::unique_ptr<BusesProperties> busesProperties;
};
