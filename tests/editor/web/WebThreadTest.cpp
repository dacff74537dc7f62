/*
 * Checks the request protocol between the editor and its web service, from the pure functions that
 * build a request and decode a reply up to whole exchanges with a local fake service. A request
 * posts a digest and compressed JSON; a reply is decoded, then ends the request, leads to another
 * try or, for HOLD, to polling with the id it gave. ProbeWebThread runs one such request on its
 * worker thread and records the waits between tries. The fake service plays a script of replies,
 * repeating the last one when more requests come, and keeps the requests it received for the tests
 * to inspect.
 */
#include "editor/text/Texts.h"
#include "editor/sysinfo/BuildInfo.h"
#include "editor/web/RequestCodec.h"
#include "editor/web/WebThread.h"
#include "support/FakeConnectService.h"
#include "support/WebServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace
{
juce::MemoryBlock zlib (const void* data, size_t size)
{
    juce::MemoryOutputStream out;
    {
        // The inner scope matters: the compressor writes its last bytes when it is destroyed, so
        // the block may be taken only after that.
        juce::GZIPCompressorOutputStream compressor (out, 9);
        compressor.write (data, size);
    }
    return out.getMemoryBlock();
}

juce::String encoded (const juce::MemoryBlock& block)
{
    return encodeBase64Url (block.getData(), (uint32_t) block.getSize());
}

juce::MemoryBlock inflated (const std::string& compressed)
{
    // Neither stream copies or owns its source, so the compressed string has to outlive this
    // function's streams.
    juce::MemoryInputStream source (compressed.data(), compressed.size(), false);
    juce::GZIPDecompressorInputStream zlibStream (&source, false, juce::GZIPDecompressorInputStream::zlibFormat);
    juce::MemoryBlock out;
    // -1 reads to the end of the data. The temporary stream trims the block to the bytes written
    // when it is destroyed at the end of this statement, so the size can be relied on afterwards.
    juce::MemoryOutputStream (out, false).writeFromInputStream (zlibStream, -1);
    return out;
}

// A reply body as the service writes it: one character that is dropped, the
// compressed text, a line feed and the text's digest.
juce::MemoryBlock replyBody (const juce::String& text, const juce::String& digestLine = {})
{
    // Without a digest line the matching digest is used, which gives a valid reply. Cases that
    // need a wrong digest pass their own.
    const auto digest = digestLine.isNotEmpty() ? digestLine : encoded (textDigest (text));
    const auto body = "X" + encoded (zlib (text.toRawUTF8(), text.getNumBytesAsUTF8())) + "\n" + digest;
    return juce::MemoryBlock (body.toRawUTF8(), body.getNumBytesAsUTF8());
}

// For bodies that are valid text. Bodies with a zero byte or broken UTF-8 are built as memory
// blocks with an explicit size, because a string would end at the zero or alter the bytes.
juce::MemoryBlock rawBody (const juce::String& body) { return juce::MemoryBlock (body.toRawUTF8(), body.getNumBytesAsUTF8()); }

// The catalogue with the built-in texts, so failures read as the user sees them.
const Texts& catalogue()
{
    // Keeps a source that is already loaded, so references and expected texts taken earlier in a
    // test stay valid.
    auto& texts = Texts::getInstance();
    if (! texts.isLoaded())
        texts.setSource ({ TextSource::BuiltIn, {} }, false);
    return texts;
}

// Runs one request on its worker thread. Waits between tries are recorded
// at their full length and taken at a hundredth of it (all of it with a
// divisor of 1), so the retry paths cost milliseconds.
class ProbeWebThread : public WebThread
{
public:
    ProbeWebThread (const ServiceProvider& provider, ConnectSettings settings, int waitDivisor = 100)
        : WebThread (provider, "ProbeWebThread", std::move (settings)), divisor (waitDivisor) {}

    // Stops the worker while this class's overrides and members still exist, since run() and
    // pause() use them.
    ~ProbeWebThread() override { stop (10000); }

    // The result is stored before the atomic flag is set. A reader that has seen the flag may
    // therefore read the result without a lock.
    void run() override
    {
        result = request (action, parameters);
        done = true;
    }

    // Called on the worker thread between tries. The lock covers only the list and is released
    // before the wait, so recordedWaits() is not held up for its duration. With the default
    // divisor a wait of 10000 ms is recorded as such but takes 100 ms. The base class's return
    // value is passed on, so a stop during the wait is still noticed.
    bool pause (int milliseconds) override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            waits.push_back (milliseconds);
        }
        return WebThread::pause (milliseconds / divisor);
    }

    // A thread that does not start or end within 60 s gives a result with a telling text instead
    // of blocking the test run.
    WebThreadResult runToEnd()
    {
        if (! start() || ! WebServices::waitUntil ([this] { return done.load(); }, 60000))
            return { -1, "did not end" };
        return result;
    }

    std::vector<int> recordedWaits()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return waits;
    }

    juce::String action { "check_for_update" };
    UrlParameterMap parameters;
    std::atomic<bool> done { false };
    WebThreadResult result;

