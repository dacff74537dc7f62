#pragma once

#include "platform/LinkOpener.h"

#include <functional>

// The Linux link opener: runs "xdg-open" with the URL as its only argument,
// as an argument list and never through a shell, so no character of the URL
// can become a command. `launch` starts the program (tests pass a recorder).
class XdgLinkOpener : public LinkOpener
{
public:
    using Launch = std::function<bool (const juce::StringArray& arguments)>;

    XdgLinkOpener();
    explicit XdgLinkOpener (Launch launch);

    bool open (const juce::String& url) override;

private:
    Launch launch;
};
