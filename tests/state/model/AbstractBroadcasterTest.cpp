/*
 * Checks that a broadcaster calls its listeners in the order they were attached, and that a
 * running pass stays correct when a callback changes the list, starts another pass or destroys the
 * broadcaster. The listeners append a letter to a shared log and then run an optional action, so
 * one string shows who was called, how often and in what order. The link between broadcaster and
 * listener is kept on both sides, so whichever is destroyed first must detach itself from the
 * other. Listeners marked deleteWhenDetached belong to their broadcasters and are deleted when
 * they leave the last one.
 */
#include "state/model/AbstractBroadcaster.h"
#include "state/model/StateListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct PingListener
{
    virtual ~PingListener() = default;
    virtual void ping() = 0;
};

using PingBase = AbstractBroadcaster<PingListener>;

class PingBroadcaster : public PingBase
{
public:
    bool ping()
    {
        // False means that the broadcaster was destroyed during the pass, in which case the caller
        // must not touch it again.
        return callListenersWith ([] (PingListener& l) { l.ping(); });
    }
};

// Appends its name to a shared log when called, then runs its action.
template <typename Base>
class LoggingListener : public Base
{
public:
    // The log and the flag are kept by reference and by pointer, so both must outlive the
    // listener.
    LoggingListener (std::string& logToUse, char nameToUse, bool* destroyedFlag = nullptr)
        : log (logToUse), name (nameToUse), destroyed (destroyedFlag)
    {
    }

    ~LoggingListener() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }

    void ping() override
    {
        // The letter goes in before the action runs, so a nested pass started by the action logs
        // after it.
        log += name;
        if (action)
            action();
    }

    std::function<void()> action;

private:
    std::string& log;
    char name;
    bool* destroyed;
};

using Probe = LoggingListener<PingBase::Listener>;
using SingleProbe = LoggingListener<PingBase::SingleListener>;

// Three stack-like listeners on one heap broadcaster, which a callback can destroy. The listeners
// are declared last and so go first, while the log and any remaining broadcaster still exist.
struct ThreeListeners : ::testing::Test
{
    std::string log;
    std::unique_ptr<PingBroadcaster> broadcaster = std::make_unique<PingBroadcaster>();
    Probe a { log, 'a' }, b { log, 'b' }, c { log, 'c' };

    void SetUp() override
    {
        for (auto* l : { &a, &b, &c })
            broadcaster->addListener (l);
    }
};
} // namespace

TEST_F (ThreeListeners, callsEachListenerOnceInAttachmentOrder)
{
    broadcaster->addListener (&b); // already attached: still called once
    EXPECT_EQ (broadcaster->getNumListeners(), 3);

    EXPECT_TRUE (broadcaster->ping());
    EXPECT_EQ (log, "abc");

    broadcaster->removeListener (&b);
    broadcaster->removeListener (&b); // not attached any more: no effect
    log.clear();
    broadcaster->ping();
    EXPECT_EQ (log, "ac");
    // Removal has to clear the listener's own record too, or its destructor would later turn to a
    // broadcaster it no longer belongs to.
    EXPECT_TRUE (b.getBroadcasters().empty());
}

TEST (AbstractBroadcaster, notificationWithoutListenersDoesNothing)
{
    PingBroadcaster broadcaster;
    EXPECT_TRUE (broadcaster.ping());
    EXPECT_EQ (broadcaster.getNumListeners(), 0);
}

