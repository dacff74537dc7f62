/*
 * Exercises a bounded FIFO alone, then between two threads, then as the sink of an aggregator that
 * reduces each run of three elements to one. The tests share no state, since each builds its own
 * stream. They rely on write and read returning the count actually transferred, which may be less
 * than requested.
 */
#include "audio/trigger/AudioTriggerProcessor.h"
#include "audio/trigger/CircularFifoStream.h"
#include "audio/trigger/DataAggregator.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

TEST (CircularFifoStream, holds1023AndDropsTheNewestWhenFull)
{
    auto stream = std::make_unique<CircularFifoStream<int>>();
    std::vector<int> values (1100);
    for (int i = 0; i < 1100; ++i)
        values[(size_t) i] = i;

    EXPECT_EQ (stream->write (values.data(), 1000), 1000);
    // Only 23 slots remain after the first 1000 (1023 - 1000), so values 1023 to 1099 are dropped
    // and the queued ones stay intact.
    EXPECT_EQ (stream->write (values.data() + 1000, 100), 23);
    EXPECT_EQ (stream->getNumReady(), 1023);
    EXPECT_EQ (stream->write (values.data(), 1), 0);

    std::vector<int> read (1100, -1);
    EXPECT_EQ (stream->read (read.data(), 10), 10);
    // Asking for more than is queued yields just the remainder, 1023 - 10 = 1013.
    EXPECT_EQ (stream->read (read.data() + 10, 2000), 1013);
    for (int i = 0; i < 1023; ++i)
        ASSERT_EQ (read[(size_t) i], i);
    EXPECT_EQ (stream->read (read.data(), 1), 0);
}

TEST (CircularFifoStreamThreaded, oneWriterAndOneReaderKeepOrderWithoutLoss)
{
    auto stream = std::make_unique<CircularFifoStream<int>>();
    constexpr int total = 200000;

    std::thread writer ([&]
    {
        for (int next = 0; next < total;)
            next += stream->write (&next, 1);
    });

    int expected = 0;
    while (expected < total)
    {
        int values[64];
        const int n = stream->read (values, 64);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ (values[i], expected++);
    }
    writer.join();
}

TEST (DataAggregator, windowsKeepThePeakLevelAndTheStrongestDetection)
{
    using Element = AudioTriggerGraphData::Element;
    auto stream = std::make_unique<CircularFifoStream<Element>>();
    DataAggregator<Element, AudioTriggerProcessor::AccumulateGraphElement> aggregator (*stream, 3);

    // A positive detection wins its window; without one the most negative does.
    const Element input[] = { { 0.1f, -0.2f }, { 0.5f, 0.3f }, { 0.2f, -0.9f },
                              { 0.3f, -0.1f }, { 0.1f, -0.4f }, { 0.0f, 0.0f },
                              { 0.7f, -0.5f } };
    aggregator.write (input, 7);

    Element out[4];
    // Seven inputs complete two windows; the seventh, with level 0.7, produces no output.
    ASSERT_EQ (stream->read (out, 4), 2);
    EXPECT_EQ (out[0].level, 0.5f);
    // 0.3 beats -0.9 despite its smaller magnitude.
    EXPECT_EQ (out[0].detection, 0.3f);
    EXPECT_EQ (out[1].level, 0.3f);
    // The 0.0 does not count as positive, so -0.4 wins.
    EXPECT_EQ (out[1].detection, -0.4f);
}
