#pragma once

#include <juce_core/juce_core.h>

// Where the web requests go and whom they trust. Both are build settings
// (TIDEWELL_CONNECT_ENDPOINT, TIDEWELL_CONNECT_CA_FILE); no address is
// written into the code. An empty endpoint switches the requests, and so the
// update check, off.
struct ConnectSettings
{
    juce::String endpoint;  // the connect service's address; https, or http to a loopback address only
    juce::String caFile;    // certificate authorities to trust instead of the system's; empty: the system's

    bool isEnabled() const { return endpoint.isNotEmpty(); }

    static ConnectSettings fromBuild();
};
