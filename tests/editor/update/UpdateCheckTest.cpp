/*
 * Checks when the update check asks the service, what it writes to the preferences and when it
 * posts its new-version event. Most tests use a subclass whose request() returns a scripted
 * answer, so only the scheduling and bookkeeping run; one test goes through a local fake service.
 * A run happens on a worker thread, and the tests wait for that thread to end before they read
 * what it left. The preferences carry state from one check object to the next, which is how a
 * restart of the program is imitated.
 */
#include "editor/update/UpdateCheck.h"
#include "framework/preferences/PreferenceKeys.h"
#include "support/EventCounter.h"
#include "support/FakeConnectService.h"
#include "support/WebServices.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
// Stored check times are in seconds since the epoch, so these spans are in seconds too.
constexpr juce::int64 hour = 3600;
constexpr juce::int64 minute = 60;

juce::int64 nowSeconds() { return juce::Time::currentTimeMillis() / 1000; }

// The update check with its exchange replaced by a given result; it records
// what the preferences held when the request went out.
class ScriptedUpdateCheck : public UpdateCheck
{
public:
    // The address only has to be non-empty, since an empty endpoint switches the check off. With
    // request() replaced, nothing connects to it.
    ScriptedUpdateCheck (const ServiceProvider& provider, Preferences& prefs)
        : UpdateCheck (provider, { "http://127.0.0.1:9/connect_2022/v1.py", {} }), preferences (prefs) {}

    // The worker calls the override below and writes to this class's members, so it has to end
    // before they are destroyed. Stopping in the base destructor would come too late.
    ~ScriptedUpdateCheck() override { stop (10000); }

    // Runs on the worker thread. The plain members written here may be read by a test only after
    // it has seen the thread end; the counter is atomic.
    WebThreadResult request (const juce::String& action, const UrlParameterMap& parameters) override
    {
        ++requests;
        lastAction = action;
        parameterCount = (int) parameters.size();
        storedTimeAtRequest = preferences.get (PreferenceKeys::lastUpdateCheck());
        return answer;
    }

    // One run on the worker thread, to its end.
    bool runOnce()
    {
        // False if the thread did not start or was still running when waitUntil gave up, so
        // callers assert on it before they look at any result.
        return start() && WebServices::waitUntil ([this] { return ! isThreadRunning(); });
    }

    Preferences& preferences;
    // Has to be set before the run starts, because the worker reads it without a lock.
    WebThreadResult answer { WebThreadResult::success, "Version 2.0.11 is out" };
    std::atomic<int> requests { 0 };
    juce::String lastAction, storedTimeAtRequest;
    // Stays at -1 until a request is made, which tells "no request" from "a request without
    // parameters".
    int parameterCount = -1;
};

// Each test gets its own services and preferences, with a counter listening for the new-version
// event.
struct UpdateCheckSchedule : ::testing::Test
{
    WebServices services;
    EventCounter newVersionEvents;

    void SetUp() override { services.dispatcher.addListener (&newVersionEvents, EventIds::newVersion); }

    void store (const PreferenceKey& key, const juce::String& value) { services.preferences->set (key, value); }
    juce::String stored (const PreferenceKey& key) { return services.preferences->get (key); }

    // Posted events wait in the queue until runPending() delivers them here. The count is a
    // running total for the whole test, not the number since the last call.
    int deliveredEvents()
    {
        services.queue.runPending();
        return newVersionEvents.count;
    }
};
} // namespace

