// Feeds any bytes to the reader of the connect service's replies, as a
// server, a proxy or a damaged line could send them. Whatever it is, the
// reader answers one of the statuses, and a payload only comes with a reply
// whose digest matched.
#include "editor/web/RequestCodec.h"
#include "editor/web/WebThread.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const juce::MemoryBlock body (data, size);
    const auto reply = WebThread::decodeReply (body);

    switch (reply.status)
    {
        case WebThread::ReplyStatus::ok:
        case WebThread::ReplyStatus::hold:
        case WebThread::ReplyStatus::serverError:
        case WebThread::ReplyStatus::otherStatus:
            break;
        case WebThread::ReplyStatus::emptyReply:
        case WebThread::ReplyStatus::digestMismatch:
            if (reply.payload.isNotEmpty())
                std::abort();
            break;
        default:
            std::abort();
    }

    // Bytes survive the codec's round trip.
    if (decodeBase64Url (encodeBase64Url (data, (uint32_t) size)) != std::string (reinterpret_cast<const char*> (data), size))
        std::abort();
    return 0;
}