TEST_F (ThreeListeners, editsDuringNotificationNeitherSkipNorRepeat)
{
    // Has its own log, which is read after the shared one, so its letter ends the joined text.
    std::string extraLog;
    Probe added { extraLog, 'n' };

    struct Case
    {
        const char* what;
        std::function<void (ThreeListeners&)> edit; // run once, from b's callback
        const char* firstPass;
        const char* secondPass;
    };

    // Take the case where b removes a: b is at index 1 of a, b, c, and the removal moves c down to
    // index 1. The pass must step back with it, or c would be skipped. A listener added during the
    // pass is still reached by it, which gives "abcn".
    const Case cases[] = {
        { "b removes itself", [] (ThreeListeners& t) { t.broadcaster->removeListener (&t.b); }, "abc", "ac" },
        { "b removes a later one", [] (ThreeListeners& t) { t.broadcaster->removeListener (&t.c); }, "ab", "ab" },
        { "b removes an earlier one", [] (ThreeListeners& t) { t.broadcaster->removeListener (&t.a); }, "abc", "bc" },
        { "b removes all", [] (ThreeListeners& t) { for (auto* l : { &t.a, &t.b, &t.c }) t.broadcaster->removeListener (l); }, "ab", "" },
        { "b adds a new one", [&added] (ThreeListeners& t) { t.broadcaster->addListener (&added); }, "abcn", "abcn" },
        { "b re-adds a present one", [] (ThreeListeners& t) { t.broadcaster->addListener (&t.a); }, "abc", "abc" },
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE (testCase.what);
        broadcaster->removeListener (&added);
        // Detaching all three before attaching them again restores the order. If only a were
        // missing, adding it back would leave b, c, a.
        for (auto* l : { &a, &b, &c })
            broadcaster->removeListener (l);
        for (auto* l : { &a, &b, &c })
            broadcaster->addListener (l);

        // Lets the edit happen in the first pass only, so that the second one shows the list the
        // edit has left behind.
        bool done = false;
        b.action = [&] {
            if (! done)
            {
                done = true;
                testCase.edit (*this);
            }
        };

        log.clear();
        extraLog.clear();
        EXPECT_TRUE (broadcaster->ping());
        EXPECT_EQ (log + extraLog, testCase.firstPass);

        log.clear();
        extraLog.clear();
        broadcaster->ping();
        EXPECT_EQ (log + extraLog, testCase.secondPass);
    }
    // The last action still refers to variables of the loop body, which are gone by now.
    b.action = nullptr;
}

TEST_F (ThreeListeners, nestedNotificationRunsWholePassThenOuterContinues)
{
    int depth = 0;
    b.action = [&] {
        // Only the first call of b starts another pass; without the counter each nested pass would
        // start a further one without end.
        if (depth++ == 0)
            broadcaster->ping();
    };

    broadcaster->ping();
    // The outer pass logs "ab", the nested one "abc", and the outer one then goes on with "c".
    EXPECT_EQ (log, "ababcc");

    // Removing a listener inside the nested pass shifts the outer pass too.
    log.clear();
    depth = 0;
    b.action = [&] {
        if (depth++ == 0)
        {
            broadcaster->ping();
            return;
        }
        // Reached in the nested pass, while the outer one is also standing at b. With a gone, the
        // list is b, c and both positions must move from 1 to 0. An outer pass left at 1 would go
        // on at index 2 and miss c.
        broadcaster->removeListener (&a);
    };
    broadcaster->ping();
    EXPECT_EQ (log, "ababcc");
}

TEST_F (ThreeListeners, destroyingBroadcasterInCallbackStopsEveryRunningPass)
{
    b.action = [&] { broadcaster.reset(); };

    // The broadcaster is gone when ping returns, so call through a raw copy.
    auto* raw = broadcaster.get();
    EXPECT_FALSE (raw->ping());
    EXPECT_EQ (log, "ab");
    // The destructor must clear the record in each listener, including c, which was not called.
    for (auto* l : { &a, &b, &c })
        EXPECT_TRUE (l->getBroadcasters().empty());
}

TEST_F (ThreeListeners, destroyingBroadcasterInNestedPassStopsOuterPass)
{
    // Starts as true, so the false checked below can only have come from the nested ping.
    bool outerFinished = true;
    int depth = 0;
    b.action = [&] {
        if (depth++ == 0)
            outerFinished = broadcaster->ping(); // must come back false
    };
    // Runs in the nested pass, after "ab" and "abc" have been logged. The outer pass has c still
    // to call and must stop without reading the destroyed list.
    c.action = [&] { broadcaster.reset(); };

    auto* raw = broadcaster.get();
    EXPECT_FALSE (raw->ping());
    EXPECT_FALSE (outerFinished);
    EXPECT_EQ (log, "ababc");
}

TEST (AbstractBroadcaster, destroyedListenerLeavesAllItsBroadcasters)
{
    std::string log;
    PingBroadcaster one, two, three;
    Probe before { log, 'x' }, after { log, 'y' };
    // Placed between the two others in each broadcaster, so its loss moves the listener behind it.
    auto victim = std::make_unique<Probe> (log, 'v');

    for (auto* broadcaster : { &one, &two, &three })
        for (auto* l : { &before, victim.get(), &after })
            broadcaster->addListener (l);
    EXPECT_EQ (victim->getBroadcasters().size(), 3u);

    // Destroyed while broadcaster one is notifying: its pass shifts back.
    before.action = [&] { victim.reset(); };
    one.ping();
    // The victim is gone before its turn, and y moves from index 2 to 1 but is still called
    // exactly once.
    EXPECT_EQ (log, "xy");
    before.action = nullptr;

    for (auto* broadcaster : { &one, &two, &three })
    {
        log.clear();
        broadcaster->ping();
        EXPECT_EQ (log, "xy");
        EXPECT_EQ (broadcaster->getNumListeners(), 2);
    }
}

