#pragma once

#include "editor/AudioEditor.h"
#include "framework/AbstractProductFactory.h"

// This product's factory: its buses (with the side-chain), services,
// processors, notifications, styles and editor.
class ProductFactory : public AbstractProductFactory<AudioEditor>
{
public:
    ProductFactory() = default;

    BusesProperties createBusesProperties() const override;

protected:
    void createProductServices() override;
    void createAudioProcessors() override;
    void createNotifications() override;
    void createUiServices() override;
};
