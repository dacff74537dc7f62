#pragma once

#include "editor/web/ConnectSettings.h"
#include "editor/web/WebLinks.h"
#include "framework/workers/Worker.h"
#include "platform/HttpClient.h"

#include <memory>

// The outcome of one request to the connect service.
struct WebThreadResult
{
    enum Kind : int
    {
        success = 0,  // text: the payload of the service's "OK"
        aborted = 1,  // the worker must stop; text empty
        failure = 2   // text: a catalogue text saying why
    };

    int kind = failure;
    juce::String text;
};

// A worker that talks to the connect service: it packs an action and its
// parameters into a compressed JSON envelope with its digest, posts it as a
// form ("crc1", "data2"), checks the two-line reply, retries what may pass
// (up to 3 more tries), polls while the service answers "HOLD", and turns it
// all into one result. Runs on its own worker thread only; a stop request
// ends any wait or transfer at once.
class WebThread : public Worker
{
public:
    enum class ReplyStatus
    {
        aborted = 0,
        ok = 1,
        hold = 2,
        noConnection = 3,
        emptyReply = 4,
        digestMismatch = 5,
        serverError = 6,
        otherStatus = 7
    };

    struct Reply
    {
        ReplyStatus status = ReplyStatus::noConnection;
        juce::String payload;
    };

    // Bodies, and the texts they inflate to, beyond this count as damaged.
    static constexpr size_t maxReplyBytes = 1 << 20;

    WebThread (const ServiceProvider& provider, const juce::String& name, ConnectSettings settings);
    ~WebThread() override;

    // Blocking; on the worker's own thread.
    virtual WebThreadResult request (const juce::String& action, const UrlParameterMap& parameters);

    // The endpoint with the form fields "crc1" and "data2" of the envelope.
    juce::URL buildEnvelope (const juce::String& action, const UrlParameterMap& parameters);

    // One exchange with the service.
    Reply readResponse (const juce::URL& envelope);

    // The reply body read whole, or null when no stream could be opened; the
    // parameters go into the POST body unless `parametersInAddress`.
    std::unique_ptr<juce::InputStream> getInputStream (const juce::URL& address, int& statusCode,
                                                       bool parametersInAddress);

    // The JSON text of an envelope: "action", then the parameters, then the
    // common fields, each in key order.
    static juce::String envelopeText (const juce::String& action, const UrlParameterMap& parameters,
                                      const UrlParameterMap& commonFields);

    // Reads a reply body: its first character dropped, line 1 the
    // compressed reply text, line 2 its digest, then the status word.
    static Reply decodeReply (const juce::MemoryBlock& body);

    // The fields every request carries; built at the first request.
    const UrlParameterMap& getCommonFields();

    const ConnectSettings& getSettings() const { return settings; }

protected:
    // Waits on the thread's own wait, which stop() cuts short; false when the
    // worker must stop.
    virtual bool pause (int milliseconds);

private:
    HttpClient::Response exchange (const juce::URL& address, bool parametersInAddress);

    ConnectSettings settings;
    UrlParameterMap commonFields;
    bool commonFieldsBuilt = false;
    std::unique_ptr<HttpClient> http;
};
