#pragma once

#include "framework/services/ServiceProvider.h"

#include <juce_core/juce_core.h>

#include <memory>

// What one save or load shares between its encoders and decoders: the
// registry they answer as their service provider and the list the decoders
// append their messages to. Registers itself in the registry's domain 0 for
// its lifetime. Made by the state transmitter for one call, on the thread
// of that call.
class ValueTreeTranscoderSettings : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::valueTreeTranscoderSettings(); }

    // Without a registry a private empty one is made.
    explicit ValueTreeTranscoderSettings (std::shared_ptr<ServiceProvider> providerToUse = {});
    ~ValueTreeTranscoderSettings() override;

    ServiceProvider* getServiceProvider() const { return provider.get(); }
    const std::shared_ptr<ServiceProvider>& getSharedServiceProvider() const { return provider; }

    void addMessage (const juce::String& message) { messages.add (message); }
    const juce::StringArray& getMessages() const { return messages; }

private:
    std::shared_ptr<ServiceProvider> provider;
    juce::StringArray messages;

    JUCE_DECLARE_NON_COPYABLE (ValueTreeTranscoderSettings)
};
