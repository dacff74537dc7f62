/*
 * Decides whether a URL may go to the desktop and, if so, starts xdg-open with it. `open` runs
 * `isOpenable` first, which refuses blanks and control characters, then schemes other than http
 * and https, then an authority without a usable host. Only a URL that passes reaches the launch
 * function, whose result becomes the result of `open`.
 */
#include "platform/XdgLinkOpener.h"

#include "platform/DetachedProcess.h"

namespace
{
// Control characters (C0, DEL, C1) and Unicode white space; the C library's
// test knows only ASCII blanks in the "C" locale.
bool isControlOrSpace (juce::juce_wchar c)
{
    return c <= 0x20 || (c >= 0x7f && c <= 0xa0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200a)
        || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

bool isDigits (const juce::String& text)
{
    // True for empty text as well, so "host:" with nothing after the colon is accepted.
    return text.containsOnly ("0123456789");
}

// The host of an authority ("user@host:port"), empty when it has none or its
// port is not a number.
juce::String hostOf (const juce::String& authority)
{
    // The last "@" ends the user part, so "a@b@host:80" leaves "host:80"; without one the whole
    // text stays.
    auto hostAndPort = authority.fromLastOccurrenceOf ("@", false, false);

    if (hostAndPort.startsWithChar ('['))
    {
        const auto close = hostAndPort.indexOfChar (']');
        const auto rest = hostAndPort.substring (close + 1);
        // `close` is -1 without a bracket and 1 for "[]", so one test refuses both. "[::1]:80" has
        // `close` 4 and yields "[::1]".
        if (close < 2 || ! (rest.isEmpty() || (rest.startsWithChar (':') && isDigits (rest.substring (1)))))
            return {};
        return hostAndPort.substring (0, close + 1);
    }

    const auto colon = hostAndPort.indexOfChar (':');
    if (colon >= 0 && ! isDigits (hostAndPort.substring (colon + 1)))
        return {};
    return colon >= 0 ? hostAndPort.substring (0, colon) : hostAndPort;
}
} // namespace

bool LinkOpener::isOpenable (const juce::String& url)
{
    for (auto p = url.getCharPointer(); ! p.isEmpty();)
        if (isControlOrSpace (p.getAndAdvance()))
            return false;

    const auto separator = url.indexOf ("://");
    const auto scheme = url.substring (0, juce::jmax (0, separator));
    // Without "://" the separator is -1 and the scheme empty, so such text ends here, before the
    // offset below is used.
    if (! (scheme.equalsIgnoreCase ("http") || scheme.equalsIgnoreCase ("https")))
        return false;

    const auto afterScheme = url.substring (separator + 3);
    const auto authorityEnd = afterScheme.indexOfAnyOf ("/?#");
    return hostOf (authorityEnd < 0 ? afterScheme : afterScheme.substring (0, authorityEnd)).isNotEmpty();
}

LinkOpener& LinkOpener::system()
{
    static XdgLinkOpener opener;
    return opener;
}

XdgLinkOpener::XdgLinkOpener() : XdgLinkOpener (&DetachedProcess::start)
{
}

XdgLinkOpener::XdgLinkOpener (Launch launchToUse) : launch (std::move (launchToUse))
{
}

bool XdgLinkOpener::open (const juce::String& url)
{
    if (! isOpenable (url) || ! launch)
        return false;
    return launch ({ "xdg-open", url });
}
