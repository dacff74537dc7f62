/*
 * Opens the editor domain twice on the product factory of one processor and checks both times what
 * its services hand out: the main screen's positions, logos and link, and the accent colour. Each
 * pass clears the domain at its end, so the second pass finds its services only if they are filled
 * in anew.
 */
#include "audio/processor/AudioProcessor.h"
#include "editor/ProductUiFactory.h"
#include "editor/screen/MainScreenSetupProvider.h"
#include "editor/text/Texts.h"
#include "support/TemporaryConfigHome.h"
#include "ui/lookandfeel/DmLookAndFeel.h"

#include <gtest/gtest.h>

TEST (ProductUiFactory, eachEditorDomainGetsTheProductsMainScreenSetup)
{
    // Declared before the processor, so it is in place when the processor is built and goes only
    // after it.
    TemporaryConfigHome configHome;
    AudioProcessor processor;
    auto& factory = processor.getProductFactory();

    for (int opening = 0; opening < 2; ++opening)
    {
        // Has to come before the lookups below, which ask the editor domain that this call fills.
        factory.initEditorDomain();
        auto* uiFactory = factory.getService<UiFactory> (ServiceDomain::editor);
        ASSERT_NE (dynamic_cast<ProductUiFactory*> (uiFactory), nullptr);
        auto* provider = factory.getService<MainScreenSetupProvider> (ServiceDomain::editor);
        ASSERT_NE (provider, nullptr);

        const MainScreenSetup s = provider->getSetup();
        EXPECT_EQ (s.mainMenuButtonPosition, juce::Point<int> (577, 6));
        EXPECT_EQ (s.mainMenuButtonCustomiser.mode, 1);
        EXPECT_FALSE (s.separateContentLayer);
        EXPECT_EQ (s.helpButtonPosition.mode, 0);
        EXPECT_EQ (s.helpButtonPosition.x, -1);
        EXPECT_EQ (s.helpButtonPosition.y, -1);
        EXPECT_EQ (s.helpAction.mode, 1);   // the HELP menu offers no help item
        EXPECT_EQ (s.updateMarkerPosition.mode, 1);
        EXPECT_EQ (s.tipViewBounds.mode, 0);
        EXPECT_EQ (s.tipViewBounds.bounds, juce::Rectangle<int> (254, 190, 305, 20));
        EXPECT_EQ (s.coBrandLogo.mode, 0);
        // Stops the test on null, as the next line reads through the pointer.
        ASSERT_NE (s.coBrandLogo.file, nullptr);
        EXPECT_EQ (s.coBrandLogo.file->name, "logo.8a.svg");
        EXPECT_EQ (s.coBrandLogoPosition.mode, 0);
        EXPECT_EQ (juce::Point<int> (s.coBrandLogoPosition.x, s.coBrandLogoPosition.y), juce::Point<int> (30, 18));
        EXPECT_EQ (s.coBrandLink.mode, 0);
        EXPECT_EQ (s.coBrandLink.title.text, Texts::getInstance().dialogVisitWebsiteTitleTidewellVelloran.get());
        EXPECT_TRUE (s.coBrandLink.title.text.isNotEmpty());
        EXPECT_EQ (s.coBrandLink.url.toString (false), ProductUiFactory::coBrandWebsite()); // the build's setting, empty by default
        ASSERT_NE (s.makerLogo.file, nullptr);
        EXPECT_EQ (s.makerLogo.file->name, "brand_logo.1a.svg");
        EXPECT_EQ (s.makerLogoCustomiser.mode, 1);
        EXPECT_EQ (juce::Point<int> (s.makerLogoPosition.x, s.makerLogoPosition.y), juce::Point<int> (386, 216));

        // The colour operation hands the accent to the look-and-feel.
        uiFactory->applyAccentColour();
        auto* lookAndFeel = factory.getService<DmLookAndFeel> (ServiceDomain::editor);
        EXPECT_EQ (lookAndFeel->findColour (juce::PopupMenu::headerTextColourId), juce::Colour (ProductUiFactory::accentColour));
        // The check above compares with the constant itself and would pass for any colour; the
        // literal pins it to alpha ff, red ff, green e1, blue 2e.
        EXPECT_EQ (ProductUiFactory::accentColour, 0xffffe12eu);

        // The pointers fetched in this pass are not used after this; the next pass looks them up
        // again.
        factory.getData().clearDomain (ServiceDomain::editor);
        EXPECT_EQ (factory.getService<MainScreenSetupProvider> (ServiceDomain::editor), nullptr);
    }
}
