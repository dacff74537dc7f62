/*
 * Checks the queues first on one thread, for growth, trimming and clearing, and then with several
 * producers or several consumers on real threads. Values are pushed in a known pattern, so what
 * pop() hands out shows lost, repeated or reordered elements. The threaded tests use small growing
 * rings, so pushes can also extend the ring while other threads use it.
 */
#include "framework/tasks/Fifo.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Counts what the consumer disposes of while skipping stale elements.
class CountingClearableFifo : public ClearableFifo<int>
{
public:
    using ClearableFifo<int>::ClearableFifo;
    // Filled oldest first, so a test can check the order of disposal as well as the number.
    std::vector<int> disposed;

protected:
    void disposeStale (int& element) override { disposed.push_back (element); }
};
} // namespace

TEST (DynamicFifo, growsWhenFullUnlessFixed)
{
    struct Case
    {
        bool fixedSize;
        bool tenthPushSucceeds;
        int slotsAfterTenthPush;
    };

    for (const auto& c : { Case { false, true, 9 + 4 }, Case { true, false, 9 } })
    {
        SCOPED_TRACE (c.fixedSize ? "fixed" : "growing");
        // A capacity of 8 gives 9 slots, and all 9 can hold an element. The tenth push therefore
        // either grows the ring by 4 to 13 slots or, with a fixed size, fails and leaves it at 9.
        DynamicFifo<int> fifo (8, 4, c.fixedSize);
        EXPECT_EQ (fifo.getSlotCount(), 9);

        for (int i = 0; i < 9; ++i)
            ASSERT_TRUE (fifo.push (i));
        EXPECT_EQ (fifo.getSlotCount(), 9);

        EXPECT_EQ (fifo.push (9), c.tenthPushSucceeds);
        EXPECT_EQ (fifo.getSlotCount(), c.slotsAfterTenthPush);

        // Growth keeps the order.
        int out = -1;
        for (int i = 0; i < (c.tenthPushSucceeds ? 10 : 9); ++i)
        {
            ASSERT_TRUE (fifo.pop (out));
            EXPECT_EQ (out, i);
        }
        EXPECT_TRUE (fifo.isEmpty());
    }
}

TEST (DynamicFifo, trimsSurplusNodesByAtMostOneStepPerPush)
{
    DynamicFifo<int> fifo (4, 2, false);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE (fifo.push (i));
    ASSERT_GE (fifo.getSlotCount(), 20);

    int out = 0;
    while (fifo.pop (out)) {}

    int previous = fifo.getSlotCount();
    // Each round empties the ring again, so the next push finds surplus slots to drop. A push may
    // remove one or two slots, never more than the growth step of 2, until capacity plus one step,
    // 6, is left.
    while (previous > 4 + 2)
    {
        ASSERT_TRUE (fifo.push (1));
        ASSERT_TRUE (fifo.pop (out));
        const int now = fifo.getSlotCount();
        EXPECT_LT (now, previous);
        EXPECT_GE (now, previous - 2);
        previous = now;
    }
    EXPECT_EQ (previous, 4 + 2);

    // Once trimmed the ring stays put.
    ASSERT_TRUE (fifo.push (1));
    EXPECT_EQ (fifo.getSlotCount(), 4 + 2);
}

TEST (DynamicFifo, popOnEmptyLeavesOutputUntouched)
{
    DynamicFifo<int> fifo (2, 1, false);
    // A recognisable value, so that a pop which writes before it finds the ring empty would show.
    int out = 42;
    EXPECT_FALSE (fifo.pop (out));
    EXPECT_EQ (out, 42);
}

TEST (ClearableFifo, clearDropsEarlierElementsAndKeepsLaterOnes)
{
    CountingClearableFifo fifo (4, 2, false);
    fifo.push (1);
    fifo.push (2);
    fifo.clear();
    // Read before any pop: clear() itself must already have passed both elements to
    // disposeStale().
    EXPECT_EQ (fifo.disposed, (std::vector<int> { 1, 2 }));
    EXPECT_TRUE (fifo.isEmpty());

    fifo.push (3);
    fifo.push (4);
    int out = 0;
    ASSERT_TRUE (fifo.pop (out));
    EXPECT_EQ (out, 3);
    ASSERT_TRUE (fifo.pop (out));
    EXPECT_EQ (out, 4);
    EXPECT_FALSE (fifo.pop (out));
    // Elements taken by pop() belong to the caller and must not be disposed of as well, so the
    // count stays at 2.
    EXPECT_EQ (fifo.disposed.size(), 2u);
}

TEST (MultiInputFifoThreaded, everyProducersElementsArriveOnceAndInOrder)
{
    constexpr int producers = 4;
    constexpr int perProducer = 20000;
    MultiInputFifo<int> fifo (16, 8, false);

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&fifo, p]
        {
            // The value carries its origin: producer 2 pushes 40005 as its element 5, and the
            // consumer gets both back by dividing by 20000.
            for (int i = 0; i < perProducer; ++i)
                fifo.push (p * perProducer + i);
        });

    // The next index expected from each producer. Order is only promised within one producer, as
    // the threads interleave freely.
    std::vector<int> next (producers, 0);
    int received = 0;
    while (received < producers * perProducer)
    {
        int value = 0;
        if (! fifo.pop (value))
        {
            std::this_thread::yield();
            continue;
        }
        const int p = value / perProducer;
        ASSERT_EQ (value % perProducer, next[(size_t) p]) << "producer " << p;
        ++next[(size_t) p];
        ++received;
    }

    for (auto& t : threads)
        t.join();
    EXPECT_TRUE (fifo.isEmpty());
}

TEST (MultiOutputFifoThreaded, consumersShareEveryElementExactlyOnce)
{
    constexpr int total = 40000;
    constexpr int consumers = 4;
    MultiOutputFifo<int> fifo (64, 8, false);
    std::atomic<bool> producing { true };
    std::vector<std::vector<int>> seen (consumers);

    std::vector<std::thread> threads;
    for (int c = 0; c < consumers; ++c)
        threads.emplace_back ([&, c]
        {
            int value = 0;
            for (;;)
            {
                // Each consumer appends to its own list, so the lists need no lock and are read
                // only after the join.
                if (fifo.pop (value))
                    seen[(size_t) c].push_back (value);
                else if (! producing.load())
                {
                    // The last elements may have been pushed between the failed pop and the read
                    // of the flag. Only an empty ring seen after the flag has dropped means that
                    // nothing more will come.
                    if (fifo.isEmpty())
                        return;
                }
                else
                    std::this_thread::yield();
            }
        });

    for (int i = 0; i < total; ++i)
        fifo.push (i);
    producing = false;

    for (auto& t : threads)
        t.join();

    std::vector<int> count (total, 0);
    for (auto& list : seen)
        for (int v : list)
            ++count[(size_t) v];
    for (int i = 0; i < total; ++i)
        ASSERT_EQ (count[(size_t) i], 1) << i;
}
