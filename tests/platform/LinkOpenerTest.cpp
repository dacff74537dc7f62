/*
 * Checks which links may be opened and what is launched for them. Two tables of UTF-8 links,
 * openable and refused, drive both LinkOpener::isOpenable and XdgLinkOpener::open, so the two must
 * agree on every entry. The opener gets a lambda in place of a real launcher, which records the
 * arguments or reports failure, so no browser starts.
 */
#include "platform/LinkOpener.h"
#include "platform/XdgLinkOpener.h"

#include <gtest/gtest.h>

namespace
{
const char* const openable[] = {
    "http://example.com",
    "https://example.com/",
    "HTTPS://Example.com/path?a=1&b=2#top",
    "https://user:pw@example.com:8443/x",
    "http://[::1]:8080/",
    "https://velloran.example/tidewell/tutorials?product=tw&version=2.0.10",
    "https://example.com/a;b$(c)`d`|e'f\"g", // passed as one argument: nothing here reaches a shell
    "https://\xc3\xa9xample.com/\xc3\xa4",
};

// Several entries lack a host in different ways: no slashes, nothing after them, only a port, or
// only a user name. The last three hold multi-byte characters, which are decoded before the check,
// so the rule has to look at characters and not at bytes.
const char* const refused[] = {
    "",
    "example.com",
    "www.example.com/path",
    "//example.com",
    "http:example.com",
    "http://",
    "http:///path",
    "https://:443/",
    "https://user@/",
    "https://example.com:http/",
    "https://[::1/",
    "ftp://example.com/file",
    "file:///etc/passwd",
    "javascript:alert('http://x')",
    "mailto:someone@example.com",
    "-https://example.com",
    " https://example.com",
    "https://example.com/a b",
    "https://example.com/\n",
    "https://exa\tmple.com",
    "https://example.com/\x7f",
    "https://example.com/\xc2\xa0",      // no-break space
    "https://example.com/\xe2\x80\xa8",  // line separator
    "https://example.com/\xc2\x85",      // C1 control
};
} // namespace

TEST (LinkOpener, opensOnlyAbsoluteWebLinksWithAHost)
{
    for (const auto* url : openable)
        EXPECT_TRUE (LinkOpener::isOpenable (juce::String::fromUTF8 (url))) << url;
    for (const auto* url : refused)
        EXPECT_FALSE (LinkOpener::isOpenable (juce::String::fromUTF8 (url))) << url;
}

TEST (LinkOpener, xdgOpenGetsTheLinkAsItsOneArgument)
{
    std::vector<juce::StringArray> launched;
    XdgLinkOpener opener ([&] (const juce::StringArray& arguments)
    {
        launched.push_back (arguments);
        return true;
    });

    for (const auto* url : refused)
        EXPECT_FALSE (opener.open (juce::String::fromUTF8 (url))) << url;
    // The list collects launches over the whole loop, so one check covers all refused links.
    EXPECT_TRUE (launched.empty());

    for (const auto* url : openable)
    {
        const auto link = juce::String::fromUTF8 (url);
        // Clearing for each link makes the count of one below mean one launch per open.
        launched.clear();
        EXPECT_TRUE (opener.open (link)) << url;
        juce::StringArray expected ("xdg-open");
        expected.add (link);
        ASSERT_EQ (launched.size(), 1u) << url;
        EXPECT_EQ (launched[0], expected) << url;
    }
}

TEST (LinkOpener, aLauncherThatFailsIsReported)
{
    // The link itself is openable, so the false can only come from the launcher's result.
    XdgLinkOpener opener ([] (const juce::StringArray&) { return false; });
    EXPECT_FALSE (opener.open ("https://example.com"));
}
