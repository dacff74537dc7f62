#pragma once

#include "framework/services/ServiceProviderCarrier.h"

class ProductFactoryBase;
class DmLookAndFeel;
class Dialogs;

// Builds the product's screens. Needs the product factory, the look-and-feel
// and the dialogs, so it is created after them. Editor domain.
class ProductUiFactory : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::uiFactory(); }

    explicit ProductUiFactory (const ServiceProvider& provider);

private:
    ProductFactoryBase* productFactory = nullptr;
    DmLookAndFeel* lookAndFeel = nullptr;
    Dialogs* dialogs = nullptr;
};
