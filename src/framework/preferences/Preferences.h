#pragma once

#include "framework/preferences/PreferenceKey.h"
#include "framework/factory/ProductInfo.h"
#include "framework/services/ServiceProviderCarrier.h"
#include "platform/PreferenceStore.h"

#include <memory>

// The user's preferences (zoom, OpenGL, preset folder, update-check state,
// ...), kept as named values of this product in the per-user preference
// store that every instance in every host shares. No cache: every read goes
// to the store and every write is immediate. It keeps its own copy of the
// product key, so it stays usable while the registry is torn down after the
// product record is gone. Instance domain; message thread and worker threads.
class Preferences : public ServiceProviderCarrier, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::preferences(); }

    Preferences (const ServiceProvider& provider, const ProductInfo& product,
                 std::shared_ptr<PreferenceStore> store = PreferenceStore::createDefault());

    // Empty when the value is missing, is neither text nor a 32-bit number,
    // or holds any character outside 7-bit ASCII. A number reads as its signed
    // decimal text.
    juce::String get (const PreferenceKey& key) const;

    // An empty text deletes the value. A failed write leaves the old value.
    void set (const PreferenceKey& key, const juce::String& text);

    const juce::String& getProductKey() const { return productKey; }

private:
    const juce::String productKey;
    std::shared_ptr<PreferenceStore> store;
};