private:
    int divisor;
    std::mutex lock;
    std::vector<int> waits;
};

ConnectSettings settingsFor (const FakeConnectService& service) { return { service.address(), {} }; }
} // namespace

// Feeds bodies straight to decodeReply(), without a thread or a service. The first line of the
// inflated text selects the status, and the rest, line feeds included, is the payload. A reply
// that is refused must give an empty payload, so nothing unverified reaches the caller.
TEST (WebThreadReply, isReadAsTheFormatSays)
{
    const auto digestOf = [] (const juce::String& text) { return encoded (textDigest (text)); };
    // A correct digest cut to 15 bytes: its characters all match the real one's beginning, so a
    // comparison of the common part alone would wrongly accept it.
    const auto digest = textDigest ("OK\nfine");
    const auto digest15 = encodeBase64Url (digest.getData(), 15);
    // One byte more than the limit, but a single repeated letter, so the compressed body stays
    // small. The digest is right as well, which leaves the inflated size as the reason for
    // refusal.
    const auto bomb = std::string (WebThread::maxReplyBytes + 1, 'A');
    const auto bombBody = "X" + encoded (zlib (bomb.data(), bomb.size())) + "\n" + digestOf (juce::String (bomb));

    // A missing line feed or an empty line counts as an empty reply; a body that cannot be decoded
    // or verified counts as a digest mismatch. Broken UTF-8 is decided first: "Xabc" without a
    // line feed is an empty reply, while "X" with half a character, also without one, is a
    // mismatch. The difference matters because the two kinds are retried after different waits.
    // Blocks with explicit sizes count each byte, such as 9 for the one with a zero byte in its
    // middle.
    const struct
    {
        const char* name;
        juce::MemoryBlock body;
        WebThread::ReplyStatus status;
        juce::String payload;
    } cases[] = {
        { "ok with payload", replyBody ("OK\nVersion 2.0.11\nis out"), WebThread::ReplyStatus::ok, "Version 2.0.11\nis out" },
        { "ok alone", replyBody ("OK"), WebThread::ReplyStatus::ok, "" },
        { "hold", replyBody ("HOLD\n42"), WebThread::ReplyStatus::hold, "42" },
        { "error", replyBody ("Error\nno such product"), WebThread::ReplyStatus::serverError, "no such product" },
        { "other word", replyBody ("Maybe\nx"), WebThread::ReplyStatus::otherStatus, "x" },
        { "non-ASCII payload", replyBody (juce::String (juce::CharPointer_UTF8 ("OK\nUpdate f\xc3\xbcr dich"))),
          WebThread::ReplyStatus::ok, juce::String (juce::CharPointer_UTF8 ("Update f\xc3\xbcr dich")) },
        { "empty body", rawBody (""), WebThread::ReplyStatus::emptyReply, "" },
        { "no line feed", rawBody ("Xabc"), WebThread::ReplyStatus::emptyReply, "" },
        { "empty second line", rawBody ("X" + encoded (zlib ("OK", 2)) + "\n"), WebThread::ReplyStatus::emptyReply, "" },
        { "empty first line", rawBody ("X\n" + digestOf ("OK")), WebThread::ReplyStatus::emptyReply, "" },
        { "line break after the digest", replyBody ("OK\nfine", digestOf ("OK\nfine") + "\n"),
          WebThread::ReplyStatus::digestMismatch, "" },
        { "15-byte digest", replyBody ("OK\nfine", digest15), WebThread::ReplyStatus::digestMismatch, "" },
        { "other digest", replyBody ("OK\nfine", digestOf ("OK\nfinE")), WebThread::ReplyStatus::digestMismatch, "" },
        { "not compressed", rawBody ("XT0sKZmluZQ\n" + digestOf ("OK\nfine")), WebThread::ReplyStatus::digestMismatch, "" },
        { "inflates past the cap", rawBody (bombBody), WebThread::ReplyStatus::digestMismatch, "" },
        { "cut UTF-8 at the end", juce::MemoryBlock ("X\xc3", 2), WebThread::ReplyStatus::digestMismatch, "" },
        { "stray continuation bytes", juce::MemoryBlock ("Xabca\x80\x80\x80\x80\x80\x80" "aaaaaa\n", 18),
          WebThread::ReplyStatus::digestMismatch, "" },
        { "a zero byte", juce::MemoryBlock ("Xab\0c\nxyz", 9), WebThread::ReplyStatus::digestMismatch, "" },
        { "overlong forms", juce::MemoryBlock ("Xab\xc0\x86\xc0\x81\xe0\x80\x8a\nxyz", 13), WebThread::ReplyStatus::digestMismatch, "" },
        { "a surrogate", juce::MemoryBlock ("Xab\xed\xa0\x80\nxyz", 10), WebThread::ReplyStatus::digestMismatch, "" },
        { "reply text not UTF-8", rawBody ("X" + encoded (zlib ("OK\n\xff", 4)) + "\n" + digestOf ("OK")),
          WebThread::ReplyStatus::digestMismatch, "" },
    };

    for (const auto& c : cases)
    {
        const auto reply = WebThread::decodeReply (c.body);
        EXPECT_EQ ((int) reply.status, (int) c.status) << c.name;
        EXPECT_EQ (reply.payload, c.payload) << c.name;
    }
}

