#pragma once

#include "audio/trigger/CircularFifoStream.h"

// Folds a stream of elements into one element per window and writes it into
// a ring, so the editor receives a graph at a fixed step. Accumulate merges
// an element into the running one: `void operator() (Element& sum, const Element& e)`.
// Owned by its writer's node; writer thread only, except setWindow, which
// runs where the sample rate is set.
template <typename Element, typename Accumulate>
class DataAggregator
{
public:
    DataAggregator (CircularFifoStream<Element>& streamToWrite, int windowLength)
        : stream (streamToWrite), window (std::max (1, windowLength)) {}

    void setWindow (int windowLength) noexcept
    {
        window = std::max (1, windowLength);
        count = 0;
        sum = {};
    }

    int getWindow() const noexcept { return window; }

    void write (const Element* elements, int numElements) noexcept
    {
        for (int i = 0; i < numElements; ++i)
            write (elements[i]);
    }

    void write (const Element& element) noexcept
    {
        Accumulate() (sum, element);
        if (++count >= window)
        {
            stream.write (&sum, 1);
            count = 0;
            sum = {};
        }
    }

private:
    CircularFifoStream<Element>& stream;
    int window;
    int count = 0;
    Element sum {};
};
