/*
 * Checks the parameters attached to web links: the fixed set that describes the product, and the
 * order and escaping when several maps are added to an address.
 */
#include "editor/web/WebLinks.h"

#include <gtest/gtest.h>

TEST (WebLinks, productParametersNameProductVersionAndSystem)
{
    const auto& parameters = WebLinks::productParameters();
    EXPECT_EQ (parameters, (UrlParameterMap { { "product", "Tidewell 2" },
                                              { "version", "2.0.10" },
                                              { "system", juce::SystemStats::getOperatingSystemName() } }));
    // Each call returns the same object, so the map is not rebuilt.
    EXPECT_EQ (&parameters, &WebLinks::productParameters());
}

TEST (WebLinks, parametersAreAddedMapByMapInKeyOrder)
{
    // Keys are sorted within a map, but the maps keep their argument order, so "z" comes before
    // "c".
    const auto url = withUrlParameters (juce::URL ("https://site.invalid/page"), { { "b", "2" }, { "a", "1" } },
                                        { { "z", "x y" } }, { { "c", "&" } });
    EXPECT_EQ (url.getParameterNames(), juce::StringArray ({ "a", "b", "z", "c" }));
    EXPECT_EQ (url.toString (true), "https://site.invalid/page?a=1&b=2&z=x%20y&c=%26");
}
