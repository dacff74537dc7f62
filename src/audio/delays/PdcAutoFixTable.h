#pragma once

#include "audio/delays/PdcAutoFixSlot.h"
#include "platform/SharedMemoryRegion.h"
#include "platform/SystemClock.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

// This instance's client of the machine-wide delay-compensation table, for
// hosts that need help compensating the plug-in's latency. Every instance (of
// every format, in every process of the user) claims one slot of the shared
// table, keeps it alive with a heartbeat and releases it when it goes. An
// outside program may write into the slot a latency (value A, with an expiry
// time) that the instance reports instead of its own, and a transport position
// offset (value B). Slots whose owner stopped beating for 10 s are taken over.
//
// Owned by AudioProcessorBase. Created, refreshed (the 50 ms timer) and
// released on the message thread; getValueA and getValueB are read by the
// audio thread.
class PdcAutoFixTable
{
public:
    static constexpr int layoutVersion = 1;
    static constexpr int slotCount = 4096;
    static constexpr size_t headerSize = 64;
    static constexpr size_t regionSize = headerSize + (size_t) slotCount * sizeof (PdcAutoFixSlot);
    static_assert (regionSize == 0x100040);

    // A slot whose heartbeat is older than this may be taken over.
    static constexpr int64_t heartbeatTimeoutMs = 9999;

    // Values A and B come from any process of the user: they are clamped to
    // this many samples (one second at 192 kHz) unless the preference
    // "PdcAutoFixMaxSamples" holds another positive bound.
    static constexpr int32_t defaultMaxValue = 192000;

    struct Settings
    {
        // The shared-memory name; empty for the product's table.
        juce::String regionName;
        // Heartbeats and expiry times; null for the system clock.
        const SystemClock* clock = nullptr;
        // The largest value A or B reported, in samples.
        int32_t maxValue = defaultMaxValue;
    };

    // The bound a preference text gives: a positive decimal number of
    // samples, else the default.
    static int32_t maxValueFromPreference (const juce::String& text);

    // The product's table in the current user's namespace.
    static juce::String defaultRegionName();

    // Opens the table, claims a slot and reads the values once. `instanceName`
    // is written into the slot (the plug-in's display name).
    static std::unique_ptr<PdcAutoFixTable> create (const juce::String& instanceName);
    static std::unique_ptr<PdcAutoFixTable> create (const juce::String& instanceName, const Settings& settings);

    ~PdcAutoFixTable();

    // Heartbeat, a new claim when the slot was lost or none was free, and a
    // fresh read of values A and B.
    void refresh();

    // Frees the slot when it is still ours and unmaps the table; the client
    // does nothing afterwards. Also done by the destructor.
    void release();

    // The latency the outside program asks for while it is valid, else 0.
    // Never negative nor above the bound. Audio thread.
    int getValueA() const noexcept { return valueA.load (std::memory_order_relaxed); }
    // The transport offset in samples the outside program asks for, else 0.
    // Never negative nor above the bound. Audio thread.
    int getValueB() const noexcept { return valueB.load (std::memory_order_relaxed); }

    bool hasView() const noexcept { return slots != nullptr; }
    const juce::String& getErrorText() const noexcept { return errorText; }
    bool createdTable() const noexcept { return created; }
    const juce::String& getInstanceId() const noexcept { return instanceId; }

    // The slot this client holds, or null; it may have been taken over since
    // the last refresh.
    const PdcAutoFixSlot* getSlot() const noexcept { return slot; }
    int getSlotIndex() const noexcept { return slot != nullptr ? (int) (slot - slots) : -1; }

private:
    PdcAutoFixTable (const juce::String& instanceName, const Settings& settings);

    void open (const juce::String& regionName);
    void claimSlot (int64_t now);
    bool tryClaim (PdcAutoFixSlot& candidate, int32_t expectedState, int64_t now);
    void fill (PdcAutoFixSlot& candidate, int64_t now);
    bool slotIsOurs() const noexcept;
    static bool isStale (const PdcAutoFixSlot& candidate, int64_t now) noexcept;

    const SystemClock& clock;
    const juce::String instanceId;
    const juce::String name;
    const int32_t maxValue;

    std::unique_ptr<SharedMemoryRegion> region;
    PdcAutoFixSlot* slots = nullptr;
    juce::String errorText;
    bool created = false;

    PdcAutoFixSlot* slot = nullptr;
    int32_t generation = 0;

    std::atomic<int32_t> valueA { 0 }, valueB { 0 };

    JUCE_DECLARE_NON_COPYABLE (PdcAutoFixTable)
};