TEST (AbstractBroadcaster, selfOwningListenerDiesWithItsLastBroadcaster)
{
    std::string log;
    bool destroyed = false;
    auto one = std::make_unique<PingBroadcaster>();
    PingBroadcaster two;

    auto* owned = new Probe (log, 'o', &destroyed);
    // From here on the broadcasters decide its lifetime; the test must not delete it.
    owned->deleteWhenDetached = true;
    one->addListener (owned);
    two.addListener (owned);

    one.reset();
    // It is still attached to the second broadcaster, so losing the first one must not delete it.
    EXPECT_FALSE (destroyed);
    two.ping();
    EXPECT_EQ (log, "o");

    two.removeListener (owned);
    // The pointer dangles after the removal, so only the flag outside the listener can be asked.
    EXPECT_TRUE (destroyed);
    EXPECT_EQ (two.getNumListeners(), 0);
}

TEST (AbstractBroadcaster, selfOwningListenerRemovingItselfInCallbackLetsNextRun)
{
    std::string log;
    bool destroyed = false;
    PingBroadcaster broadcaster;
    Probe first { log, 'a' }, last { log, 'c' };

    auto* owned = new Probe (log, 'o', &destroyed);
    owned->deleteWhenDetached = true;
    // The first listener detaches the owned one before its turn. That deletes it in the middle of
    // the pass, so the pass must not use a pointer to it fetched earlier, and "c" has to follow
    // "a" directly.
    first.action = [&] { broadcaster.removeListener (owned); };

    broadcaster.addListener (&first);
    broadcaster.addListener (owned);
    broadcaster.addListener (&last);

    broadcaster.ping();
    EXPECT_TRUE (destroyed);
    EXPECT_EQ (log, "ac");
}

TEST (AbstractBroadcaster, selfOwningListenerLeavingAllBroadcastersIsDeletedOnce)
{
    std::string log;
    bool destroyed = false;
    PingBroadcaster one, two;

    auto* owned = new Probe (log, 'o', &destroyed);
    owned->deleteWhenDetached = true;
    one.addListener (owned);
    two.addListener (owned);

    // The listener deletes itself inside this call, but only after the last link is cut; being
    // deleted at the first one would leave the other broadcaster with a dangling pointer.
    owned->removeFromAllBroadcasters();
    EXPECT_TRUE (destroyed);
    EXPECT_EQ (one.getNumListeners() + two.getNumListeners(), 0);
}

TEST (AbstractBroadcaster, singleListenerFollowsItsOneBroadcaster)
{
    std::string log;
    auto one = std::make_unique<PingBroadcaster>();
    PingBroadcaster two;
    SingleProbe single { log, 's' };

    one->addListener (&single);
    EXPECT_EQ (single.getBroadcaster(), one.get());

    // Moving it detaches it from the first broadcaster.
    two.addListener (&single);
    EXPECT_EQ (single.getBroadcaster(), &two);
    EXPECT_EQ (one->getNumListeners(), 0);
    one->ping();
    EXPECT_EQ (log, "");

    // A removal by another broadcaster is ignored.
    one->removeListener (&single);
    EXPECT_EQ (single.getBroadcaster(), &two);

    bool destroyed = false;
    auto* owned = new SingleProbe (log, 'o', &destroyed);
    owned->deleteWhenDetached = true;
    one->addListener (owned);
    // The rule for self-owning listeners holds for the single kind as well: losing its one
    // broadcaster deletes it.
    one.reset();
    EXPECT_TRUE (destroyed);
}

TEST (AbstractBroadcaster, deletingHandleDetachesListener)
{
    // Has two bases, so that it can be attached through one and deleted through the other.
    struct Handled : public PingBase::Listener, public StateListener
    {
        void ping() override { ++calls; }
        int calls = 0;
    };

    PingBroadcaster broadcaster;
    StateListener* handle = nullptr;
    {
        auto* listener = new Handled();
        broadcaster.addListener (listener);
        // The conversion may change the address, since the handle points to the second base.
        handle = listener;
    }
    broadcaster.ping();
    // Deleting through the handle relies on a virtual destructor in StateListener. It runs the
    // whole destructor of Handled, and the listener base then detaches itself from the
    // broadcaster.
    delete handle;
    EXPECT_EQ (broadcaster.getNumListeners(), 0);
    EXPECT_TRUE (broadcaster.ping());
}
