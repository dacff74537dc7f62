#pragma once

#include "editor/AudioEditor.h"
#include "framework/factory/AbstractProductFactory.h"
#include "plugin_state/document/PluginState.h"

// This product's factory: its document, buses (with the side-chain),
// services, processors, notifications, styles and editor.
class ProductFactory : public AbstractProductFactory<PluginState, AudioEditor>
{
public:
    ProductFactory() = default;

    BusesProperties createBusesProperties() const override;

protected:
    void createProductServices() override;
    void createAudioProcessors() override;
    void createNotifications() override;
    void createUiServices() override;
    void fillInitialState (PluginStateBase& state) override;
};