TEST (WebThreadEnvelope, isAsciiJsonWithTheActionFirstThenEachMapInKeyOrder)
{
    // The first map is given out of order on purpose: "b" must come out before "request_id". The
    // second map follows as a whole, so "architecture" stands after "request_id" although it sorts
    // before it.
    const auto text = WebThread::envelopeText ("get_request", { { "request_id", "7" }, { "b", juce::CharPointer_UTF8 ("\xc3\xa9") } },
                                               { { "version", "2.0.10" }, { "architecture", "x" } });
    // Non-ASCII characters have to leave as escapes, so the text's bytes do not depend on an
    // encoding. The parse below shows that the escaped letter comes back unchanged.
    for (auto c : text)
        EXPECT_LT ((int) c, 128);

    const auto parsed = juce::JSON::parse (text);
    // The parsed object keeps its properties in the order they were read, so the key list shows
    // the order in the text itself.
    const auto& properties = parsed.getDynamicObject()->getProperties();
    juce::StringArray keys;
    for (const auto& property : properties)
        keys.add (property.name.toString());
    EXPECT_EQ (keys, juce::StringArray ({ "action", "b", "request_id", "architecture", "version" }));
    EXPECT_EQ (parsed["action"].toString(), "get_request");
    EXPECT_EQ (parsed["b"].toString(), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")));
}

TEST (WebThreadService, postsTheDigestThenTheCompressedJsonAndReadsTheReply)
{
    FakeConnectService service (R"([{"status": "OK", "payload": "Version 2.0.11 is out"}])");
    ASSERT_TRUE (service.isRunning());
    WebServices services;
    ProbeWebThread thread (services.registry, settingsFor (service));
    // "zeta" sorts after all the common fields, so finding it directly behind the action shows
    // that the caller's parameters are written first.
    thread.parameters = { { "zeta", "1" } };

    const auto result = thread.runToEnd();
    EXPECT_EQ (result.kind, WebThreadResult::success);
    EXPECT_EQ (result.text, "Version 2.0.11 is out");

    const auto requests = service.requests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].path, "/connect_2022/v1.py");
    // The field order is checked too, not only the names: the digest has to precede the data.
    ASSERT_EQ (requests[0].fields.size(), 2u);
    EXPECT_EQ (requests[0].fields[0].first, "crc1");
    EXPECT_EQ (requests[0].fields[1].first, "data2");

    // data2: the JSON text and one zero byte, compressed; crc1: the text's digest.
    const auto data = inflated (decodeBase64Url (requests[0].field ("data2")));
    // At least one byte of text besides the closing zero, so the size minus one used below cannot
    // wrap round or give an empty text.
    ASSERT_GT (data.getSize(), 1u);
    EXPECT_EQ (data[data.getSize() - 1], 0);
    const juce::String json (static_cast<const char*> (data.getData()), data.getSize() - 1);
    EXPECT_FALSE (json.containsChar (0));
    // The digest covers the JSON text without the closing zero byte, although that byte is
    // compressed along with it.
    EXPECT_EQ (requests[0].field ("crc1"), encoded (textDigest (json)));

    const auto parsed = juce::JSON::parse (json);
    juce::StringArray keys;
    for (const auto& property : parsed.getDynamicObject()->getProperties())
        keys.add (property.name.toString());
    EXPECT_EQ (keys, juce::StringArray ({ "action", "zeta", "architecture", "buildhash", "host", "hostfile",
                                          "product", "system", "version", "wrapper" }));
    EXPECT_EQ (parsed["action"].toString(), "check_for_update");
    EXPECT_EQ (parsed["product"].toString(), "Tidewell 2");
    EXPECT_EQ (parsed["version"].toString(), "2.0.10");
    // The bare file name: a full path would carry the user's home folder.
    const auto hostFile = parsed["hostfile"].toString();
    EXPECT_FALSE (hostFile.containsAnyOf ("/\\"));
    EXPECT_EQ (hostFile, juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFileName());
    EXPECT_EQ (parsed["buildhash"].toString(), BuildInfo::hash());
    EXPECT_EQ (parsed["architecture"].toString(), BuildInfo::architecture());
}

