#pragma once

#include <juce_core/juce_core.h>

// Opens web links in the user's browser. Only an absolute http or https URL
// with a host and without white space or control characters is opened;
// anything else (other schemes, relative links, empty text) is refused
// without a word. An interface so that tests record what would be opened
// instead of starting a browser; `system()` is the real one. Message thread.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;

    // True when the link was handed to the browser.
    virtual bool open (const juce::String& url) = 0;

    static bool isOpenable (const juce::String& url);

    // Starts "xdg-open" with the URL as its one argument; lives for the whole
    // process.
    static LinkOpener& system();
};
