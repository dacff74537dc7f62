#pragma once

#include "editor/UiFactory.h"
#include "editor/screen/MainScreenSetup.h"

class ProductFactoryBase;
class DmLookAndFeel;
class Dialogs;

// This product's UI factory ("UiFactory", editor domain): gives the
// look-and-feel the product's accent colour and, when it is built, publishes
// the product's main-screen set-up through a MainScreenSetupProvider in the
// editor domain. Made anew each time an editor domain is filled, after the
// look-and-feel and the dialogs. Message thread.
class ProductUiFactory : public UiFactory
{
public:
    static constexpr juce::uint32 accentColour = 0xffffe12e;

    explicit ProductUiFactory (const ServiceProvider& provider);

    void applyAccentColour() override;

    // The product's main-screen set-up, with the catalogue's current texts.
    static MainScreenSetup createMainScreenSetup();

    // The co-brand artist's website, opened from the co-brand logo: a build
    // setting, empty unless the build gives it.
    static juce::String coBrandWebsite();

private:
    ProductFactoryBase* productFactory = nullptr;
    DmLookAndFeel* lookAndFeel = nullptr;
    Dialogs* dialogs = nullptr;
};
