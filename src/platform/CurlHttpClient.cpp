/*
 * Performs one blocking HTTP request through curl's multi interface, so that the caller can cancel
 * while the connection is idle. perform parses and checks the address, configures an easy handle
 * from the request, then alternates between driving the transfer and short polls. Curl's callbacks
 * collect the body and record a cancel or an oversized body in a Transfer, from which perform
 * picks the outcome once the loop ends. Small owner types release the curl handles on every return
 * path.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <arpa/inet.h>

namespace
{
void initialiseCurlOnce()
{
    // curl_global_init is not safe against other threads calling into curl;
    // a function-local static runs it once, before any handle exists.
    static const CURLcode result = curl_global_init (CURL_GLOBAL_DEFAULT);
    juce::ignoreUnused (result);
}

// Owns the parsed URL. Copying is disabled because two owners would free the same handle twice.
// The handle is null when curl could not allocate it, which parse checks.
struct UrlHandle
{
    UrlHandle() : handle (curl_url()) {}
    ~UrlHandle() { curl_url_cleanup (handle); }
    UrlHandle (const UrlHandle&) = delete;
    UrlHandle& operator= (const UrlHandle&) = delete;

    // Curl allocates the returned text, so it is copied and then given back with curl_free. A
    // missing part gives an empty string.
    juce::String part (CURLUPart which) const
    {
        char* text = nullptr;
        if (curl_url_get (handle, which, &text, 0) != CURLUE_OK || text == nullptr)
            return {};
        const auto result = juce::String::fromUTF8 (text);
        curl_free (text);
        return result;
    }

    CURLU* handle;
};

bool isLoopbackHost (const juce::String& host)
{
    if (host.equalsIgnoreCase ("localhost") || host == "[::1]")
        return true;

    in_addr address {};
    if (inet_pton (AF_INET, host.toRawUTF8(), &address) != 1)
        return false;
    return (ntohl (address.s_addr) >> 24) == 127;
}

// Plain http is accepted for loopback hosts only; https may go to any host. Other schemes and
// addresses without a host are refused.
bool isAllowed (const UrlHandle& url)
{
    const auto scheme = url.part (CURLUPART_SCHEME).toLowerCase();
    const auto host = url.part (CURLUPART_HOST);
    if (host.isEmpty())
        return false;
    return scheme == "https" || (scheme == "http" && isLoopbackHost (host));
}

// With no flags set curl does not guess a scheme, so an address without one fails here.
bool parse (UrlHandle& url, const juce::String& address)
{
    return url.handle != nullptr
           && curl_url_set (url.handle, CURLUPART_URL, address.toRawUTF8(), 0) == CURLUE_OK;
}

// State shared by perform and the two callbacks. Curl calls them from within curl_multi_perform on
// the same thread, so no lock is needed.
struct Transfer
{
    const HttpClient::Request& request;
    juce::MemoryBlock body;
    bool tooLarge = false;
    bool cancelled = false;

    // The answer is latched: after the first yes the request's callback is not asked again, and
    // the loop, the progress callback and the final outcome all agree.
    bool cancelRequested()
    {
        if (! cancelled && request.shouldCancel && request.shouldCancel())
            cancelled = true;
        return cancelled;
    }

    static size_t write (char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*> (user);
        const auto bytes = size * count;
        // Tested before appending, so the body never exceeds the limit but may reach it exactly:
        // with a limit of 100 and 90 bytes held, 10 more fit and 11 end the transfer.
        if (transfer.body.getSize() + bytes > transfer.request.maxBodyBytes)
        {
            transfer.tooLarge = true;
            return 0; // any short count makes curl end the transfer with an error
        }
        transfer.body.append (data, bytes);
        return bytes;
    }

    static int progress (void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // A nonzero result makes curl abort the transfer.
        return static_cast<Transfer*> (user)->cancelRequested() ? 1 : 0;
    }
};

struct EasyHandle
{
    EasyHandle() : handle (curl_easy_init()) {}
    ~EasyHandle() { curl_easy_cleanup (handle); }
    EasyHandle (const EasyHandle&) = delete;
    EasyHandle& operator= (const EasyHandle&) = delete;
    CURL* handle;
};

// Ties the easy handle to a multi handle for one transfer. The easy handle must outlive this
// object, because the destructor detaches it before the multi handle is freed.
struct MultiHandle
{
    explicit MultiHandle (CURL* easyHandle) : handle (curl_multi_init()), easy (easyHandle)
    {
        added = handle != nullptr && curl_multi_add_handle (handle, easy) == CURLM_OK;
    }
    ~MultiHandle()
    {
        if (added)
            curl_multi_remove_handle (handle, easy);
        curl_multi_cleanup (handle);
    }
    MultiHandle (const MultiHandle&) = delete;
    MultiHandle& operator= (const MultiHandle&) = delete;

    CURLM* handle;
    CURL* easy;
    bool added = false;
};

bool configure (CURL* curl, UrlHandle& url, const HttpClient::Request& request, Transfer& transfer)
{
    // Whole seconds, rounded up and at least 1: 1500 ms gives 2, and 0 gives 1. It serves as the
    // stall limit below: a transfer that stays under 100 bytes per second for this long is ended.
    const auto seconds = (long) juce::jmax (1, (request.connectTimeoutMs + 999) / 1000);
    // The chain stops at the first option curl rejects, and the request then fails instead of
    // running with part of its settings. Redirects may lead to https only, even from a loopback
    // http address. Host verification at 2 requires the certificate to match the host name, and
    // NOSIGNAL keeps curl from using signals, which would affect the whole process.
    bool ok = curl_easy_setopt (curl, CURLOPT_CURLU, url.handle) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_MAXREDIRS, (long) request.maxRedirects) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_CONNECTTIMEOUT_MS, (long) request.connectTimeoutMs) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_LOW_SPEED_LIMIT, 100L) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_LOW_SPEED_TIME, seconds) == CURLE_OK
              // A proxy from the environment must not see loopback traffic.
              && curl_easy_setopt (curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1") == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, &Transfer::write) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_WRITEDATA, &transfer) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progress) == CURLE_OK
              && curl_easy_setopt (curl, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK;

    if (ok && request.caFile.isNotEmpty())
        ok = curl_easy_setopt (curl, CURLOPT_CAINFO, request.caFile.toRawUTF8()) == CURLE_OK;

    if (ok && request.post)
    {
        const auto& form = request.formBody;
        // The size is set first because COPYPOSTFIELDS copies as many bytes as it states.
        ok = curl_easy_setopt (curl, CURLOPT_POSTFIELDSIZE, (long) form.getNumBytesAsUTF8()) == CURLE_OK
             && curl_easy_setopt (curl, CURLOPT_COPYPOSTFIELDS, form.toRawUTF8()) == CURLE_OK;
    }
    return ok;
}
} // namespace

bool HttpClient::isAllowedAddress (const juce::String& address)
{
    // This static check can run before any client has been constructed, so it initialises curl
    // itself.
    initialiseCurlOnce();
    UrlHandle url;
    return parse (url, address) && isAllowed (url);
}

std::unique_ptr<HttpClient> HttpClient::createDefault()
{
    return std::make_unique<CurlHttpClient>();
}

CurlHttpClient::CurlHttpClient()
{
    initialiseCurlOnce();
}

HttpClient::Response CurlHttpClient::perform (const Request& request)
{
    Response response;

    UrlHandle url;
    if (! parse (url, request.address) || ! isAllowed (url))
    {
        response.error = "address refused: " + request.address;
        return response;
    }

    // Curl keeps raw pointers to the URL handle and to this object. Both are declared before the
    // easy and multi handles, so they are destroyed after them.
    Transfer transfer { request, {} };
    EasyHandle easy;
    if (easy.handle == nullptr || ! configure (easy.handle, url, request, transfer))
    {
        response.error = "the transfer could not be set up";
        return response;
    }

    MultiHandle multi (easy.handle);
    if (! multi.added)
    {
        response.error = "the transfer could not be started";
        return response;
    }

    CURLcode result = CURLE_OK;
    for (int running = 1; running != 0;)
    {
        // Asked before the first perform call too, so a request that is already cancelled opens no
        // connection.
        if (transfer.cancelRequested())
            break;
        if (curl_multi_perform (multi.handle, &running) != CURLM_OK)
        {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Returns early on socket activity and otherwise after 50 ms, which bounds how long an
        // idle transfer waits before it looks for a cancel again.
        if (running != 0)
            curl_multi_poll (multi.handle, nullptr, 0, 50, nullptr);
    }

    // Failures of the transfer itself arrive as a message here, not as the return value of
    // curl_multi_perform.
    int pending = 0;
    while (auto* message = curl_multi_info_read (multi.handle, &pending))
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy.handle)
            result = message->data.result;

    // Stays 0 when no response arrived.
    long status = 0;
    curl_easy_getinfo (easy.handle, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = (int) status;

    // The flags are tested before the curl result. A cancel noticed by the loop leaves result at
    // CURLE_OK, and an oversized body would otherwise show up as a mere write error.
    if (transfer.cancelled)
        response.outcome = Response::Outcome::cancelled;
    else if (transfer.tooLarge)
        response.outcome = Response::Outcome::tooLarge;
    else if (result == CURLE_OK)
    {
        // Received means that the transfer completed, whatever the status: a 404 arrives here with
        // its body. A partial body is never handed over.
        response.outcome = Response::Outcome::received;
        response.body = std::move (transfer.body);
    }
    else
        response.error = curl_easy_strerror (result);

    return response;
}
