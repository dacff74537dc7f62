/*
 * Follows events from a factory to a responder: a posted event becomes a task in a queue, and
 * running the task hands it to a dispatcher, which calls the responders registered for the event's
 * id. Probes append one letter per event to a shared log, so one string shows both the order and
 * the number of calls. The first tests dispatch directly and change the listener list from inside
 * a running dispatch. The Factories tests post through factories, where an ordinary TaskQueue
 * delivers nothing until runPending() is called, while an ImmediateTaskQueue delivers inside the
 * post.
 */
#include "framework/events/CollectingEventFactory.h"
#include "framework/events/EventDispatcher.h"
#include "framework/tasks/ImmediateTaskQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Logs its name (and the event's text, when there is one) for every event.
class Probe : public EventResponder
{
public:
    Probe (std::string& logToUse, char nameToUse) : log (logToUse), name (nameToUse) {}

    void handleEvent (const Event& event) override
    {
        // The letter goes into the log before the action runs, so events dispatched from within
        // the action appear after this probe's own entry.
        log += name;
        texts.push_back (event.getText());
        // Calling an empty std::function throws, so probes without an action skip it.
        if (action)
            action();
    }

    std::function<void()> action;
    std::vector<juce::String> texts;

private:
    std::string& log;
    char name;
};

struct Dispatching : ::testing::Test
{
    std::string log;
    EventDispatcher dispatcher;
    // Declared after the log and the dispatcher, so the probes are destroyed while both still
    // exist.
    Probe a { log, 'a' }, b { log, 'b' }, c { log, 'c' };

    void SetUp() override
    {
        // Registration order is calling order, which is why the expected logs read a, b, c.
        for (auto* p : { &a, &b, &c })
            dispatcher.addListener (p, 1);
    }

    void dispatchOne() { dispatcher.dispatch (ActionEvent (1)); }
};
} // namespace

TEST_F (Dispatching, aResponderThatRemovesItselfDoesNotMakeTheLoopSkip)
{
    // The list shrinks while the loop stands on its first entry. A loop that simply moved on to
    // the next index would miss b and log "ac".
    a.action = [&] { dispatcher.removeListener (&a); };
    dispatchOne();
    EXPECT_EQ (log, "abc");
    dispatchOne();
    EXPECT_EQ (log, "abcbc");
    EXPECT_EQ (a.getDispatcher(), nullptr);
}

TEST_F (Dispatching, removalAndAdditionDuringADispatch)
{
    Probe d (log, 'd');
    a.action = [&] { dispatcher.removeListener (&c); dispatcher.addListener (&d, 1); };
    // By now a has been called, and removing it shifts the rest down. The list goes a b c, then a
    // b d, then b d, and d must still be reached exactly once.
    b.action = [&] { dispatcher.removeListener (&a); };
    dispatchOne();
    EXPECT_EQ (log, "abd"); // c removed before it was reached, d added and called in the same pass
}

TEST_F (Dispatching, removingTheLastResponderEndsTheRunningLoop)
{
    dispatcher.removeListener (&b);
    dispatcher.removeListener (&c);
    // With b and c gone, a is the sole listener, so the list becomes empty in the middle of the
    // pass.
    a.action = [&] { dispatcher.removeListener (&a); };
    dispatchOne();
    EXPECT_EQ (log, "a");
    EXPECT_EQ (dispatcher.getNumListeners (1), 0);
}

TEST (EventDispatcher, aDispatcherDestroyedFirstLeavesItsRespondersDetached)
{
    std::string log;
    Probe probe (log, 'p');
    {
        EventDispatcher dispatcher;
        dispatcher.addListener (&probe, 2);
        // Adding the same responder for the same id again has no effect: the count stays at 1.
        dispatcher.addListener (&probe, 2);
        EXPECT_EQ (dispatcher.getNumListeners (2), 1);
        EXPECT_EQ (probe.getDispatcher(), &dispatcher);
    }
    EXPECT_EQ (probe.getDispatcher(), nullptr);
}

namespace
{
struct Factories : ::testing::Test
{
    std::string log;
    EventDispatcher dispatcher;
    Probe dialog { log, 'd' };

    void SetUp() override { dispatcher.addListener (&dialog, 2); }
};
} // namespace

TEST_F (Factories, aDisabledFactoryDropsEvents)
{
    EventFactory factory (dispatcher);
    // No queue is attached yet, so this event is dropped and does not turn up once a queue is
    // there.
    factory.post (StringEvent (2, "lost"));
    TaskQueue queue (8, "ui");
    queue.attachTaskFactory (factory);
    factory.post (StringEvent (2, "kept"));
    // Disabling refuses new posts but leaves queued ones alone: "kept" was posted before and still
    // arrives.
    factory.disable();
    factory.post (StringEvent (2, "lost"));
    queue.runPending();
    EXPECT_EQ (dialog.texts, (std::vector<juce::String> { "kept" }));
}

