#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>

// The captured picture of one oscilloscope layer: up to 382 columns per
// channel, each the minimum and maximum of the samples that fell into it and
// a filled mark, plus where the capture wrote last. The audio thread writes
// (OscilloscopeLayerProcessor), the editor's view reads without a lock: every
// value is its own atomic word with relaxed ordering, so a reader may see a
// column half from one write and half from the next, which only affects one
// frame. The view may ask for fewer columns (its width); the count it sets
// takes effect at the next reset, never beyond the 382 the rings hold.
// Held by SharedObjects, one per layer.
class ScopeColumnBuffer
{
public:
    static constexpr int maxColumns = 382;

    struct Column
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
        float filled = 0.0f;   // 0 until captured, then 1
        float reserved = 0.0f;
    };

    ScopeColumnBuffer (bool stereo, float initialColumnValue);

    bool isStereo() const noexcept { return columnsB != nullptr; }
    float getInitialValue() const noexcept { return initialValue; }

    // The count the view asked for; a change requests a reset.
    void setColumnCount (int count) noexcept;
    int getColumnCount() const noexcept { return columnCount.load (std::memory_order_relaxed); }
    // The count the capture uses: the requested one within 1 to 382.
    int getUsableColumnCount() const noexcept { return juce::jlimit (1, maxColumns, getColumnCount()); }

    void requestReset() noexcept { resetRequested.store (true, std::memory_order_relaxed); }
    bool isResetRequested() const noexcept { return resetRequested.load (std::memory_order_relaxed); }
    // Audio thread: clears the request, telling whether there was one.
    bool takeResetRequest() noexcept { return resetRequested.exchange (false, std::memory_order_relaxed); }

    // Every column of both channels back to {initial, initial, 0, 0}.
    void clearColumns() noexcept;

    // channel 0 is columns A, 1 columns B (ignored for a mono buffer).
    void writeColumn (int channel, int index, float minimum, float maximum) noexcept;
    Column readColumn (int channel, int index) const noexcept;
    // The view fades a column's mark as it paints it; the next capture sets it to 1 again.
    void setFilled (int channel, int index, float value) noexcept;

    int getNextColumn() const noexcept { return nextColumn.load (std::memory_order_relaxed); }
    void setNextColumn (int column) noexcept { nextColumn.store (column, std::memory_order_relaxed); }
    float getFraction() const noexcept { return fraction.load (std::memory_order_relaxed); }
    void setFraction (float value) noexcept { fraction.store (value, std::memory_order_relaxed); }
    float getRate() const noexcept { return rate.load (std::memory_order_relaxed); }
    void setRate (float cyclesPerSecond) noexcept { rate.store (cyclesPerSecond, std::memory_order_relaxed); }

private:
    using Ring = std::array<std::atomic<float>, (size_t) maxColumns * 4>;

    Ring* ringFor (int channel) const noexcept;

    const float initialValue;
    std::unique_ptr<Ring> columnsA, columnsB;
    std::atomic<int> columnCount { maxColumns };
    std::atomic<bool> resetRequested { false };
    std::atomic<int> nextColumn { 0 };
    std::atomic<float> fraction { 0.0f };
    std::atomic<float> rate { 1.0f };

    JUCE_DECLARE_NON_COPYABLE (ScopeColumnBuffer)
};
