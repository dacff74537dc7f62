/*
 * Checks how a product name and a version string combine: digits and blanks at the end of the name
 * go, and the part of the version before its first dot takes their place.
 */
#include "editor/ProductNames.h"

#include <gtest/gtest.h>

TEST (ProductNames, dropTrailingDigitsAndAppendTheMajorVersion)
{
    struct Case { const char* name; const char* version; const char* expected; };
    // With "Tidewell 22 " and "3.1" the last blank and the 22 both go before " 3" is added.
    const Case cases[] = {
        { "Tidewell 2", "2.0.10", "Tidewell 2" },
        { "Tidewell2", "2.0.10", "Tidewell 2" },
        { "Tidewell 22 ", "3.1", "Tidewell 3" },
        { "Tidewell", "1.4.0", "Tidewell " },   // major "1" adds nothing after the blank
        { "Tidewell", "10", "Tidewell 10" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (nameWithMajorVersion (c.name, c.version), juce::String (c.expected)) << c.name << " " << c.version;

    EXPECT_EQ (productBaseName(), "Tidewell");
    EXPECT_EQ (productNameWithMajorVersion(), "Tidewell 2");
    EXPECT_EQ (pluginDisplayName(), "Tidewell 2");
}

TEST (ProductNames, theDisplayNameLeavesOutAMajorVersionOneWithoutATrailingBlank)
{
    EXPECT_EQ (displayName ("Tidewell 2", "2.0.10"), "Tidewell 2");
    EXPECT_EQ (displayName ("Tidewell", "1.4.0"), "Tidewell");
    EXPECT_EQ (nameWithMajorVersion ("Tidewell", "1.4.0"), "Tidewell ");
    // A name made of digits alone leaves an empty base.
    EXPECT_EQ (baseName ("42"), "");
}