TEST_F (Factories, collectedMessagesAreReleasedInOrderAndTheHundredAndFirstIsDropped)
{
    CollectingEventFactory factory (dispatcher);
    TaskQueue queue (8, "ui");
    queue.attachTaskFactory (factory);

    // Posts "0" to "100", which is 101 messages. The limit is 100, so "0" to "99" are held and
    // "100" is lost.
    for (int i = 0; i < 101; ++i)
        factory.postStringEvent (2, juce::String (i));
    factory.post (ActionEvent (1)); // other ids pass
    EXPECT_EQ (factory.getNumCollected(), 100);

    queue.runPending();
    EXPECT_TRUE (dialog.texts.empty());

    // This only moves the held messages on to the queue; the dialog gets them when the queue runs
    // next.
    factory.stopCollecting();
    queue.runPending();
    ASSERT_EQ (dialog.texts.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (dialog.texts[(size_t) i], juce::String (i));

    // Not collecting: messages go straight through.
    factory.postStringEvent (2, "now");
    queue.runPending();
    EXPECT_EQ (dialog.texts.back(), "now");
}

TEST_F (Factories, messagesStillHeldAreFreedWithTheFactory)
{
    // The joined string has storage of its own, so its reference count reflects just the copies
    // made in this test.
    const juce::String text = juce::String ("message ") + juce::String (7);
    {
        CollectingEventFactory factory (dispatcher);
        for (int i = 0; i < 5; ++i)
            factory.postStringEvent (2, text);
        EXPECT_EQ (factory.getNumCollected(), 5);
        EXPECT_GT (text.getReferenceCount(), 1);
    }
    // Every held copy of the text went with its task.
    EXPECT_EQ (text.getReferenceCount(), 1);
}

TEST_F (Factories, aCollectingFactoryKeepsMessagesOthersDeliverToItsDispatcher)
{
    // Shares its dispatcher with the factory named other, which is how it comes to see messages it
    // did not post itself.
    CollectingEventFactory collecting (dispatcher);
    TaskQueue queue (8, "ui");
    queue.attachTaskFactory (collecting);
    EventFactory other (dispatcher);
    ImmediateTaskQueue immediate (2, "iui");
    immediate.attachTaskFactory (other);

    other.postStringEvent (2, "from elsewhere");
    EXPECT_EQ (dialog.texts.size(), 1u); // delivered at once to the dialog too
    EXPECT_EQ (collecting.getNumCollected(), 1);

    collecting.stopCollecting();
    queue.runPending();
    // The first text came straight from the other factory, the second is the copy that had been
    // held.
    EXPECT_EQ (dialog.texts.size(), 2u);
}

TEST_F (Factories, aBoundCollectingFactoryPassesMessagesToItsPrimary)
{
    CollectingEventFactory primary (dispatcher);
    TaskQueue queue (8, "ui");
    queue.attachTaskFactory (primary);
    ImmediateTaskQueue immediate (2, "iui");
    auto direct = std::make_unique<CollectingEventFactory> (dispatcher, &primary);
    // Taken before the move, which leaves direct null; the queue owns the factory from then on.
    auto* directFactory = direct.get();
    immediate.addTaskFactory (std::move (direct));

    directFactory->postStringEvent (2, "held by the primary");
    EXPECT_EQ (directFactory->getNumCollected(), 0);
    EXPECT_EQ (primary.getNumCollected(), 1);
    EXPECT_TRUE (dialog.texts.empty());
}

TEST_F (Factories, aResponderMayPostAgainThroughTheImmediateFactoryDeliveringToIt)
{
    EventFactory direct (dispatcher);
    ImmediateTaskQueue immediate (2, "iaudio");
    immediate.attachTaskFactory (direct);

    Probe echo (log, 'e');
    dispatcher.addListener (&echo, 1);
    // Posts from inside a delivery by the same factory, so the nested post must complete before
    // the outer one has returned.
    echo.action = [&] { direct.postStringEvent (2, "posted from a responder"); };

    direct.post (ActionEvent (1));
    EXPECT_EQ (log, "ed");
    EXPECT_EQ (dialog.texts, (std::vector<juce::String> { "posted from a responder" }));
}

TEST_F (Factories, eventPayloadsArriveWhole)
{
    EventFactory factory (dispatcher);
    TaskQueue queue (8, "ui");
    queue.attachTaskFactory (factory);

    struct IntProbe : EventResponder
    {
        void handleEvent (const Event& e) override
        {
            kind = e.kind;
            // The flag is stored as 1 or 0 so that one vector comparison covers all three payload
            // values.
            values = { e.getIntValue(), e.getSecondIntValue(), e.getBoolValue() ? 1 : 0 };
        }
        int kind = 0;
        std::vector<int> values;
    } probe;
    dispatcher.addListener (&probe, 9);

    factory.post (IntEvent (9, 4, -5, true));
    queue.runPending();
    EXPECT_EQ (probe.kind, Event::integer);
    EXPECT_EQ (probe.values, (std::vector<int> { 4, -5, 1 }));
}
