#pragma once

#include <juce_core/juce_core.h>

// The web addresses the product opens: the maker's website, the co-brand
// artist's website, the tutorials page and the update page. All four are
// build settings (TIDEWELL_WEBSITE_LINK, TIDEWELL_COBRAND_LINK,
// TIDEWELL_TUTORIALS_LINK, TIDEWELL_UPDATE_PAGE_LINK), empty unless the build
// gives them; no address is written into the code. An empty link is never
// opened (and its menu item or button offers nothing).
struct ProductLinks
{
    juce::String website;
    juce::String coBrandWebsite;
    juce::String tutorials;
    juce::String updatePage;

    // The update page with the query "product" = "tw" and "version", in that
    // order; empty when the page is.
    juce::String updateQueryLink (const juce::String& version) const;

    static ProductLinks fromBuild();
};
