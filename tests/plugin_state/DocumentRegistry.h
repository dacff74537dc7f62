#pragma once

#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "platform/LinuxPreferenceStore.h"
#include "plugin_state/document/PluginState.h"
#include "support/TemporaryFolder.h"

#include <memory>

// A registry holding what a document needs to be built: the preferences in
// domain 0, kept in a temporary store.
struct DocumentRegistry
{
    DocumentRegistry()
    {
        registry.fillServiceOwned (ServiceDomain::instance, std::make_unique<Preferences> (registry, product, store));
    }

    void setPreference (const PreferenceKey& key, const juce::String& text)
    {
        registry.getService<Preferences> (ServiceDomain::instance)->set (key, text);
    }

    std::unique_ptr<PluginState> createDocument() const { return std::make_unique<PluginState> (registry); }

    TemporaryFolder temporary;
    std::shared_ptr<LinuxPreferenceStore> store = std::make_shared<LinuxPreferenceStore> (temporary.get());
    ProductInfo product;
    ServiceProvider registry;
};
