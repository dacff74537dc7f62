/*
 * Supplies the product's accent colour and main-screen record to the rest of the editor.
 * Construction looks up the services and publishes a finished record, so texts and website are
 * read at that moment. The accent colour waits for a separate call.
 */
#include "editor/ProductUiFactory.h"

#include "editor/screen/MainScreenSetupProvider.h"
#include "editor/text/Texts.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/factory/ProductLinks.h"
#include "ui/Dialogs.h"
#include "ui/lookandfeel/DmLookAndFeel.h"

ProductUiFactory::ProductUiFactory (const ServiceProvider& provider)
    : UiFactory (provider),
      productFactory (provider.getService<ProductFactoryBase> (ServiceDomain::instance)),
      lookAndFeel (provider.getService<DmLookAndFeel> (ServiceDomain::editor)),
      dialogs (provider.getService<Dialogs> (ServiceDomain::editor))
{
    // The record is built here and handed over with its provider; later text changes do not reach
    // it.
    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<MainScreenSetupProvider> (createMainScreenSetup()));
}

void ProductUiFactory::applyAccentColour()
{
    // The look-and-feel lookup may have given null, in which case no colour is applied.
    if (lookAndFeel != nullptr)
        lookAndFeel->applyColourScheme (juce::Colour (accentColour));
}

MainScreenSetup ProductUiFactory::createMainScreenSetup()
{
    MainScreenSetup s;
    s.mainMenuButtonPosition = { 577, 6 };
    // Mode 1 makes the main menu build its standard button, so the empty customiser is not called.
    s.mainMenuButtonCustomiser = { 1, {} };
    s.separateContentLayer = false;
    s.helpButtonPosition = { 0, -1, -1 };
    s.helpButtonCustomiser = { 1, {} };
    s.helpAction = { 1, {} };
    // With mode 1 the main menu uses its default marker position and ignores these zeros.
    s.updateMarkerPosition = { 1, 0, 0 };
    s.tipViewBounds = { 0, { 254, 190, 305, 20 } };
    s.coBrandLogo = { 0, &EmbeddedFiles::get ("logo.8a.svg") };
    s.coBrandLogoPosition = { 0, 30, 18 };
    s.coBrandLink.mode = 0;
    s.coBrandLink.title = { 0, Texts::getInstance().dialogVisitWebsiteTitleTidewellVelloran.get() };
    s.coBrandLink.urlMode = 0;
    // An empty setting becomes a default juce::URL instead of being parsed as an address.
    s.coBrandLink.url = coBrandWebsite().isEmpty() ? juce::URL() : juce::URL (coBrandWebsite());
    s.makerLogo = { 0, &EmbeddedFiles::get ("brand_logo.1a.svg") };
    s.makerLogoCustomiser = { 1, {} };
    s.makerLogoPosition = { 0, 386, 216 };
    return s;
}

juce::String ProductUiFactory::coBrandWebsite()
{
    return ProductLinks::fromBuild().coBrandWebsite;
}
