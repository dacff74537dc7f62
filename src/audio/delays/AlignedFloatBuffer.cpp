#include "audio/delays/AlignedFloatBuffer.h"

#include <juce_core/juce_core.h>

#include <algorithm>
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

void AlignedFloatBuffer::delay (float* samples, int d, int count) noexcept
{
    if (count <= 0)
        return;

    auto* ring = storage.get();

    if (d == 0)
    {
        // Only the newest samples survive in the history.
        const int kept = std::min (count, size);
        writeIndex = (writeIndex + count - kept) & mask;
        for (int i = count - kept; i < count; ++i)
        {
            ring[writeIndex] = samples[i];
            writeIndex = (writeIndex + 1) & mask;
        }
        return;
    }

    for (int i = 0; i < count; ++i)
    {
        const float in = samples[i];
        samples[i] = ring[(writeIndex - d) & mask];
        ring[writeIndex] = in;
        writeIndex = (writeIndex + 1) & mask;
    }
}