// Each case gives a script, the final result and the waits expected on the way. An empty reply is
// retried after 4 s, a damaged or unknown one after 1 s, and a HOLD is followed up after 10 s.
// Four tries have three waits between them, hence the lists of three. A server error is a proper
// answer, so it ends the request at once and its payload goes into the text shown to the user.
TEST (WebThreadService, answersEveryReplyStatusWithItsResultAndRetries)
{
    // Building this table calls catalogue() on the test's thread, so the texts are loaded before a
    // worker needs one for its result.
    const struct
    {
        const char* name;
        const char* script;
        int kind;
        juce::String text;
        std::vector<int> waits;
    } cases[] = {
        { "server error, never retried", R"([{"status": "Error", "payload": "unknown product"}])", WebThreadResult::failure,
          catalogue().errorInternetServerError.format ({ { "serverResponse", "unknown product" } }), {} },
        { "empty second line, 4 tries", R"([{"raw": "Xabc\n"}])", WebThreadResult::failure,
          catalogue().errorInternetConnectionTimeout.get(), { 4000, 4000, 4000 } },
        { "empty second line, then OK", R"([{"raw": "Xabc\n"}, {"status": "OK", "payload": "later"}])",
          WebThreadResult::success, "later", { 4000 } },
        { "line break after the digest, 4 tries", R"([{"status": "OK", "payload": "p", "digest_suffix": "\n"}])",
          WebThreadResult::failure, catalogue().errorInternetConnectionBroken.get(), { 1000, 1000, 1000 } },
        { "unknown status word, 4 tries", R"([{"status": "Busy"}])", WebThreadResult::failure,
          catalogue().errorInternetProtocolError.get(), { 1000, 1000, 1000 } },
        { "oversized body", R"([{"huge": 1048577}])", WebThreadResult::failure,
          catalogue().errorInternetConnectionBroken.get(), { 1000, 1000, 1000 } },
        { "inflating bomb", R"([{"bomb": 2000000}])", WebThreadResult::failure,
          catalogue().errorInternetConnectionBroken.get(), { 1000, 1000, 1000 } },
        { "HOLD, then OK", R"([{"status": "HOLD", "payload": "req-7"}, {"status": "OK", "payload": "done"}])",
          WebThreadResult::success, "done", { 10000 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeConnectService service (c.script);
        ASSERT_TRUE (service.isRunning());
        WebServices services;
        ProbeWebThread thread (services.registry, settingsFor (service));

        const auto result = thread.runToEnd();
        EXPECT_EQ (result.kind, c.kind);
        EXPECT_EQ (result.text, c.text);
        EXPECT_TRUE (result.text.isNotEmpty());
        // A placeholder still in the text would mean that the server's words were not filled in.
        EXPECT_FALSE (result.text.contains ("{serverResponse}"));
        EXPECT_EQ (thread.recordedWaits(), c.waits);

        // Each wait lies between two requests, at its scaled length at least.
        const auto requests = service.requests();
        // Checked before the loop, which takes the wait at i - 1 for the gap between requests i -
        // 1 and i.
        ASSERT_EQ (requests.size(), c.waits.size() + 1);
        // Request times are in seconds, waits in milliseconds. A wait of 4000 is taken as 40 ms,
        // or 0.04 s, and 10% is allowed for timer and clock differences, so the gap must be at
        // least 0.036 s.
        for (size_t i = 1; i < requests.size(); ++i)
            EXPECT_GE (requests[i].time - requests[i - 1].time, c.waits[i - 1] / 100 / 1000.0 * 0.9);
    }
}

// The payload of a HOLD reply is the id to ask for next. A second HOLD leads to another wait and
// another poll, so two of them give two waits and three requests.
TEST (WebThreadService, pollsWithTheRequestIdAloneAfterHold)
{
    FakeConnectService service (R"([{"status": "HOLD", "payload": "req-7"}, {"status": "HOLD", "payload": "req-7"},
                                    {"status": "OK", "payload": "done"}])");
    ASSERT_TRUE (service.isRunning());
    WebServices services;
    ProbeWebThread thread (services.registry, settingsFor (service));
    thread.parameters = { { "first", "only in the first request" } };

    EXPECT_EQ (thread.runToEnd().text, "done");
    EXPECT_EQ (thread.recordedWaits(), (std::vector<int> { 10000, 10000 }));

    const auto requests = service.requests();
    ASSERT_EQ (requests.size(), 3u);
    // Starts at 1 because the first request still carries the original action and parameters.
    for (size_t i = 1; i < 3; ++i)
    {
        const auto data = inflated (decodeBase64Url (requests[i].field ("data2")));
        const auto poll = juce::JSON::parse (juce::String (static_cast<const char*> (data.getData()), data.getSize() - 1));
        EXPECT_EQ (poll["action"].toString(), "get_request");
        EXPECT_EQ (poll["request_id"].toString(), "req-7");
        EXPECT_FALSE (poll.hasProperty ("first"));
        EXPECT_EQ (poll["product"].toString(), "Tidewell 2"); // the common fields as always
    }
}

// Covers the address rule in three places: on a redirect, on its own, and on the configured
// endpoint.
TEST (WebThreadService, refusesRedirectsToPlainHttpAndUnsafeAddresses)
{
    const auto& texts = catalogue();
    // The redirect points back at the same loopback service, but over http.
    FakeConnectService target (R"([{"status": "OK", "payload": "must not be reached"}])");
    ASSERT_TRUE (target.isRunning());
    // The target's address is put into the script at run time, because it is known only once that
    // service has started.
    FakeConnectService service (R"([{"redirect": ")" + target.address ("/elsewhere") + R"("}])");
    ASSERT_TRUE (service.isRunning());

    WebServices services;
    ProbeWebThread thread (services.registry, settingsFor (service));
    const auto result = thread.runToEnd();
    EXPECT_EQ (result.kind, WebThreadResult::failure);
    EXPECT_EQ (result.text, texts.errorInternetNoConnection.get());
    // A refused redirect counts as a failed connection and is retried. Each of the 4 tries asks
    // the first service again, and the second one must see none of them.
    EXPECT_EQ (service.requests().size(), 4u);
    EXPECT_TRUE (target.requests().empty());

    const struct
    {
        const char* address;
        bool allowed;
    } addresses[] = {
        { "https://connect.example.com/connect_2022/v1.py", true },
        { "http://127.0.0.1:8080/x", true },
        { "http://127.5.6.7/x", true },
        { "http://localhost/x", true },
        { "http://[::1]:80/x", true },
        { "http://connect.example.com/x", false },
        { "http://10.0.0.1/x", false },
        { "http://127.0.0.1.example.com/x", false },
        { "ftp://127.0.0.1/x", false },
        { "file:///etc/passwd", false },
        { "https://", false },
        { "", false },
    };
    // HTTPS is accepted for any host as long as there is one; plain HTTP only for the machine
    // itself. The host is judged as a whole, so a name that merely begins like a loopback address
    // is refused, and other schemes are refused even for loopback.
    for (const auto& a : addresses)
        EXPECT_EQ (HttpClient::isAllowedAddress (a.address), a.allowed) << a.address;

    // Nothing is sent to an address that is refused, and an empty endpoint
    // (the update check switched off) sends nothing at all.
    ProbeWebThread plain (services.registry, { "http://192.0.2.1:9/connect_2022/v1.py", {} });
    EXPECT_EQ (plain.runToEnd().text, catalogue().errorInternetNoConnection.get());
    ProbeWebThread off (services.registry, {});
    EXPECT_EQ (off.runToEnd().text, catalogue().errorInternetNoConnection.get());
    // With no endpoint there is nothing to retry, so the request fails at once without a single
    // wait.
    EXPECT_TRUE (off.recordedWaits().empty());
}

// Closing the editor must not hang on a request, whether the worker is waiting between tries or is
// in the middle of a transfer.
TEST (WebThreadService, stopReturnsWithinASecondDuringAWaitOrATransfer)
{
    const struct
    {
        const char* name;
        const char* script;
    } cases[] = {
        { "during the 10 s wait after HOLD", R"([{"status": "HOLD", "payload": "1"}])" },
        { "during a reply that takes 20 s", R"([{"delay": 20, "status": "OK"}])" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeConnectService service (c.script);
        ASSERT_TRUE (service.isRunning());
        WebServices services;
        // Divisor 1 keeps the waits at full length. At a hundredth, the 10 s wait would last 100
        // ms and could be over before stop() is called.
        ProbeWebThread thread (services.registry, settingsFor (service), 1);
        ASSERT_TRUE (thread.start());
        // The request has to have arrived first; the short sleep after it lets the worker get into
        // the wait or the transfer that stop() is to interrupt.
        ASSERT_TRUE (WebServices::waitUntil ([&] { return service.requests().size() == 1; }));
        juce::Thread::sleep (100);

        const auto before = juce::Time::getMillisecondCounterHiRes();
        EXPECT_TRUE (thread.stop (5000));
        // The 5000 ms given to stop() is only its upper limit. The real demand is one second, far
        // below the 10 s and 20 s the worker would otherwise spend.
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - before, 1000.0);
        // The thread has ended by now, so the result can be read directly.
        EXPECT_EQ (thread.result.kind, WebThreadResult::aborted);
        // Still one request: a stop must not be followed by another try or poll.
        EXPECT_EQ (service.requests().size(), 1u);
    }
}

TEST (WebThreadService, verifiesTheServiceCertificateOverHttps)
{
    // The second argument makes the fake service speak HTTPS with a certificate from its own
    // authority.
    FakeConnectService service (R"([{"status": "OK", "payload": "over TLS"}])", true);
    ASSERT_TRUE (service.isRunning());
    ASSERT_TRUE (service.address().startsWith ("https://127.0.0.1:"));
    WebServices services;

    // Naming that authority's file in the settings is what makes the certificate acceptable here.
    ProbeWebThread trusting (services.registry, { service.address(), service.caFile() });
    const auto result = trusting.runToEnd();
    EXPECT_EQ (result.kind, WebThreadResult::success);
    EXPECT_EQ (result.text, "over TLS");

    // The system's authorities do not know the throwaway one: no exchange.
    ProbeWebThread untrusting (services.registry, { service.address(), {} });
    EXPECT_EQ (untrusting.runToEnd().text, catalogue().errorInternetNoConnection.get());
    // The count is still the one from the first thread, so the failed certificate check came
    // before any request data was sent.
    EXPECT_EQ (service.requests().size(), 1u);
}

// The limit counts redirects within one try, and each new try starts counting afresh. HTTPS is
// used because a redirect to plain HTTP is refused, which would hide the limit.
TEST (WebThreadService, followsAtMostFiveRedirectsOverHttps)
{
    const auto redirect = juce::String (R"({"redirect": "/again"})");
    const struct
    {
        const char* name;
        juce::String script;
        int kind;
        // Five redirects and the page they lead to make 6 requests. Without an end, each try sends
        // its first request and follows 5 redirects, so 4 tries make 4 * 6 = 24.
        size_t requests;
    } cases[] = {
        { "five redirects", "[" + redirect + "," + redirect + "," + redirect + "," + redirect + "," + redirect
                                + R"(, {"status": "OK", "payload": "arrived"}])",
          WebThreadResult::success, 6 },
        { "redirects without end: each of the 4 tries stops after 5", "[" + redirect + "]",
          WebThreadResult::failure, 24 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeConnectService service (c.script, true);
        ASSERT_TRUE (service.isRunning());
        WebServices services;
        ProbeWebThread thread (services.registry, { service.address(), service.caFile() });
        EXPECT_EQ (thread.runToEnd().kind, c.kind);
        EXPECT_EQ (service.requests().size(), c.requests);
    }
}
