#include "framework/factory/ProductInfo.h"

#include <gtest/gtest.h>

// The product record's addresses are the build's settings and nothing else:
// a build that gives none (the default) has none, and opens nothing.
TEST (ProductLinks, theProductRecordTakesItsAddressesFromTheBuild)
{
    const ProductInfo info;
    const auto built = ProductLinks::fromBuild();
    EXPECT_EQ (info.links.website, built.website);
    EXPECT_EQ (info.links.coBrandWebsite, built.coBrandWebsite);
    EXPECT_EQ (info.tutorialsLink, built.tutorials);
    EXPECT_EQ (info.updateQueryLink, built.updateQueryLink (JucePlugin_VersionString));
    if (built.updatePage.isEmpty())
    {
        EXPECT_TRUE (info.updateQueryLink.isEmpty());
    }
}

TEST (ProductLinks, theUpdateLinkCarriesProductThenVersion)
{
    ProductLinks links;
    EXPECT_EQ (links.updateQueryLink ("2.0.10"), juce::String()); // no page, no link
    links.updatePage = "https://updates.example.org/page";
    EXPECT_EQ (links.updateQueryLink ("2.0.10"), "https://updates.example.org/page?product=tw&version=2.0.10");
}
