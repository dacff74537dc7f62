/*
 * Runs a request to the connect service as a loop on the worker thread. The action is packed into
 * an envelope, posted, and the reply is unpacked and reduced to a status, which decides between
 * returning, polling and trying again. Damage at any layer of the reply ends in the same status,
 * so the loop needs no knowledge of the encoding. The stop flag is checked around each transfer
 * and after each wait, and a stop is reported as aborted, not as a failure.
 */
#include "editor/web/WebThread.h"

#include "editor/text/Texts.h"
#include "editor/sysinfo/BuildInfo.h"
#include "editor/sysinfo/SystemInformationService.h"
#include "editor/web/RequestCodec.h"
#include "framework/text/Utf8Sequence.h"

#include <cstring>
#include <optional>
#include <string>

namespace
{
// The catalogue publishes each text whole, so the worker thread may read it
// while the message thread reloads it.
Texts& texts() { return Texts::getInstance(); }

// Tries after the first one: with 3, the fourth passing failure in a row ends the request.
constexpr int retryBudget = 3;
constexpr int holdWaitMs = 10000;

// How long to wait before trying again after a reply that may pass, and the
// catalogue text once the tries are used up.
struct RetryRule
{
    int waitMs;
    // A reference into the catalogue, so the wording is read at the moment a failure is returned.
    const Text& failureText;
};

RetryRule retryRule (WebThread::ReplyStatus status)
{
    switch (status)
    {
        case WebThread::ReplyStatus::emptyReply: return { 4000, texts().errorInternetConnectionTimeout };
        case WebThread::ReplyStatus::digestMismatch: return { 1000, texts().errorInternetConnectionBroken };
        case WebThread::ReplyStatus::otherStatus: return { 1000, texts().errorInternetProtocolError };
        default: return { 1000, texts().errorInternetNoConnection };
    }
}

WebThreadResult failure (const juce::String& text) { return { WebThreadResult::failure, text }; }

// Text from bytes that came from outside; nothing when they are not UTF-8
// (or hold a zero byte), which juce::String cannot hold safely.
std::optional<juce::String> utf8Text (const void* data, size_t size)
{
    const auto* text = static_cast<const char*> (data);
    if (! Utf8Sequence::isWellFormed (text, size))
        return std::nullopt;
    return juce::String::fromUTF8 (text, (int) size);
}

juce::MemoryBlock compress (const juce::String& text)
{
    juce::MemoryOutputStream compressed;
    {
        // The inner block matters: the compressor writes its last data when it is destroyed, so
        // the result may be taken only after that.
        juce::GZIPCompressorOutputStream zlib (compressed, 9);
        zlib.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        // The zero byte travels inside the compressed data, but the digest in buildEnvelope is
        // taken over the text without it.
        zlib.writeByte (0);
    }
    return compressed.getMemoryBlock();
}

// The inflated bytes, or nothing when they pass the cap.
std::optional<juce::MemoryBlock> inflate (const std::string& compressed)
{
    // Neither stream copies or owns its source (both flags are false), so the compressed string
    // must outlive them.
    juce::MemoryInputStream source (compressed.data(), compressed.size(), false);
    juce::GZIPDecompressorInputStream zlib (&source, false, juce::GZIPDecompressorInputStream::zlibFormat);

    juce::MemoryBlock out;
    char buffer[8192];
    for (;;)
    {
        // The end of the data and an error in it both end the loop here. A cut-off stream
        // therefore yields a shorter block, which the digest check in decodeReply has to catch.
        const auto got = zlib.read (buffer, (int) sizeof (buffer));
        if (got <= 0)
            break;
        // Checked before appending, so a small reply that inflates hugely never takes more than
        // the cap; exactly 1048576 bytes still pass.
        if (out.getSize() + (size_t) got > WebThread::maxReplyBytes)
            return std::nullopt;
        out.append (buffer, (size_t) got);
    }
    return out;
}

juce::String formBody (const juce::URL& url)
{
    juce::StringArray pairs;
    const auto& names = url.getParameterNames();
    const auto& values = url.getParameterValues();
    for (int i = 0; i < names.size(); ++i)
        pairs.add (juce::URL::addEscapeChars (names[i], true) + "=" + juce::URL::addEscapeChars (values[i], true));
    return pairs.joinIntoString ("&");
}
} // namespace

