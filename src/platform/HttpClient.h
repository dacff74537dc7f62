#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <functional>
#include <memory>

// One HTTP exchange, made whole and answered whole: the request goes out, the
// reply body comes back in memory, capped. What may be reached is fixed here,
// below every caller, so no caller can widen it: https with the peer's
// certificate and host name always verified, plain http only to a loopback
// address, redirects (at most `maxRedirects`) only to https. Blocking; any
// thread, one exchange per call.
class HttpClient
{
public:
    struct Request
    {
        juce::String address;          // absolute http or https address, query included
        bool post = true;              // false: a GET of the address
        juce::String formBody;         // application/x-www-form-urlencoded body of a POST
        juce::String caFile;           // certificate authorities to trust instead of the system's; empty: the system's
        int connectTimeoutMs = 30000;  // also the time the transfer may stall below 100 bytes per second
        int maxRedirects = 5;
        size_t maxBodyBytes = 1 << 20;
        std::function<bool()> shouldCancel;  // asked many times a second; true ends the exchange
    };

    struct Response
    {
        enum class Outcome
        {
            received,   // the whole body arrived (any status code)
            notOpened,  // refused address, no connection, TLS failure, refused redirect, cut transfer
            cancelled,
            tooLarge    // the body passed maxBodyBytes; what arrived is dropped
        };

        Outcome outcome = Outcome::notOpened;
        int statusCode = 0;
        juce::MemoryBlock body;
        juce::String error;  // why it was not received, for a developer
    };

    virtual ~HttpClient() = default;

    virtual Response perform (const Request& request) = 0;

    // The client built on the system's libcurl.
    static std::unique_ptr<HttpClient> createDefault();

    // True for an https address with a host, or an http address whose host is
    // a loopback address (127.0.0.0/8, ::1, localhost).
    static bool isAllowedAddress (const juce::String& address);
};
