/*
 * Turns the build's link macros into a ProductLinks value and derives the update query address
 * from its update page.
 */
#include "framework/factory/ProductLinks.h"

#ifndef TIDEWELL_WEBSITE_LINK
 #define TIDEWELL_WEBSITE_LINK ""
#endif
#ifndef TIDEWELL_COBRAND_LINK
 #define TIDEWELL_COBRAND_LINK ""
#endif
#ifndef TIDEWELL_TUTORIALS_LINK
 #define TIDEWELL_TUTORIALS_LINK ""
#endif
#ifndef TIDEWELL_UPDATE_PAGE_LINK
 #define TIDEWELL_UPDATE_PAGE_LINK ""
#endif

juce::String ProductLinks::updateQueryLink (const juce::String& version) const
{
    if (updatePage.isEmpty())
        return {};
    return juce::URL (updatePage).withParameter ("product", "tw").withParameter ("version", version).toString (true);
}

ProductLinks ProductLinks::fromBuild()
{
    // The order must match the declaration order of the members: all four are strings, so a
    // swapped pair would still compile.
    return { TIDEWELL_WEBSITE_LINK, TIDEWELL_COBRAND_LINK, TIDEWELL_TUTORIALS_LINK, TIDEWELL_UPDATE_PAGE_LINK };
}