WebThread::WebThread (const ServiceProvider& provider, const juce::String& name, ConnectSettings connectSettings)
    : Worker (provider, name),
      settings (std::move (connectSettings)),
      http (HttpClient::createDefault())
{
}

WebThread::~WebThread() = default;

const UrlParameterMap& WebThread::getCommonFields()
{
    // Flag and map have no lock: the first call fills them and later calls return the same map, so
    // calls must stay on one thread.
    if (! commonFieldsBuilt)
    {
        commonFields = WebLinks::productParameters();
        commonFields["architecture"] = BuildInfo::architecture();
        commonFields["buildhash"] = BuildInfo::hash();
        commonFields["host"] = SystemInformationService::getHostDescription();
        // The bare file name: the full path would carry the user's home folder.
        commonFields["hostfile"] = juce::File (SystemInformationService::getHostPath()).getFileName();

        // Stays empty when the service is not there; the field is sent all the same.
        juce::String wrapper;
        if (auto* information = serviceProvider->getService<SystemInformationService> (ServiceDomain::instance))
            wrapper = information->getWrapperTypeName();
        commonFields["wrapper"] = wrapper;
        commonFieldsBuilt = true;
    }
    return commonFields;
}

juce::String WebThread::envelopeText (const juce::String& action, const UrlParameterMap& parameters,
                                      const UrlParameterMap& common)
{
    juce::DynamicObject::Ptr object (new juce::DynamicObject());
    object->setProperty ("action", action);
    // The first value set for a key wins: a parameter overrides a common field of the same name,
    // and neither can replace "action".
    for (const auto* map : { &parameters, &common })
        for (const auto& [key, value] : *map)
            if (! object->hasProperty (key))
                object->setProperty (key, value);
    return juce::JSON::toString (juce::var (object.get()));
}

juce::URL WebThread::buildEnvelope (const juce::String& action, const UrlParameterMap& parameters)
{
    const auto json = envelopeText (action, parameters, getCommonFields());
    const auto compressed = compress (json);
    // Taken over the plain JSON, not the compressed bytes, so a receiver must inflate before it
    // can compare.
    const auto digest = textDigest (json);

    const UrlParameterMap fields {
        { "crc1", encodeBase64Url (digest.getData(), (uint32_t) digest.getSize()) },
        { "data2", encodeBase64Url (compressed.getData(), (uint32_t) compressed.getSize()) },
    };
    return withUrlParameters (juce::URL (settings.endpoint), fields, {}, {});
}

HttpClient::Response WebThread::exchange (const juce::URL& address, bool parametersInAddress)
{
    HttpClient::Request request;
    request.post = ! parametersInAddress;
    // For a POST the address is written without its parameters, which go into the form body
    // instead.
    request.address = address.toString (parametersInAddress);
    if (request.post)
        request.formBody = formBody (address);
    request.caFile = settings.caFile;
    request.connectTimeoutMs = 30000;
    request.maxRedirects = 5;
    request.maxBodyBytes = maxReplyBytes;
    // Polled during the transfer, so that a stop request need not wait for the timeout.
    request.shouldCancel = [this] { return shouldStop(); };
    return http->perform (request);
}

std::unique_ptr<juce::InputStream> WebThread::getInputStream (const juce::URL& address, int& statusCode,
                                                              bool parametersInAddress)
{
    auto response = exchange (address, parametersInAddress);
    statusCode = response.statusCode;
    if (response.outcome != HttpClient::Response::Outcome::received)
        return nullptr;
    // The stream takes over the body's memory, as the response ends with this function.
    return std::make_unique<juce::MemoryInputStream> (std::move (response.body));
}

