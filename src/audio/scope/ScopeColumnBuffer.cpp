/*
 * Stores each channel as a flat run of atomic floats, four per column: minimum, maximum, filled
 * mark and a reserved word. The rings are allocated once in the constructor, so writing, reading
 * and clearing never allocate. A mono buffer has no second ring, and the methods treat that as a
 * channel to skip. A reset is a flag for the capture side to take, not an immediate clear.
 */
#include "audio/scope/ScopeColumnBuffer.h"

ScopeColumnBuffer::ScopeColumnBuffer (bool stereo, float initialColumnValue)
    : initialValue (initialColumnValue),
      columnsA (std::make_unique<Ring>()),
      columnsB (stereo ? std::make_unique<Ring>() : nullptr)
{
    clearColumns();
}

void ScopeColumnBuffer::setColumnCount (int count) noexcept
{
    // The raw count is stored and limited only when used: 1000 stays 1000 here but gives 382
    // usable columns. Repeating the same count leaves the picture alone.
    if (columnCount.exchange (count, std::memory_order_relaxed) != count)
        requestReset();
}

ScopeColumnBuffer::Ring* ScopeColumnBuffer::ringFor (int channel) const noexcept
{
    return channel == 0 ? columnsA.get() : columnsB.get();
}

void ScopeColumnBuffer::clearColumns() noexcept
{
    for (auto* ring : { columnsA.get(), columnsB.get() })
    {
        if (ring == nullptr)
            continue;
        for (int c = 0; c < maxColumns; ++c)
        {
            auto* column = ring->data() + c * 4;
            column[0].store (initialValue, std::memory_order_relaxed);
            column[1].store (initialValue, std::memory_order_relaxed);
            column[2].store (0.0f, std::memory_order_relaxed);
            column[3].store (0.0f, std::memory_order_relaxed);
        }
    }
}

void ScopeColumnBuffer::writeColumn (int channel, int index, float minimum, float maximum) noexcept
{
    auto* ring = ringFor (channel);
    if (ring == nullptr || ! juce::isPositiveAndBelow (index, maxColumns))
        return;

    // Column 10 starts at float 40, and the last one, 381, at 1524 of 1528.
    auto* column = ring->data() + index * 4;
    column[0].store (minimum, std::memory_order_relaxed);
    column[1].store (maximum, std::memory_order_relaxed);
    column[2].store (1.0f, std::memory_order_relaxed);
    column[3].store (0.0f, std::memory_order_relaxed);
}

ScopeColumnBuffer::Column ScopeColumnBuffer::readColumn (int channel, int index) const noexcept
{
    auto* ring = ringFor (channel);
    if (ring == nullptr || ! juce::isPositiveAndBelow (index, maxColumns))
        return {};

    const auto* column = ring->data() + index * 4;
    return { column[0].load (std::memory_order_relaxed), column[1].load (std::memory_order_relaxed),
             column[2].load (std::memory_order_relaxed), column[3].load (std::memory_order_relaxed) };
}

// Touches the mark alone, so the column's range survives a fade.
void ScopeColumnBuffer::setFilled (int channel, int index, float value) noexcept
{
    auto* ring = ringFor (channel);
    if (ring == nullptr || index < 0 || index >= maxColumns)
        return;
    (ring->data() + index * 4)[2].store (value, std::memory_order_relaxed);
}