// The cases sit on both sides of each limit: 48 hours after a check that worked, 30 minutes after
// one that failed. At 47 h, 169200 s have passed of the 172800 s needed, so nothing is sent.
// Without a stored outcome the long wait does not apply, and a time that is missing, unreadable or
// in the future makes the check due at once.
TEST_F (UpdateCheckSchedule, checksOnlyWhenTheLastTryIsOldEnough)
{
    const struct
    {
        const char* name;
        juce::String lastCheck;
        const char* worked;
        bool checks;
    } cases[] = {
        { "nothing stored", {}, "", true },
        { "47 h after a working check", juce::String (nowSeconds() - 47 * hour), "Y", false },
        { "48 h after a working check", juce::String (nowSeconds() - 48 * hour), "Y", true },
        { "29 min after a failed check", juce::String (nowSeconds() - 29 * minute), "N", false },
        { "31 min after a failed check", juce::String (nowSeconds() - 31 * minute), "N", true },
        { "47 h after a check of unknown outcome", juce::String (nowSeconds() - 47 * hour), "", true },
        { "a time in the future", juce::String (nowSeconds() + 5 * hour), "Y", true },
        { "not a number", "soon", "Y", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        store (PreferenceKeys::lastUpdateCheck(), c.lastCheck);
        store (PreferenceKeys::lastUpdateCheckWorked(), c.worked);

        // A new object for each case, so that only the two stored values decide.
        ScriptedUpdateCheck check (services.registry, *services.preferences);
        ASSERT_TRUE (check.runOnce());
        EXPECT_EQ (check.requests.load(), c.checks ? 1 : 0);
        // A check that is due replaces the stored time, with 5 s allowed for a slow run. A skipped
        // one must leave the stored value untouched, or each opening of the editor would push the
        // next check further away.
        if (c.checks)
        {
            EXPECT_EQ (check.lastAction, "check_for_update");
            EXPECT_EQ (check.parameterCount, 0);
            // The time is stored before the request goes out.
            EXPECT_NEAR (check.storedTimeAtRequest.getLargeIntValue(), nowSeconds(), 5);
        }
        else
            EXPECT_EQ (stored (PreferenceKeys::lastUpdateCheck()), c.lastCheck);
    }
}

// The steps depend on their order, as each starts from the message the one before it left in the
// preferences. A failed or stopped request keeps the old message and posts nothing. An empty
// successful answer differs from the stored text, so it counts as a change and raises the total
// from 1 to 2.
TEST_F (UpdateCheckSchedule, storesTheOutcomeAndAnnouncesEachNewMessageOnce)
{
    const struct
    {
        const char* name;
        WebThreadResult answer;
        const char* worked;
        juce::String message;  // held and stored afterwards
        int events;            // event 8 posts so far
    } steps[] = {
        { "a new message", { WebThreadResult::success, "Version 2.0.11 is out" }, "Y", "Version 2.0.11 is out", 1 },
        { "the same message", { WebThreadResult::success, "Version 2.0.11 is out" }, "Y", "Version 2.0.11 is out", 1 },
        { "a failure", { WebThreadResult::failure, "no connection" }, "N", "Version 2.0.11 is out", 1 },
        { "stopped during the request", { WebThreadResult::aborted, {} }, "N", "Version 2.0.11 is out", 1 },
        { "an empty message clears the stored one", { WebThreadResult::success, {} }, "Y", "", 2 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        store (PreferenceKeys::lastUpdateCheck(), {}); // due again

        // The new object knows the old message only from the preferences, so the repeated message
        // in step two stays silent because of what was stored, not because of something held in
        // memory.
        ScriptedUpdateCheck check (services.registry, *services.preferences);
        check.answer = step.answer;
        ASSERT_TRUE (check.runOnce());
        ASSERT_EQ (check.requests.load(), 1);

        EXPECT_EQ (stored (PreferenceKeys::lastUpdateCheckWorked()), step.worked);
        EXPECT_EQ (stored (PreferenceKeys::lastUpdateCheckMessage()), step.message);
        EXPECT_EQ (check.getMessage(), step.message);
        EXPECT_EQ (deliveredEvents(), step.events);
    }
}

// startOnce() returns true for the first call only, even when the schedule would allow another
// check.
TEST_F (UpdateCheckSchedule, startsOnceHoweverOftenTheEditorOpens)
{
    store (PreferenceKeys::lastUpdateCheckMessage(), "stored earlier");
    ScriptedUpdateCheck check (services.registry, *services.preferences);
    check.answer = { WebThreadResult::failure, "no connection" }; // so the next try would be due in 30 min...
    store (PreferenceKeys::lastUpdateCheckWorked(), "N");

    EXPECT_FALSE (check.isStarted());
    EXPECT_EQ (check.getMessage(), "stored earlier"); // seeded from the preferences at construction
    EXPECT_TRUE (check.startOnce());
    ASSERT_TRUE (WebServices::waitUntil ([&] { return ! check.isThreadRunning(); }));
    // With the time cleared, the schedule no longer holds a second check back, so only the
    // once-per-object rule can explain the refusals below.
    store (PreferenceKeys::lastUpdateCheck(), {}); // ...and is made due at once
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (check.startOnce());
    // Gives a thread started by mistake time to make its request before the counter is read.
    juce::Thread::sleep (50);
    EXPECT_TRUE (check.isStarted());
    EXPECT_EQ (check.requests.load(), 1);
}

// The thread still starts and ends normally, but it stores neither a time nor an outcome. A later
// run with a real endpoint is therefore due at once.
TEST_F (UpdateCheckSchedule, anEmptyEndpointSwitchesTheCheckOff)
{
    UpdateCheck check (services.registry, {});
    ASSERT_TRUE (check.startOnce());
    ASSERT_TRUE (WebServices::waitUntil ([&] { return ! check.isThreadRunning(); }));
    EXPECT_TRUE (stored (PreferenceKeys::lastUpdateCheck()).isEmpty());
    EXPECT_TRUE (stored (PreferenceKeys::lastUpdateCheckWorked()).isEmpty());
    EXPECT_EQ (deliveredEvents(), 0);
}

// The whole path with the real request(): the reply's payload becomes the message, is stored, and
// posts one event.
TEST_F (UpdateCheckSchedule, asksTheServiceAndKeepsItsMessage)
{
    FakeConnectService service (R"([{"status": "OK", "payload": "Tidewell 2.0.11 is available."}])");
    ASSERT_TRUE (service.isRunning());

    UpdateCheck check (services.registry, { service.address(), {} });
    ASSERT_TRUE (check.startOnce());
    ASSERT_TRUE (WebServices::waitUntil ([&] { return ! check.isThreadRunning(); }));

    ASSERT_EQ (service.requests().size(), 1u);
    EXPECT_EQ (check.getMessage(), "Tidewell 2.0.11 is available.");
    EXPECT_EQ (stored (PreferenceKeys::lastUpdateCheckMessage()), "Tidewell 2.0.11 is available.");
    EXPECT_EQ (stored (PreferenceKeys::lastUpdateCheckWorked()), "Y");
    EXPECT_EQ (deliveredEvents(), 1);
}

// The reader polls getMessage() while the worker replaces the text. The two messages differ in
// length and content, so a mixture of both would equal neither of the allowed values.
TEST (UpdateCheckThreaded, messageIsReadWholeWhileACheckReplacesIt)
{
    WebServices services;
    const juce::String before ("Version 2.0.11 is out"), after ("Version 2.0.12 is out, with a longer message");
    services.preferences->set (PreferenceKeys::lastUpdateCheckMessage(), before);

    // The rounds alternate: round 0 replaces the first message with the second, round 1 puts the
    // first back. Each round thus brings a real change, and the preferences hand its result to the
    // next object as the old message.
    for (int round = 0; round < 20; ++round)
    {
        services.preferences->set (PreferenceKeys::lastUpdateCheck(), {});
        ScriptedUpdateCheck check (services.registry, *services.preferences);
        check.answer = { WebThreadResult::success, round % 2 == 0 ? after : before };
        const auto& expectedOld = round % 2 == 0 ? before : after;

        ASSERT_TRUE (check.start());
        // A fast worker may end before the first pass, so the final message is checked once more
        // after the loop.
        while (check.isThreadRunning())
        {
            const auto seen = check.getMessage();
            ASSERT_TRUE (seen == expectedOld || seen == check.answer.text) << seen;
        }
        EXPECT_EQ (check.getMessage(), check.answer.text);
    }
}
