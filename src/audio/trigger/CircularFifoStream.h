#pragma once

#include <algorithm>
#include <atomic>

// A lock-free ring of 1024 elements between one writer thread and one reader
// thread (the audio thread writes, the editor reads). One place always stays
// free, so at most 1023 elements wait unread. Each side advances only its own
// index and publishes it with release after touching the elements; the other
// side reads it with acquire before touching them. Owned by its writer's node.
template <typename Element>
class CircularFifoStream
{
public:
    static constexpr int size = 1024;
    static constexpr int mask = size - 1;

    // Stores elements until the ring is full and drops the rest; returns how
    // many were stored. Writer thread only.
    int write (const Element* elements, int count) noexcept
    {
        const int w = writeIndex.load (std::memory_order_relaxed);
        const int r = readIndex.load (std::memory_order_acquire);
        const int n = std::min (std::max (0, count), (r - w - 1) & mask);

        for (int i = 0; i < n; ++i)
            storage[(w + i) & mask] = elements[i];

        writeIndex.store ((w + n) & mask, std::memory_order_release);
        return n;
    }

    // Takes up to count elements; returns how many were taken. Reader thread only.
    int read (Element* destination, int count) noexcept
    {
        const int r = readIndex.load (std::memory_order_relaxed);
        const int w = writeIndex.load (std::memory_order_acquire);
        const int n = std::min (std::max (0, count), (w - r) & mask);

        for (int i = 0; i < n; ++i)
            destination[i] = storage[(r + i) & mask];

        readIndex.store ((r + n) & mask, std::memory_order_release);
        return n;
    }

    // Elements waiting; exact for either side, a snapshot for anyone else.
    int getNumReady() const noexcept
    {
        return (writeIndex.load (std::memory_order_acquire) - readIndex.load (std::memory_order_acquire)) & mask;
    }

private:
    alignas (16) Element storage[size] {};
    std::atomic<int> writeIndex { 0 };
    std::atomic<int> readIndex { 0 };
};