WebThread::Reply WebThread::decodeReply (const juce::MemoryBlock& body)
{
    const auto bodyText = utf8Text (body.getData(), body.getSize());
    if (! bodyText)
        return { ReplyStatus::digestMismatch, {} }; // damaged on the way
    const auto text = bodyText->substring (1);
    const auto lineFeed = text.indexOfChar ('\n');
    const auto line1 = lineFeed < 0 ? text : text.substring (0, lineFeed);
    const auto line2 = lineFeed < 0 ? juce::String() : text.substring (lineFeed + 1);

    // A body with one line lands here too, and so gets the longer wait of 4000 ms before the next
    // try.
    if (line1.isEmpty() || line2.isEmpty())
        return { ReplyStatus::emptyReply, {} };

    const auto inflated = inflate (decodeBase64Url (line1));
    if (! inflated)
        return { ReplyStatus::digestMismatch, {} };

    const auto decodedText = utf8Text (inflated->getData(), inflated->getSize());
    if (! decodedText)
        return { ReplyStatus::digestMismatch, {} };
    const auto& replyText = *decodedText;
    const auto expected = decodeBase64Url (line2);
    const auto actual = textDigest (replyText);
    // The sizes are compared first, so memcmp never reads past the shorter digest. 16 bytes are 22
    // characters; a line feed after them would make 23, which decode to 17 bytes and fail.
    if (expected.size() != actual.getSize() || std::memcmp (expected.data(), actual.getData(), actual.getSize()) != 0)
        return { ReplyStatus::digestMismatch, {} };

    // Only the first line feed splits, so a payload may have several lines; a bare "OK" has an
    // empty payload. The status words must match exactly, including case.
    const auto split = replyText.indexOfChar ('\n');
    const auto word = split < 0 ? replyText : replyText.substring (0, split);
    const auto payload = split < 0 ? juce::String() : replyText.substring (split + 1);

    if (word == "OK")
        return { ReplyStatus::ok, payload };
    if (word == "HOLD")
        return { ReplyStatus::hold, payload };
    if (word == "Error")
        return { ReplyStatus::serverError, payload };
    return { ReplyStatus::otherStatus, payload };
}

WebThread::Reply WebThread::readResponse (const juce::URL& envelope)
{
    if (shouldStop())
        return { ReplyStatus::aborted, {} };

    const auto response = exchange (envelope, false);
    // Comes before the outcome is looked at: a transfer cancelled by a stop would otherwise count
    // as a missing connection and be tried again.
    if (shouldStop())
        return { ReplyStatus::aborted, {} };

    // The HTTP status code plays no part here; a received body is judged by its content alone.
    switch (response.outcome)
    {
        case HttpClient::Response::Outcome::received: break;
        case HttpClient::Response::Outcome::tooLarge: return { ReplyStatus::digestMismatch, {} };
        case HttpClient::Response::Outcome::cancelled:
        case HttpClient::Response::Outcome::notOpened: return { ReplyStatus::noConnection, {} };
    }

    auto reply = decodeReply (response.body);
    if (shouldStop())
        return { ReplyStatus::aborted, {} };
    return reply;
}

bool WebThread::pause (int milliseconds)
{
    // The wait may end early, so the stop flag and not the wait decides the answer.
    waitForSignal (milliseconds);
    return ! shouldStop();
}

WebThreadResult WebThread::request (const juce::String& action, const UrlParameterMap& parameters)
{
    if (! settings.isEnabled())
        return failure (texts().errorInternetNoConnection.get());

    // Built once and sent again unchanged on each retry.
    auto envelope = buildEnvelope (action, parameters);
    int budget = retryBudget;

    for (;;)
    {
        const auto reply = readResponse (envelope);
        int waitMs = 0;
        bool polling = false;

        switch (reply.status)
        {
            case ReplyStatus::aborted:
                return { WebThreadResult::aborted, {} };
            case ReplyStatus::ok:
                return { WebThreadResult::success, reply.payload };
            case ReplyStatus::hold:
                // From here on the request asks for the held result by its id, so later retries
                // repeat this poll and not the original action. The budget starts afresh and polls
                // are not charged to it, so the service can hold a request for any number of
                // rounds; another reply or a stop ends it.
                envelope = buildEnvelope ("get_request", { { "request_id", reply.payload } });
                budget = retryBudget;
                waitMs = holdWaitMs;
                polling = true;
                break;
            case ReplyStatus::serverError:
                return failure (texts().errorInternetServerError.format ({ { "serverResponse", reply.payload } }));
            case ReplyStatus::noConnection:
            case ReplyStatus::emptyReply:
            case ReplyStatus::digestMismatch:
            case ReplyStatus::otherStatus:
            {
                const auto rule = retryRule (reply.status);
                // The budget runs 3, 2, 1, 0 and the failure that finds 0 is returned, without a
                // last wait. Different kinds of failure share the budget, and the text is that of
                // the last one. Four empty replies thus take three waits of 4000 ms.
                if (budget <= 0)
                    return failure (rule.failureText.get());
                waitMs = rule.waitMs;
                break;
            }
        }

        if (! pause (waitMs))
            return { WebThreadResult::aborted, {} };
        if (! polling)
            --budget;
    }
}
