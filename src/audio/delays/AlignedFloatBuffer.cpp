#include "audio/delays/AlignedFloatBuffer.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr size_t alignment = 16;
}

AlignedFloatBuffer::AlignedFloatBuffer() : AlignedFloatBuffer (1)
{
}

AlignedFloatBuffer::AlignedFloatBuffer (int minimumSize)
{
    resize (minimumSize);
}

void AlignedFloatBuffer::resize (int minimumSize)
{
    const int newSize = juce::nextPowerOfTwo (std::max (1, minimumSize));

    if (newSize != size || storage == nullptr)
    {
        // aligned_alloc wants a whole number of alignment units.
        const auto bytes = (sizeof (float) * (size_t) newSize + alignment - 1) / alignment * alignment;
        auto* memory = static_cast<float*> (std::aligned_alloc (alignment, bytes));
        if (memory == nullptr)
            throw std::bad_alloc();

        storage.reset (memory);
        size = newSize;
        mask = newSize - 1;
    }

    writeIndex = 0;
    clear();
}

void AlignedFloatBuffer::fill (float value) noexcept
{
    std::fill (storage.get(), storage.get() + size, value);
}

void AlignedFloatBuffer::writeSpan (const float* samples, int count) noexcept
{
    // At most two contiguous pieces: up to the end of the ring, then from its start.
    auto* ring = storage.get();
    const int first = std::min (count, size - writeIndex);
    std::memcpy (ring + writeIndex, samples, sizeof (float) * (size_t) first);
    if (count > first)
        std::memcpy (ring, samples + first, sizeof (float) * (size_t) (count - first));
    writeIndex = (writeIndex + count) & mask;
}

void AlignedFloatBuffer::readSpan (float* samples, int from, int count) const noexcept
{
    const auto* ring = storage.get();
    const int first = std::min (count, size - from);
    std::memcpy (samples, ring + from, sizeof (float) * (size_t) first);
    if (count > first)
        std::memcpy (samples + first, ring, sizeof (float) * (size_t) (count - first));
}

void AlignedFloatBuffer::write (const float* samples, int count) noexcept
{
    if (count <= 0)
        return;

    // Only the newest samples survive in the history.
    const int kept = std::min (count, size);
    writeIndex = (writeIndex + count - kept) & mask;
    writeSpan (samples + count - kept, kept);
}

void AlignedFloatBuffer::delay (float* samples, int d, int count) noexcept
{
    if (count <= 0)
        return;

    if (d == 0)
    {
        write (samples, count);
        return;
    }

    if (d > 0 && d < size)
    {
        // In pieces short enough that writing a piece never overwrites the
        // history its own samples are read from: the piece goes into the
        // ring first, then comes out d samples later, as the one-by-one
        // exchange below would leave it.
        const int piece = size - d;
        for (int done = 0; done < count;)
        {
            const int n = std::min (piece, count - done);
            const int from = (writeIndex - d) & mask;
            writeSpan (samples + done, n);
            readSpan (samples + done, from, n);
            done += n;
        }
        return;
    }

    auto* ring = storage.get();
    for (int i = 0; i < count; ++i)
    {
        const float in = samples[i];
        samples[i] = ring[(writeIndex - d) & mask];
        ring[writeIndex] = in;
        writeIndex = (writeIndex + 1) & mask;
    }
}
